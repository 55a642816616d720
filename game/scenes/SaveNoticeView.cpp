/*
 * Builds the save notice's strip and label and hands the component its CanvasGroup, its label and
 * the three text keys it can show.
 */
#include "game/scenes/SaveNoticeView.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hud/SaveNotice.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr const char* kText = "save.notice";
constexpr const char* kRestoredText = "save.restored";
constexpr const char* kLostText = "save.lost";
// Just under the top bar (200 high), above the combo caption.
constexpr float kTop = -206.0f;

}  // namespace

SaveNotice& BuildSaveNotice(engine::Node& canvasRoot) {
    engine::Node& root = ui::FullScreen(canvasRoot, "SaveNotice");
    auto& notice = root.AddComponent<SaveNotice>();

    engine::Node& strip = root.CreateChild("Strip");
    ui::Rect(strip, ui::kTopCentre, {0.0f, kTop}, {680.0f, 76.0f});
    ui::AddImage(strip, "popup_panel").raycastTarget = false;
    auto& group = strip.AddComponent<engine::CanvasGroup>();
    // The group's switches cover everything under the strip, so the label needs no pointer setting
    // of its own.
    group.interactable = false;
    group.blocksRaycasts = false;
    notice.Group = &group;

    engine::Node& text = ui::FullScreen(strip, "Text");
    // The label starts on the same key as NotSavingText, so it holds a valid text before the
    // component first changes it.
    notice.Text = &ui::AddText(text, kText, 36.0f, ui::kInk);
    notice.NotSavingText = kText;
    notice.RestoredText = kRestoredText;
    notice.LostText = kLostText;
    return notice;
}

}  // namespace unstack
