/*
 * Builds the victory panel from the stars at the top down to the next-level buttons, and hands the
 * parts to VictoryPopup and its helper components. The rows come first, because the star throwers
 * at the end need the star icon, the chest icon and the multiplier's arrow as their end points.
 * Nodes made later lie over earlier ones, which decides the order of the zones, captions and
 * flying stars. Some parts share the same space and start hidden, leaving it to the popup to show
 * the right ones.
 */
#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/ConfettiBurst.h"
#include "game/popups/LevelChestContainer.h"
#include "game/popups/MultiplyContainer.h"
#include "game/popups/StarChestContainer.h"
#include "game/popups/ThrowObjects.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr engine::Vec2 kVictoryPanelSize{900.0f, 1420.0f};
// Row centres, measured from the panel's centre with y pointing up. The panel is 1420 high, so its
// content has to stay between -710 and 710.
constexpr float kStarsY = 400.0f;
constexpr float kLevelChestY = 205.0f;
constexpr float kStarChestY = 10.0f;
constexpr float kMultiplyY = -215.0f;
constexpr int kLevelChestBars = 5;

// The arrow's zones from the centre outwards, worth 5 down to 2; the last edge is the swing's
// half width, so the arrow is always over a zone.
constexpr std::array<int, 4> kZoneEdges{55, 130, 210, 300};
// Runs parallel to kZoneEdges, innermost zone first; the two arrays are indexed together and must
// keep the same length.
constexpr std::array<engine::Vec4, 4> kZoneColours{{
    {0.96f, 0.42f, 0.26f, 1.0f},
    {0.67f, 0.40f, 0.90f, 1.0f},
    {0.27f, 0.60f, 0.95f, 1.0f},
    {0.33f, 0.78f, 0.42f, 1.0f},
}};

engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kCentre, position, size);
    return node;
}

// A square picture that ignores raycasts, so it cannot block a tap on something beneath it.
engine::Node& Icon(engine::Node& parent, const std::string& name, const std::string& sprite,
                   engine::Vec2 position, float size) {
    engine::Node& node = Child(parent, name, position, {size, size});
    ui::AddImage(node, sprite).raycastTarget = false;
    return node;
}

// A groove with a blue fill over it, filled from the left.
engine::Image& Bar(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    // The groove is the parent and the fill its child. The fill's image is what gets returned,
    // since its fillAmount is what moves the bar, from 0 for empty to 1 for full.
    engine::Node& node = Child(parent, name, position, size);
    ui::AddImage(node, "bar_track").raycastTarget = false;
    engine::Node& fill = ui::FullScreen(node, "Fill");
    auto& image = ui::AddImage(fill, "bar_fill_blue");
    image.raycastTarget = false;
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0.0f;
    return image;
}

// An icon and a caption side by side on a button: a text of the table (`isKey`), or a value the
// popup writes (a price).
engine::Label& IconCaption(engine::Node& button, const std::string& icon, const std::string& caption,
                           bool isKey = false) {
    engine::Node& picture = button.CreateChild("Icon");
    ui::Rect(picture, ui::kLeftMiddle, {36.0f, 6.0f}, {90.0f, 90.0f});
    ui::AddImage(picture, icon).raycastTarget = false;
    engine::Node& text = button.CreateChild("Label");
    // The label stretches with the button but is 130 narrower and shifted 55 to the right, which
    // leaves the left side to the icon.
    ui::Rect(text, ui::kStretch, {55.0f, 6.0f}, {-130.0f, 0.0f});
    // A key goes through AddText and a plain value through AddLabel. Passing a value with isKey
    // set would have it treated as the name of a text.
    return isKey ? ui::AddText(text, caption, 54.0f) : ui::AddLabel(text, caption, 54.0f);
}

void BuildLevelChest(VictoryPopup& popup, engine::Node& node) {
    engine::Node& row = Child(node, "LevelChestContainer", {0.0f, kLevelChestY}, {800.0f, 150.0f});
    auto& container = row.AddComponent<LevelChestContainer>();
    Icon(row, "ChestIcon", "chest_closed", {-320.0f, 0.0f}, 140.0f);
    engine::Node& caption = Child(row, "Caption", {90.0f, 48.0f}, {580.0f, 56.0f});
    ui::AddText(caption, "victory.level_chest", 44.0f, ui::kInk);
    constexpr float kBarWidth = 104.0f;
    constexpr float kStep = 118.0f;
    for (int i = 0; i < kLevelChestBars; ++i) {
        // The bars are centred under the caption at x = 90: they stand at -146, -28, 90, 208 and
        // 326, 14 apart. The 2 is the middle index of five bars and has to change along with
        // kLevelChestBars.
        const float x = 90.0f + (static_cast<float>(i) - 2.0f) * kStep;
        container.Bars.push_back(&Bar(row, "Bar" + std::to_string(i), {x, -22.0f}, {kBarWidth, 50.0f}));
    }
    popup.LevelChestContainer = &container;
}

