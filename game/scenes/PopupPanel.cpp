/*
 * Builds the shared popup frame as plain nodes, leaving the popup's own component to the MakePanel
 * template that calls it.
 */
#include "game/scenes/PopupPanel.h"

#include "engine/ui/Image.h"
#include "game/scenes/UiBuilders.h"

namespace unstack::ui {

engine::Node& MakePanelNode(engine::Node& layer, const std::string& name, const std::string& title,
                            const std::string& icon, engine::Vec2 size) {
    engine::Node& node = layer.CreateChild(name);
    Rect(node, kCentre, {0.0f, 0.0f}, size);
    AddImage(node, "popup_panel");
    engine::Node& caption = node.CreateChild("Title");
    // The width is relative to the panel: -80 on one 900 wide leaves 820 for the title.
    Rect(caption, kTopStretch, {0.0f, -60.0f}, {-80.0f, 140.0f});
    AddText(caption, title, 80.0f, kInk);
    // With no icon named, no "Icon" child exists.
    if (!icon.empty()) {
        engine::Node& picture = node.CreateChild("Icon");
        Rect(picture, kCentre, {0.0f, 50.0f}, {220.0f, 220.0f});
        AddImage(picture, icon).raycastTarget = false;
    }
    return node;
}

}  // namespace unstack::ui
