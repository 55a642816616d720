#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/TextSignals.h"
#include "game/signals/TutorialSignals.h"
#include "tests/game/popups/PopupServices.h"
#include "tests/support/ShippedTexts.h"

namespace unstack::testing {

// The game scope's signals that the HUD and the popups use; every fire is written to `fired` in
// order, as "pause:1", "sound:click", "LevelComplete", "AddStar:2" and so on. The shipped text
// table is bound, in English unless a test chooses another language.
struct UiScope {
    engine::DiContainer scope{nullptr, "game"};
    std::vector<std::string> fired;
    ShippedTexts texts;

    UiScope() {
        auto& bus = scope.Bus();
        bus.DeclareSignal<LanguageChangedSignal>();
        texts.Bind(scope);
        bus.DeclareSignal<ChangePauseSignal>();
        bus.DeclareSignal<PlaySoundSignal>();
        bus.DeclareSignal<LevelCompleteSignal>();
        bus.DeclareSignal<StartGameSignal>();
        bus.DeclareSignal<TimeIsOverSignal>();
        bus.DeclareSignal<AddStarSignal>();
        bus.DeclareSignal<CubeKilledSignal>();
        bus.DeclareSignal<CoreGameStartedSignal>();
        bus.DeclareSignal<TutorialStartedSignal>();
        bus.DeclareSignal<TutorialEndedSignal>();
        Record<ChangePauseSignal>([](const auto& s) { return "pause:" + std::to_string(int(s.value)); });
        Record<PlaySoundSignal>([](const auto& s) { return "sound:" + s.Name; });
        Record<LevelCompleteSignal>([](const auto&) { return std::string("LevelComplete"); });
        Record<StartGameSignal>([](const auto&) { return std::string("StartGame"); });
        Record<TimeIsOverSignal>([](const auto&) { return std::string("TimeIsOver"); });
        Record<AddStarSignal>([](const auto& s) { return "AddStar:" + std::to_string(s.Count); });
    }

    template <class S, class F>
    void Record(F describe) {
        scope.Bus().Subscribe<S>(
            std::function<void(const S&)>([this, describe](const S& s) { fired.push_back(describe(s)); }));
    }

    // Only the fires that start with `prefix`.
    std::vector<std::string> Fired(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& f : fired) {
            if (f.rfind(prefix, 0) == 0) out.push_back(f);
        }
        return out;
    }
};

// A game scene with a canvas root "Canvas"; views are built under "Canvas/Ui" by a template
// instantiation, as the scene builder does. The scope is declared first, so it outlives the scene.
struct UiFixture : ::testing::Test, UiScope {
    engine::Engine engine{1};
    // What the popups resolve, once a test asks for it with ProvidePopupServices.
    std::unique_ptr<PopupServices> services;
    engine::Scene& scene = engine.LoadScene("GameScene");
    engine::Node& canvas = MakeCanvas(scene);

    // The scenes go before the services: their popups unsubscribe from the model as they go.
    ~UiFixture() override {
        for (engine::Scene* loaded : engine.Scenes()) engine.UnloadScene(*loaded);
    }

    // Binds the popups' services into the scope (see PopupServices); call it before building
    // the popup layer, after binding any service of the test's own.
    PopupServices& ProvidePopupServices() {
        services = std::make_unique<PopupServices>(scope, engine);
        return *services;
    }

    static engine::Node& MakeCanvas(engine::Scene& s) {
        engine::Node& node = s.CreateNode("Canvas");
        node.AddComponent<engine::Canvas>();
        return node;
    }

    engine::Node& Build(const engine::ViewTemplate& build, std::string name = "Ui") {
        return scope.InstantiateTemplate(build, canvas, std::move(name));
    }

    engine::Node& NodeAt(const std::string& path) {
        engine::Node* node = scene.Find(path);
        if (node == nullptr) ADD_FAILURE() << "no node at " << path;
        return node != nullptr ? *node : canvas;
    }
    engine::Button* ButtonAt(const std::string& path) {
        engine::Node* node = scene.Find(path);
        return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    }
    // Presses the button as a click would; false when it is missing or does not respond.
    bool Press(const std::string& path) {
        engine::Button* button = ButtonAt(path);
        return button != nullptr && button->Press();
    }
    std::string TextAt(const std::string& path) {
        engine::Node* node = scene.Find(path);
        auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text : "<no label at " + path + ">";
    }

    // `seconds` of real time in frames of `frame` seconds.
    void Play(float seconds, float frame = 0.1f) {
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame(frame);
    }
};

}  // namespace unstack::testing
