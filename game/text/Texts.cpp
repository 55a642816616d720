#include "game/text/Texts.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/GamePrefs.h"
#include "game/signals/TextSignals.h"

namespace unstack {

Texts::Texts(TextTable table, engine::KeyValueStore& store, std::vector<std::string> systemLanguages)
    : table_(std::move(table)), store_(store), systemLanguages_(std::move(systemLanguages)) {
    language_ = LanguageOfSystem(systemLanguages_);
}

void Texts::Initialize(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

// Read with a presence test, not through Utils: writing a default for an absent choice would fix
// the system's language of the first run as the player's choice for good.
void Texts::Initialize() {
    language_ = LanguageOfSystem(systemLanguages_);
    if (!store_.HasKey(GamePrefs::LANGUAGE)) return;
    const std::int32_t stored = store_.GetInt(GamePrefs::LANGUAGE);
    const auto known = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [stored](Language l) { return static_cast<std::int32_t>(l) == stored; });
    if (known != kLanguages.end()) language_ = *known;
}

void Texts::SetLanguage(Language language) {
    language_ = language;
    store_.SetInt(GamePrefs::LANGUAGE, static_cast<std::int32_t>(language));
    engine::Log::Info("Language: " + std::string(ToString(language)));
    if (SignalBus != nullptr) SignalBus->Fire(LanguageChangedSignal{});
}

Language Texts::Next() const {
    const auto at = std::find(kLanguages.begin(), kLanguages.end(), language_);
    const auto next = at == kLanguages.end() || at + 1 == kLanguages.end() ? kLanguages.begin() : at + 1;
    return *next;
}

}  // namespace unstack
