#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/store/MemoryStore.h"
#include "game/text/Language.h"
#include "game/text/TextTable.h"
#include "game/text/Texts.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::testing {

// The game's own text table, read from the shipped content, as the Texts service of a scope that
// is built without the game; its store is its own, so choosing a language touches nothing else.
// A fault of the shipped table fails the test that reads it.
struct ShippedTexts {
    engine::MemoryStore store;
    std::unique_ptr<unstack::Texts> service;

    static TextTable Table() {
        std::vector<std::string> faults;
        TextTable table = TextTable::Read(platform::DirectoryContentSource(UNSTACK_CONTENT_DIR), faults);
        for (const auto& fault : faults) ADD_FAILURE() << fault;
        return table;
    }

    // Binds the service in `scope` (whose bus must declare LanguageChangedSignal) in English.
    void Bind(engine::DiContainer& scope) {
        service = std::make_unique<unstack::Texts>(Table(), store, std::vector<std::string>{});
        service->Initialize(scope.Bus());
        service->Initialize();
        scope.BindInstance(*service);
    }
};

}  // namespace unstack::testing
