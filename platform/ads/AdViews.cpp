/*
 * Builds two ad layouts from UI nodes, a full-screen card and a banner strip, and updates the
 * first as it plays. Small helpers attach rects, images and labels; BuildFullScreenAd combines
 * them, keeps pointers to the changing parts in the view and calls ShowAdProgress for the opening
 * state. ShowAdProgress works out the bar, the texts and the button's visibility from the times it
 * is given and keeps no clock of its own, so the caller has to supply the played seconds.
 */
#include "platform/ads/AdViews.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace unstack::platform {

using engine::Vec2;
using engine::Vec4;

namespace {

// The game's UI sprites, tinted: the renderer multiplies a sprite's own colours by the image's.
constexpr const char* kPanel = "popup_panel";
constexpr Vec4 kInk{0.17f, 0.22f, 0.40f, 1.0f};
constexpr Vec4 kLight{1.0f, 0.99f, 0.96f, 1.0f};
constexpr Vec4 kTagAmber{1.0f, 0.80f, 0.30f, 1.0f};
constexpr Vec4 kArtBlue{0.46f, 0.70f, 1.0f, 1.0f};
constexpr Vec4 kArtPurple{0.72f, 0.55f, 1.0f, 1.0f};

// Where the two anchors coincide on an axis, the size is the node's full extent there; where they
// differ, it is added to the span between them, so 0 fills the span and a negative value leaves a
// margin.
engine::RectTransform& Place(engine::Node& node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                             Vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A child of `parent` whose top edge sits `fromTop` below the parent's top, centred across.
engine::Node& Row(engine::Node& parent, std::string name, float fromTop, Vec2 size) {
    engine::Node& node = parent.CreateChild(std::move(name));
    // The offset is negated because y grows upwards: a row 50 below the card's top sits at y =
    // -50.
    Place(node, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -fromTop}, size);
    return node;
}

// The default white leaves the sprite's own colours as they are, since the tint is multiplied in.
engine::Image& AddImage(engine::Node& node, std::string sprite, Vec4 color = Vec4(1.0f)) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite.name = std::move(sprite);
    image.color = color;
    return image;
}

engine::Label& AddLabel(engine::Node& node, std::string text, float fontSize, Vec4 color) {
    auto& label = node.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Node& Filling(engine::Node& parent, std::string name) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.AddComponent<engine::RectTransform>().Stretch();
    return node;
}

// The amber "Ad" tag every ad carries, so it never passes for the game's own screen.
engine::Node& AdTag(engine::Node& parent, Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
    engine::Node& tag = parent.CreateChild("AdTag");
    // One anchor serves as both anchors and the pivot, so the position is an inset from that
    // corner or edge. Anchor (0, 1) with position (60, -110) puts the tag 60 in from the left and
    // 110 below the top.
    Place(tag, anchor, anchor, anchor, position, size);
    AddImage(tag, kPanel, kTagAmber).raycastTarget = false;
    AddLabel(Filling(tag, "Label"), "Ad", fontSize, kInk);
    return tag;
}

}  // namespace

// The rewarded flag changes the root's name, the art's colour and icon, and the wording; the
// layout is the same for both kinds. Both callbacks are moved into the buttons' listeners, so they
// are not usable here afterwards.
FullScreenAdView BuildFullScreenAd(engine::Node& canvas, bool rewarded, std::function<void()> onClose,
                                   std::function<void()> onClick) {
    FullScreenAdView view;
    engine::Node& root = Filling(canvas, rewarded ? "RewardedAd" : "InterstitialAd");
    view.root = root.GetHandle();
    // Takes every tap, so nothing of the game beneath reacts while the ad plays.
    AddImage(Filling(root, "Backdrop"), "popup_backdrop", {0.05f, 0.06f, 0.13f, 0.93f});

    AdTag(root, {0.0f, 1.0f}, {60.0f, -110.0f}, {150.0f, 86.0f}, 54.0f);

    engine::Node& close = root.CreateChild("Close");
    Place(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-50.0f, -100.0f}, {136.0f, 136.0f});
    AddImage(close, "button_round_light");
    engine::Node& cross = close.CreateChild("Icon");
    Place(cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 6.0f}, {64.0f, 64.0f});
    AddImage(cross, "icon_close", kInk).raycastTarget = false;
    view.closeButton = &close.AddComponent<engine::Button>();
    view.closeButton->AddListener(std::move(onClose));
    close.SetActive(false);
    view.close = &close;

    // A faint round timer where the close button will come, so the way out is no surprise.
    engine::Node& wait = root.CreateChild("Wait");
    // Shares its centre with the larger close button, so the swap does not shift: 60 + 116 / 2 and
    // 50 + 136 / 2 both lie 118 from the right edge, and both centres are 168 below the top.
    Place(wait, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-60.0f, -110.0f}, {116.0f, 116.0f});
    AddImage(wait, "button_round_light", {1.0f, 1.0f, 1.0f, 0.28f}).raycastTarget = false;
    engine::Node& waitLabel = wait.CreateChild("Seconds");
    // Fills the circle and is raised by 6, like the cross on the close button, so the number and
    // the cross sit at the same height.
    Place(waitLabel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 6.0f}, {0.0f, 0.0f});
    view.waitSeconds = &AddLabel(waitLabel, "", 52.0f, kLight);
    view.wait = &wait;

    engine::Node& card = root.CreateChild("Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 1220.0f});
    AddImage(card, kPanel);
    view.card = &card;

    // The rows are placed by hand from the card's top: art 50 to 690, headline 720 to 810, button
    // 830 to 970, bar 1030 to 1074 and countdown 1094 to 1174, inside a card 1220 high. Making one
    // taller means moving those below it.
    engine::Node& art = Row(card, "Art", 50.0f, {800.0f, 640.0f});
    AddImage(art, kPanel, rewarded ? kArtPurple : kArtBlue).raycastTarget = false;
    engine::Node& word = art.CreateChild("Word");
    Place(word, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {700.0f, 330.0f});
    AddLabel(word, "Ad", 300.0f, kLight);
    engine::Node& icon = art.CreateChild("Icon");
    Place(icon, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {150.0f, 150.0f});
    AddImage(icon, rewarded ? "icon_video" : "icon_star").raycastTarget = false;

    engine::Node& headline = Row(card, "Headline", 720.0f, {820.0f, 90.0f});
    AddLabel(headline, rewarded ? "Watch to the end for your reward" : "A short word from our sponsor", 50.0f,
             kInk);

    engine::Node& more = Row(card, "LearnMore", 830.0f, {520.0f, 140.0f});
    AddImage(more, "button_blue");
    AddLabel(Filling(more, "Label"), "Learn more", 52.0f, kLight);
    view.learnMore = &more.AddComponent<engine::Button>();
    view.learnMore->AddListener(std::move(onClick));

    engine::Node& bar = Row(card, "Progress", 1030.0f, {760.0f, 44.0f});
    view.progress = &AddImage(bar, "bar_fill_blue");
    view.progress->type = engine::Image::Type::Filled;
    view.progress->fillMethod = engine::Image::FillMethod::Horizontal;
    view.progress->raycastTarget = false;
    view.progress->SetFillAmount(0.0f);

    engine::Node& countdown = Row(card, "Countdown", 1094.0f, {800.0f, 80.0f});
    view.countdown = &AddLabel(countdown, "", 50.0f, kInk);
    // Has to come last, because it uses the progress, countdown, close and wait pointers set
    // above. With 0 of 1 second played it gives an empty bar, a countdown of 1 and a visible wait
    // circle until a later call passes the ad's own times.
    ShowAdProgress(view, rewarded, 0.0f, 1.0f, 1.0f);
    return view;
}

