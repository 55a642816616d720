/*
 * Compares the window's width and height every frame and places the booster row again only when
 * the orientation flips.
 */
#include "game/hud/BoosterLayout.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace unstack {

void BoosterLayout::Update() {
    const engine::Vec2 screen = GetEngine().Input().ScreenSize();
    const bool landscape = screen.x > screen.y;
    // The stored flag starts as portrait, so a window that opens in portrait keeps the placement
    // it already has until the first flip. A square window counts as portrait too.
    if (landscape != landscape_) Lay(landscape);
}

void BoosterLayout::Lay(bool landscape) {
    landscape_ = landscape;
    auto* root = GetNode().GetComponent<engine::RectTransform>();
    if (root == nullptr) return;
    if (landscape) {
        root->Stretch();
    } else {
        root->anchorMin = {0.0f, 0.0f};
        root->anchorMax = {1.0f, 0.0f};
        root->pivot = {0.5f, 0.0f};
        root->anchoredPosition = {0.0f, BottomLift};
        // The anchors span the parent's width, so a zero width here means full width. With the
        // default button size the height is 210 + 40 = 250.
        root->sizeDelta = {0.0f, ButtonSize + 40.0f};
    }
    // Buttons are placed by their centres, so half a button is added to the inset: 60 + 210 * 0.5
    // = 165 from the side edge by default.
    const float sideX = SideInset + ButtonSize * 0.5f;
    auto place = [&](engine::Node* button, float side) {
        auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) return;
        if (landscape) {
            const float anchor = side < 0.0f ? 0.0f : 1.0f;
            rect->anchorMin = rect->anchorMax = {anchor, 0.5f};
            rect->anchoredPosition = {side < 0.0f ? sideX : -sideX, 0.0f};
        } else {
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->anchoredPosition = {side * RowSpread, 0.0f};
        }
    };
    place(Left, -1.0f);
    place(Right, 1.0f);
}

}  // namespace unstack