// Fills the stars chest row and returns the chest's icon, which BuildVictoryPopups uses as the
// target of both star flights.
engine::Node& BuildStarChest(VictoryPopup& popup, engine::Node& node) {
    engine::Node& row = Child(node, "StarChestContainer", {0.0f, kStarChestY}, {800.0f, 160.0f});
    auto& container = row.AddComponent<StarChestContainer>();
    engine::Node& chest = Icon(row, "ChestIcon", "star_chest_closed", {-320.0f, 0.0f}, 150.0f);
    engine::Node& caption = Child(row, "Caption", {90.0f, 52.0f}, {580.0f, 56.0f});
    ui::AddText(caption, "victory.stars_chest", 44.0f, ui::kInk);
    container.Bar = &Bar(row, "Bar", {90.0f, -22.0f}, {580.0f, 72.0f});
    // Made after the bar and of the same size, so the numbers lie over the fill.
    engine::Node& value = Child(row, "Value", {90.0f, -20.0f}, {580.0f, 72.0f});
    container.Value = &ui::AddLabel(value, "0/0", 50.0f, ui::kInk);
    popup.StarChestContainer = &container;
    return chest;
}

// Builds the strip, its captions, the arrow and the multiply button, and connects them to a
// MultiplyContainer. It must run before the second star thrower is built, which reads the arrow
// through popup.MultiplyContainer.
void BuildMultiplier(VictoryPopup& popup, engine::Node& node) {
    VictoryPopup* self = &popup;
    engine::Node& root = Child(node, "MultiplyContainer", {0.0f, kMultiplyY}, {800.0f, 200.0f});
    auto& container = root.AddComponent<MultiplyContainer>();
    // The swing, the zone limits and the strip's width all come from kZoneEdges, so a change there
    // keeps them in step.
    container.Amplitude = kZoneEdges.back();
    container.Duration = 0.8f;
    container.MultiplyStates.assign(kZoneEdges.begin(), kZoneEdges.end());

    // The zone strip, drawn outside in so the inner zones lie on top.
    engine::Node& strip = Child(root, "Zones", {0.0f, 0.0f}, {2.0f * kZoneEdges.back(), 84.0f});
    // The counter is signed so that the loop can end below 0. Each zone is centred and spans both
    // sides, giving widths of 600, 420, 260 and 110; the part left uncovered by the next one shows
    // as a band on the left and right.
    for (int i = static_cast<int>(kZoneEdges.size()) - 1; i >= 0; --i) {
        const float width = 2.0f * static_cast<float>(kZoneEdges[i]);
        engine::Node& zone = Child(strip, "Zone" + std::to_string(5 - i), {0.0f, 0.0f}, {width, 84.0f});
        ui::AddImage(zone, "", kZoneColours[i]).raycastTarget = false;
    }
    // A second pass, so that the captions come after all the zones and are not covered by them.
    for (int i = 0; i < static_cast<int>(kZoneEdges.size()); ++i) {
        const float inner = i == 0 ? 0.0f : static_cast<float>(kZoneEdges[i - 1]);
        // Halfway between a zone's inner and outer edge. For i = 1 that is (55 + 130) / 2 = 92.5,
        // so "x4" appears at -92.5 and 92.5.
        const float middle = (inner + static_cast<float>(kZoneEdges[i])) * 0.5f;
        const std::string text = "x" + std::to_string(5 - i);
        for (float side : {-1.0f, 1.0f}) {
            if (i == 0 && side > 0.0f) break;  // the central zone has one caption
            // The left and right captions of a zone share one name, so a search by name cannot
            // tell them apart.
            engine::Node& caption = Child(strip, "Caption" + std::to_string(5 - i),
                                          {i == 0 ? 0.0f : side * middle, 0.0f}, {110.0f, 84.0f});
            ui::AddLabel(caption, text, 44.0f);
        }
    }

    // The pointer over the strip: a needle with a star on its head.
    engine::Node& arrow = Child(root, "Arrow", {0.0f, 0.0f}, {60.0f, 150.0f});
    // Sets the height from the container's own constant, so that the arrow starts on the line
    // MultiplyContainer defines, at the centre of the strip.
    arrow.SetLocalPosition({0.0f, MultiplyContainer::kArrowY, 0.0f});
    engine::Node& needle = Child(arrow, "Needle", {0.0f, -12.0f}, {14.0f, 80.0f});
    ui::AddImage(needle, "", ui::kInk).raycastTarget = false;
    Icon(arrow, "Head", "icon_star", {0.0f, 40.0f}, 64.0f);
    container.Arrow = &arrow;

    container.MultiplyButton =
        &ui::MakeButton(root, "MultiplyButton", "button_purple", "", ui::kCentre, {0.0f, -170.0f},
                        {460.0f, 140.0f}, [self] { self->OnMultiplyPressed(); });
    container.MultiplyValue = &IconCaption(container.MultiplyButton->GetNode(), "icon_video", "victory.multiply", true);
    popup.MultiplyContainer = &container;
}

