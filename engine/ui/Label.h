#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace unstack::engine {

// A line or block of text laid out in the rect. Rich-text tags stay in `text` as written; the
// renderer interprets them. Labels do not catch the pointer unless made raycast targets, so text
// over a button or the playfield never swallows a tap.
class Label : public Graphic {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // canvas units
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
};

}  // namespace unstack::engine
