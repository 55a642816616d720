#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/ChestPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr engine::Vec2 kChestPanelSize{900.0f, 1100.0f};
constexpr engine::Vec2 kChestAt{0.0f, 150.0f};
constexpr float kPrizeY = -170.0f;
constexpr float kButtonY = -390.0f;
constexpr engine::Vec2 kButtonSize{380.0f, 150.0f};
constexpr int kConfettiPieces = 18;
constexpr float kPi = 3.14159265f;

engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kCentre, position, size);
    return node;
}

engine::Image& Picture(engine::Node& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 position, engine::Vec2 size) {
    engine::Image& image = ui::AddImage(Child(parent, name, position, size), sprite);
    image.raycastTarget = false;
    return image;
}

// The pieces rest where the burst throws them: a ring round the chest, pushed up a little, with
// every piece at its own distance so the burst does not read as a circle.
void BuildConfetti(engine::Node& confetti) {
    for (int i = 0; i < kConfettiPieces; ++i) {
        const float angle = 2.0f * kPi * (static_cast<float>(i) + 0.35f * static_cast<float>(i % 3)) /
                            static_cast<float>(kConfettiPieces);
        const float reach = 260.0f + 70.0f * static_cast<float>((i * 7) % 4);
        engine::Node& piece = Child(confetti, "Piece" + std::to_string(i), {0.0f, 0.0f}, {46.0f, 46.0f});
        ui::AddImage(piece, "confetti_" + std::to_string(i % 6)).raycastTarget = false;
        piece.SetLocalPosition({std::cos(angle) * reach, std::sin(angle) * reach * 0.8f + 60.0f, 0.0f});
    }
}

}  // namespace

// ChestPopup: the turning Wheel behind ClosedChest and OpenedChest, the prize's AwardIcon and
// AwardCount, the Confetti, and the x2Btn (double for a video) and ReceiveBtn (claim) buttons.
std::vector<Popup*> BuildChestPopups(engine::Node& layer) {
    auto& chest = ui::MakePanel<ChestPopup>(layer, "chest.title", {}, kChestPanelSize);
    engine::Node& node = chest.GetNode();
    ChestPopup* self = &chest;
    if (engine::Node* title = node.Find("Title")) chest.TitleText = title->GetComponent<engine::Label>();

    engine::Image& wheel = Picture(node, "Wheel", "icon_star", kChestAt, {620.0f, 620.0f});
    wheel.color = {1.0f, 0.86f, 0.35f, 0.35f};
    chest.Wheel = &wheel.GetNode();

    chest.ClosedChest = &Picture(node, "ClosedChest", "chest_closed", kChestAt, {400.0f, 400.0f});
    chest.OpenedChest = &Picture(node, "OpenedChest", "chest_open", kChestAt, {400.0f, 400.0f});

    // The icon and the count read as one: the count starts just right of the icon.
    chest.AwardIcon = &Picture(node, "AwardIcon", "icon_hint", {-100.0f, kPrizeY}, {130.0f, 130.0f});
    engine::Node& count = Child(node, "AwardCount", {120.0f, kPrizeY}, {300.0f, 130.0f});
    chest.AwardCount = &ui::AddLabel(count, "x0", 96.0f, ui::kInk);
    chest.AwardCount->horizontalAlignment = engine::Label::HorizontalAlignment::Left;

    engine::Node& confetti = Child(node, "Confetti", kChestAt, {0.0f, 0.0f});
    BuildConfetti(confetti);
    confetti.SetActive(false);
    chest.Confetti = &confetti;

    chest.x2Btn = &ui::MakeButton(node, "x2Btn", "button_blue", "", ui::kCentre, {-210.0f, kButtonY},
                                  kButtonSize, [self] { self->On2XPressed(); });
    engine::Node& video = Child(chest.x2Btn->GetNode(), "Icon", {-95.0f, 6.0f}, {96.0f, 96.0f});
    ui::AddImage(video, "icon_video").raycastTarget = false;
    engine::Node& x2 = Child(chest.x2Btn->GetNode(), "Label", {55.0f, 6.0f}, {200.0f, 120.0f});
    ui::AddLabel(x2, "x2", 72.0f);

    chest.ReceiveBtn = &ui::MakeButton(node, "ReceiveBtn", "button_green", "chest.claim", ui::kCentre,
                                       {0.0f, kButtonY}, kButtonSize, [self] { self->OnReceivePressed(); });

    // Beside the video offer; the popup centres it when there is none.
    chest.ReceiveBtn->GetNode().SetLocalPosition({210.0f, 0.0f, 0.0f});
    chest.x2Btn->GetNode().SetActive(false);
    chest.ReceiveBtn->GetNode().SetActive(false);
    return {&chest};
}

}  // namespace unstack
