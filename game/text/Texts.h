#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "game/text/Language.h"
#include "game/text/TextTable.h"

namespace unstack {

// The player's language and the texts in it; a project-scope single instance. The language is the
// player's stored choice when there is one, else the first of the system's languages we have
// texts in, else English. Choosing one stores it and fires LanguageChangedSignal, on which every
// LocalizedText shows its text again.
//
// Log lines and analytics values are not texts of this table: they read the same in any language.
//
// Start-up: construct, then Initialize(signalBus) (injection), then Initialize() (the stored choice).
class Texts : public engine::IInitializable {
public:
    // `systemLanguages`: the system's language tags, most preferred first (a locale, a browser's
    // language list); an empty list is a system that says nothing.
    Texts(TextTable table, engine::KeyValueStore& store, std::vector<std::string> systemLanguages);
    Texts(const Texts&) = delete;
    Texts& operator=(const Texts&) = delete;

    void Initialize(engine::SignalBus& signalBus);
    void Initialize() override;

    Language Current() const { return language_; }
    // Stores the choice, which from now on beats the system, and announces it, even when it is the
    // language already shown.
    void SetLanguage(Language language);
    // The next language of the list after the current one, for the pause popup's switch.
    Language Next() const;

    std::string Get(std::string_view key) const { return table_.Get(language_, key); }
    std::string Format(std::string_view key, const std::vector<std::string>& args) const {
        return table_.Format(language_, key, args);
    }
    const TextTable& Table() const { return table_; }

private:
    TextTable table_;
    engine::KeyValueStore& store_;
    std::vector<std::string> systemLanguages_;
    Language language_ = Language::en;
    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
