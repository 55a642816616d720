#pragma once

#include "engine/core/EnumNames.h"

namespace unstack::engine {

// The keys the game answers. A platform maps its own key codes onto these and drops the rest.
enum class Key {
    None,
    Left,
    Right,
    Up,
    Down,
    Tab,
    Enter,
    Space,
    Escape,
    Z,
    H,
};

inline constexpr auto kKeyNames = MakeEnumNames<Key>({
    {Key::None, "None"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Tab, "Tab"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::Z, "Z"},
    {Key::H, "H"},
});

}  // namespace unstack::engine
