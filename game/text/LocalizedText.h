#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace unstack::engine {
class Label;
}

namespace unstack {

class Texts;

// Shows the text of `Key` (with `Args` for its placeholders) in the label on its own node, in the
// player's language, and again whenever the language changes: the view builders put one on every
// label that shows a text of the table, and a controller that changes such a text calls Set.
// An empty key shows nothing. Without the Texts service (a view built on its own) the label shows
// the key, so a missing binding is seen at once.
class LocalizedText : public engine::Component {
public:
    std::string Key;
    std::vector<std::string> Args;

    void Inject(engine::DiContainer& container) override;

    // Shows another text (or the same with other values) from now on.
    void Set(std::string key, std::vector<std::string> args = {});

    // The LocalizedText of the label's node; Set on it. A label without one shows the key as it
    // is: the view builder left it out.
    static void Set(engine::Label& label, std::string key, std::vector<std::string> args = {});

protected:
    void Awake() override;

private:
    void OnLanguageChanged();
    void Show();

    const unstack::Texts* Texts = nullptr;
};

}  // namespace unstack