// Adds a node with a ThrowObjects component and gives it the two end points, the object to copy
// and the layer for the copies. It stores plain pointers, so those nodes must live as long as the
// thrower uses them.
ThrowObjects& BuildThrow(engine::Node& node, const std::string& name, engine::Node& from, engine::Node& to,
                         engine::Node& sample, engine::Node& layer) {
    auto& thrower = node.CreateChild(name).AddComponent<ThrowObjects>();
    thrower.PointFrom = &from;
    thrower.PointTo = &to;
    thrower.ObjectSample = &sample;
    thrower.AnimationLayer = &layer;
    return thrower;
}

// Places a small node as the origin of a burst. The two callers pass 60 and 120 degrees, 30 to
// either side of 90, so the bursts mirror each other.
ConfettiBurst& Confetti(engine::Node& node, const std::string& name, engine::Vec2 position, float angle) {
    engine::Node& origin = Child(node, name, position, {10.0f, 10.0f});
    auto& burst = origin.AddComponent<ConfettiBurst>();
    burst.Angle = angle;
    burst.Spread = 35.0f;
    return burst;
}

}  // namespace

// VictoryPopup: the stars won, the level chest's five bars, the stars chest's counter, the
// multiplier strip with its arrow and button (or the prize text when the stars complete the
// chest), the two next-level buttons, confetti from both top corners and the flying stars on top.
std::vector<Popup*> BuildVictoryPopups(engine::Node& layer) {
    auto& victory = ui::MakePanel<VictoryPopup>(layer, "victory.title", {}, kVictoryPanelSize);
    engine::Node& node = victory.GetNode();
    VictoryPopup* popup = &victory;

    engine::Node& star = Icon(node, "StarIcon", "icon_star", {-90.0f, kStarsY}, 150.0f);
    engine::Node& stars = Child(node, "StarsText", {90.0f, kStarsY}, {220.0f, 150.0f});
    victory.StarsText = &ui::AddLabel(stars, "0", 110.0f, ui::kInk);
    victory.StarsText->horizontalAlignment = engine::Label::HorizontalAlignment::Left;

    BuildLevelChest(victory, node);
    engine::Node& starChest = BuildStarChest(victory, node);
    BuildMultiplier(victory, node);

    // Occupies the multiplier's place at kMultiplyY, so only one of the two should be visible; the
    // prize text starts hidden.
    engine::Node& prize = Child(node, "PrizeDescription", {0.0f, kMultiplyY}, {800.0f, 180.0f});
    victory.PrizeDescription = &ui::AddText(prize, "victory.chest_full", 56.0f, ui::kInk);
    prize.SetActive(false);

    victory.NextLevel =
        &ui::MakeButton(node, "NextLevel", "button_green", "victory.next", ui::kCentre, {0.0f, -585.0f},
                        {420.0f, 120.0f}, [popup] { popup->OnNextLevelPressed(); });
    // Does the same as NextLevel but sits higher. At y = -400 it overlaps the multiply button,
    // whose centre is at -215 - 170 = -385, so it fits only while the multiplier is hidden.
    victory.SecondNextLevel =
        &ui::MakeButton(node, "SecondNextLevel", "button_green", "victory.next", ui::kCentre, {0.0f, -400.0f},
                        ui::kPanelButtonSize, [popup] { popup->OnNextLevelPressed(); });
    // Both buttons start hidden, so the player cannot move on until one of them is activated.
    victory.NextLevel->GetNode().SetActive(false);
    victory.SecondNextLevel->GetNode().SetActive(false);

    victory.confetti1 = &Confetti(node, "Confetti1", {-380.0f, 560.0f}, 60.0f);
    victory.confetti2 = &Confetti(node, "Confetti2", {380.0f, 560.0f}, 120.0f);

    // The template of a flying star, never shown itself, and the layer the copies fly in.
    engine::Node& sample = Icon(node, "StarSample", "icon_star", {0.0f, 0.0f}, 96.0f);
    sample.SetActive(false);
    // Created after the visible parts of the panel, so the stars fly over them.
    engine::Node& flying = ui::FullScreen(node, "FlyingStars");
    victory.StarsThrow = &BuildThrow(node, "StarsThrow", star, starChest, sample, flying);
    // Starts from the arrow's node rather than a fixed point, and uses the same chest, sample and
    // layer as the first thrower.
    victory.StarsMultiplyThrow =
        &BuildThrow(node, "StarsMultiplyThrow", *victory.MultiplyContainer->Arrow, starChest, sample, flying);
    return {&victory};
}

}  // namespace unstack
