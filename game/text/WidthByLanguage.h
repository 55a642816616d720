#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "game/text/Language.h"

namespace unstack {

class Texts;

// Gives its node's rect the width of the player's language, and follows every change of it: for
// a drawing that must match a text's length (a link's underline), which the view cannot measure.
class WidthByLanguage : public engine::Component {
public:
    std::array<float, kLanguages.size()> Widths{};  // by Language

    void Inject(engine::DiContainer& container) override;

private:
    void Show();

    const unstack::Texts* Texts = nullptr;
};

}  // namespace unstack
