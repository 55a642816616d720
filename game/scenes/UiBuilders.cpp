/*
 * Puts UI components on nodes: Rect and FullScreen lay a node out, AddImage and the label helpers
 * give it something to show, and MakeButton combines them into a whole button. Each returns a
 * reference to what it made, so the caller can go on adjusting it.
 */
#include "game/scenes/UiBuilders.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/text/LocalizedText.h"

namespace unstack::ui {

engine::RectTransform& Rect(engine::Node& node, const Anchors& anchors, engine::Vec2 position,
                            engine::Vec2 size) {
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.anchorMin = anchors.min;
    rect.anchorMax = anchors.max;
    rect.pivot = anchors.pivot;
    rect.anchoredPosition = position;
    // Added to the anchors' span: with kStretch in a parent 860 wide, a size of {-60, 0} gives a
    // width of 800.
    rect.sizeDelta = size;
    return rect;
}

engine::Node& FullScreen(engine::Node& parent, std::string name) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.AddComponent<engine::RectTransform>().Stretch();
    return node;
}

engine::Image& AddImage(engine::Node& node, std::string sprite, engine::Vec4 color) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite.name = std::move(sprite);
    image.color = color;
    return image;
}

engine::Label& AddLabel(engine::Node& node, std::string text, float fontSize, engine::Vec4 color) {
    auto& label = node.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::Label& AddText(engine::Node& node, std::string key, float fontSize, engine::Vec4 color) {
    // The key is copied here because the next line moves it away; swapping the two would leave the
    // label empty.
    engine::Label& label = AddLabel(node, key, fontSize, color);
    node.AddComponent<LocalizedText>().Key = std::move(key);
    return label;
}

engine::Button& MakeButton(engine::Node& parent, std::string name, std::string sprite, std::string captionKey,
                           const Anchors& anchors, engine::Vec2 position, engine::Vec2 size,
                           std::function<void()> onClick) {
    engine::Node& node = parent.CreateChild(std::move(name));
    Rect(node, anchors, position, size);
    AddImage(node, std::move(sprite));
    auto& button = node.AddComponent<engine::Button>();
    button.AddListener(std::move(onClick));
    // An empty key makes no "Label" child, which leaves the button's face free for the caller's
    // own icons and numbers.
    if (!captionKey.empty()) {
        engine::Node& label = FullScreen(node, "Label");
        AddText(label, std::move(captionKey), 48.0f);
    }
    return button;
}

}  // namespace unstack::ui
