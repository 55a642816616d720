/*
 * Keeps a label's text in step with its key, its values and the player's language: injection,
 * waking, Set and a language change all end in Show, which writes the label anew from the stored
 * Key and Args.
 */
#include "game/text/LocalizedText.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/signals/TextSignals.h"
#include "game/text/Texts.h"

namespace unstack {

void LocalizedText::Inject(engine::DiContainer& container) {
    Texts = container.TryResolve<unstack::Texts>();
    auto& bus = container.Bus();
    // Subscribes only where the signal is declared, so the component also works in a container
    // without it.
    if (Texts != nullptr && bus.IsDeclared<LanguageChangedSignal>())
        bus.Subscribe<LanguageChangedSignal>(this, &LocalizedText::OnLanguageChanged);
    Show();
}

void LocalizedText::Awake() {
    Show();
}

void LocalizedText::Set(std::string key, std::vector<std::string> args) {
    Key = std::move(key);
    Args = std::move(args);
    Show();
}

void LocalizedText::Set(engine::Label& label, std::string key, std::vector<std::string> args) {
    if (auto* text = label.GetNode().GetComponent<LocalizedText>()) {
        text->Set(std::move(key), std::move(args));
    } else {
        label.text = std::move(key);
    }
}

void LocalizedText::OnLanguageChanged() {
    Show();
}

void LocalizedText::Show() {
    auto* label = GetNode().GetComponent<engine::Label>();
    if (label == nullptr) return;
    // Tested before Texts, so an empty key blanks the label with or without the service.
    if (Key.empty()) {
        label->text.clear();
    } else if (Texts != nullptr) {
        label->text = Texts->Format(Key, Args);
    } else {
        label->text = Key;
    }
}

}  // namespace unstack