void ShowAdProgress(const FullScreenAdView& view, bool rewarded, float seconds, float length,
                    float closableAt) {
    // The raw pointers in the view die with the root, so this test must precede any use of them;
    // an update after the ad is gone does nothing.
    if (view.root.Expired()) return;
    // A length of zero or less counts as fully played, which avoids a division by zero. Otherwise
    // 5 of 20 seconds gives 0.25, and overrunning the length stays at 1.
    const float played = length > 0.0f ? std::clamp(seconds / length, 0.0f, 1.0f) : 1.0f;
    view.progress->SetFillAmount(played);
    // Rounded up, so the closing text waits until no time is left: 12.4 of 15 seconds leaves 2.6
    // and shows 3.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, length - seconds)));
    std::string text;
    if (left > 0) {
        text = std::string(rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left);
    } else {
        text = rewarded ? "Reward earned" : "Thanks for watching";
    }
    view.countdown->text = std::move(text);
    // Closing depends on closableAt, not on the length: with a length of 30 and closableAt of 5,
    // the button appears while the countdown still reads 25.
    const bool closable = seconds >= closableAt;
    // The button and the wait circle are kept opposite, and each is switched only when its state
    // has to change.
    if (view.close->ActiveSelf() != closable) view.close->SetActive(closable);
    if (view.wait->ActiveSelf() == closable) view.wait->SetActive(!closable);
    view.waitSeconds->text =
        std::to_string(static_cast<int>(std::ceil(std::max(0.0f, closableAt - seconds))));
}

BannerView BuildBanner(engine::Node& canvas, Vec4 background) {
    BannerView view;
    engine::Node& root = canvas.CreateChild("Banner");
    view.root = root.GetHandle();
    // Anchored to both bottom corners, the strip follows the canvas width, and only its height is
    // fixed.
    Place(root, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBannerHeight});
    // The strip takes the taps that fall on it, as a real banner does.
    AddImage(root, "", background);

    engine::Node& card = root.CreateChild("Card");
    // The card is 18 lower than the strip, which leaves 9 units above and below it.
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, kBannerHeight - 18.0f});
    AddImage(card, kPanel, {0.93f, 0.96f, 1.0f, 1.0f}).raycastTarget = false;
    AdTag(card, {0.0f, 0.5f}, {18.0f, 0.0f}, {96.0f, 60.0f}, 38.0f);
    engine::Node& text = card.CreateChild("Text");
    // The text is 960 - 250 = 710 wide and its centre is 40 right of the card's, so it runs from
    // 165 to 875. That fits between the tag, which ends at 18 + 96 = 114, and the arrow, which
    // starts at 960 - 24 - 60 = 876.
    Place(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {-250.0f, 0.0f});
    AddLabel(text, "Sponsored: fresh puzzles every day", 40.0f, kInk);
    engine::Node& arrow = card.CreateChild("Arrow");
    Place(arrow, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-24.0f, 0.0f}, {60.0f, 60.0f});
    AddImage(arrow, "icon_arrow_right", kInk).raycastTarget = false;
    return view;
}

}  // namespace unstack::platform
