#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace unstack::engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace unstack::engine

// The simulated network's ads as UI node trees, laid out on the reference canvas of 1080 x 1920
// and drawn by the renderer like the game's own UI. They know nothing of the game.
namespace unstack::platform {

// Height of the banner strip in canvas units: it fits under the game's lowest buttons.
inline constexpr float kBannerHeight = 104.0f;

// A full-screen interstitial or rewarded video. The component pointers live as long as `root`.
struct FullScreenAdView {
    engine::Handle<engine::Node> root;
    engine::Node* card = nullptr;
    engine::Image* progress = nullptr;
    engine::Label* countdown = nullptr;
    engine::Node* close = nullptr;  // the close button's node, shown once closing is allowed
    engine::Button* closeButton = nullptr;
    engine::Node* wait = nullptr;  // in the close button's place until then: the seconds to wait
    engine::Label* waitSeconds = nullptr;
    engine::Button* learnMore = nullptr;
};

// The ad under `canvas` (a node that fills the screen): a dark backdrop that takes every tap,
// a big "Ad" card with a "Learn more" button (`onClick`), a progress bar and a countdown, and a
// close button (`onClose`) that starts hidden.
FullScreenAdView BuildFullScreenAd(engine::Node& canvas, bool rewarded, std::function<void()> onClose,
                                   std::function<void()> onClick);
// Shows `seconds` played of `length`: the bar, the countdown ("Ad ends in 3", "Reward in 3", then
// "Reward earned"), and from `closableAt` seconds on the close button (before: the wait for it).
void ShowAdProgress(const FullScreenAdView& view, bool rewarded, float seconds, float length,
                    float closableAt);

// The banner: a strip across the bottom of the screen in `background`, carrying a small
// sponsor's card marked "Ad".
struct BannerView {
    engine::Handle<engine::Node> root;
};
BannerView BuildBanner(engine::Node& canvas, engine::Vec4 background);

}  // namespace unstack::platform
