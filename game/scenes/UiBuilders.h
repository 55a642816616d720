#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"

namespace unstack::engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
}  // namespace unstack::engine

// Small steps shared by the declarative UI layouts: each makes one child with its rect and graphic.
namespace unstack::ui {

struct Anchors {
    engine::Vec2 min{0.5f};
    engine::Vec2 max{0.5f};
    engine::Vec2 pivot{0.5f};
};

// Text colours: dark ink on light panels and bars, light text (the renderer shadows it) on
// buttons and over the level.
inline constexpr engine::Vec4 kInk{0.17f, 0.22f, 0.40f, 1.0f};
inline constexpr engine::Vec4 kLight{1.0f, 0.99f, 0.96f, 1.0f};

inline constexpr Anchors kCentre{};
inline constexpr Anchors kTopStretch{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchors kTopCentre{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchors kBottomStretch{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchors kLeftMiddle{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}};
inline constexpr Anchors kRightMiddle{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}};
inline constexpr Anchors kStretch{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}};

// A child laid out by `anchors`, placed at `position` from the anchor point with `size` added to
// the anchors' span.
engine::RectTransform& Rect(engine::Node& node, const Anchors& anchors, engine::Vec2 position,
                            engine::Vec2 size);
// A child covering its parent.
engine::Node& FullScreen(engine::Node& parent, std::string name);

engine::Image& AddImage(engine::Node& node, std::string sprite, engine::Vec4 color = engine::Vec4(1.0f));
// A label that shows `text` as it is: numbers, counts, anything not written in a language.
engine::Label& AddLabel(engine::Node& node, std::string text, float fontSize, engine::Vec4 color = kLight);
// A label that shows the text of `key` from the text table (content/texts.json) in the player's
// language, and follows every change of it. A key the table lacks shows as written.
engine::Label& AddText(engine::Node& node, std::string key, float fontSize, engine::Vec4 color = kLight);

// A child with an image, a caption child "Label" showing the text of `captionKey` (see AddText;
// none when empty) and a button that runs `onClick`.
engine::Button& MakeButton(engine::Node& parent, std::string name, std::string sprite, std::string captionKey,
                           const Anchors& anchors, engine::Vec2 position, engine::Vec2 size,
                           std::function<void()> onClick);

}  // namespace unstack::ui
