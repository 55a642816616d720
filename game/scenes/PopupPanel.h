#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "game/popups/PopupsManager.h"

// The common frame of a popup's view: a centred panel named after the popup's class, with its
// title along the top (the text of the key `title`, see AddText) and, when named, a large icon in
// its middle.
namespace unstack::ui {

inline constexpr float kPanelWidth = 900.0f;
inline constexpr float kPanelHeight = 760.0f;
inline const engine::Vec2 kPanelButtonSize{560.0f, 160.0f};

// The main button of a panel of `height`, near its bottom edge (from the panel's centre).
inline engine::Vec2 PanelButtonPosition(float height = kPanelHeight) {
    return {0.0f, -height * 0.5f + 150.0f};
}

engine::Node& MakePanelNode(engine::Node& layer, const std::string& name, const std::string& title,
                            const std::string& icon, engine::Vec2 size);

template <class T>
T& MakePanel(engine::Node& layer, const std::string& title, const std::string& icon = {},
             engine::Vec2 size = {kPanelWidth, kPanelHeight}) {
    return MakePanelNode(layer, PopupsManager::PopupName<T>(), title, icon, size).template AddComponent<T>();
}

}  // namespace unstack::ui
