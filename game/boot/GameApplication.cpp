/*
 * Composes the running game and owns its scopes. Start reads the configuration from the content,
 * fills and starts one project scope, then opens the loading scene. Later scene changes come in
 * through LoadScene, which posts them to the engine; OpenScene then tears down the current scene
 * and its scope before it builds the next pair. Each scene scope is a child of the project scope,
 * so the project scope is made first and destroyed last.
 */
#include "game/boot/GameApplication.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"
#include "game/boot/BootstrapInstaller.h"
#include "game/boot/GameInstaller.h"
#include "game/boot/LoadingController.h"
#include "game/boot/LoadingInstaller.h"
#include "game/boot/MetaInstaller.h"
#include "game/data/AppSettings.h"
#include "game/data/GameMeta.h"
#include "game/data/GameMetaLoader.h"
#include "game/data/GameSettings.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/services/SoundTable.h"
#include "game/text/TextTable.h"

namespace unstack {

std::unique_ptr<GameApplication> GameApplication::Start(engine::Engine& engine, engine::KeyValueStore& store,
                                                        const engine::ContentSource& content,
                                                        const Options& options,
                                                        std::vector<std::string>& errors) {
    GameMetaLoadResult loaded = GameMetaLoader::Load(content);
    for (const auto& error : loaded.Errors) {
        // Fatal messages go to the caller and the rest only to the log. The caller's list is added
        // to, not cleared.
        if (error.Fatal) {
            errors.push_back(error.Message);
        } else {
            engine::Log::Error(error.Message);
        }
    }
    // Nothing has been built or bound yet, so giving up here leaves nothing to undo.
    if (!loaded.Usable()) return nullptr;

    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GameApplication> app(new GameApplication());
    app->engine_ = &engine;
    app->content_ = &content;
    app->options_ = options;
    // A shared cell holding a plain pointer: posted calls keep weak references to it, so they can
    // tell whether the application still exists without keeping it alive.
    app->self_ = std::make_shared<GameApplication*>(app.get());
    app->meta_ = loaded.Meta;
    if (options.configure) options.configure(*app->meta_);

    app->project_ = std::make_unique<engine::DiContainer>(nullptr, "project");
    app->project_->BindInstance<engine::Engine>(engine);
    app->project_->BindInstance<engine::KeyValueStore>(store);
    std::vector<std::string> warnings;
    auto settings = std::make_shared<AppSettings>(AppSettings::Read(content, warnings));
    for (const auto& warning : warnings) engine::Log::Warning(warning);
    // The factory shares ownership of the values read above, so they stay valid for it after Start
    // has returned.
    app->project_->BindSingle<AppSettings>(
        [settings](engine::DiContainer&) { return std::make_unique<AppSettings>(*settings); });
    // The sound table is read when the sound service is made, from the content the platform keeps.
    app->project_->BindSingle<SoundTable>([&content](engine::DiContainer&) {
        // The content is captured by reference and read when this factory runs, so it has to
        // outlive the project scope.
        std::vector<std::string> faults;
        auto table = std::make_unique<SoundTable>(SoundTable::Read(content, faults));
        for (const auto& fault : faults) engine::Log::Warning(fault);
        return table;
    });
    // Read once, at the start: the loading scene's first frame shows texts of it.
    app->project_->BindSingle<TextTable>([&content](engine::DiContainer&) {
        std::vector<std::string> faults;
        auto table = std::make_unique<TextTable>(TextTable::Read(content, faults));
        for (const auto& fault : faults) engine::Log::Warning(fault);
        return table;
    });
    // The loading scene asks for the game scene through here.
    app->project_->BindInstance<engine::SceneLoader>(*app);
    BootstrapInstaller::InstallBindings(*app->project_);
    MetaInstaller::InstallBindings(*app->project_, *app->meta_);
    // Runs after the game's own bindings and before the scope starts, so the caller sees a filled
    // container in which nothing has been started yet.
    if (options.installProject) options.installProject(*app->project_);
    app->project_->Start();

    // Opened directly, not posted through LoadScene, so CurrentScene and CurrentScope have
    // something to return as soon as Start hands the application over.
    app->OpenScene(LoadingScene::kName);
    return app;
}

bool GameApplication::InGameScene() const {
    // In front of :: the language looks up only types and namespaces, so GameScene means the scene
    // class here, not the member function of the same name.
    return scene_ != nullptr && scene_->Name() == GameScene::kName;
}

engine::Scene& GameApplication::GameScene() {
    if (!InGameScene()) throw std::logic_error("the game scene is not loaded yet");
    return *scene_;
}

engine::DiContainer& GameApplication::GameScope() {
    // Testing the scene covers the scope too, because OpenScene and CloseScene set and clear the
    // two together.
    if (!InGameScene()) throw std::logic_error("the game scene is not loaded yet");
    return *sceneScope_;
}

void GameApplication::LoadScene(const std::string& name) {
    std::weak_ptr<GameApplication*> app = self_;
    // The name is copied into the posted call, since the caller's string may be gone by the time
    // it runs. If the application has been destroyed by then, lock() gives null and the call does
    // nothing.
    engine_->Post([app, name] {
        if (const auto self = app.lock()) (*self)->OpenScene(name);
    });
}

void GameApplication::OpenScene(const std::string& name) {
    // Checked before anything is closed, so an unknown name leaves the running scene and its scope
    // untouched.
    if (name != LoadingScene::kName && name != GameScene::kName) {
        engine::Log::Error("Scene not found - " + name);
        return;
    }
    // The old scene goes first with its scope: its subscriptions end, and its popup manager makes
    // way for the new scene's.
    CloseScene();
    scene_ = &engine_->LoadScene(name);
    sceneScope_ = std::make_unique<engine::DiContainer>(project_.get(), name);
    if (name == LoadingScene::kName) {
        LoadingInstaller::InstallBindings(*sceneScope_);
        LoadingScene::Build(*scene_, *sceneScope_, [this](engine::Node& node, engine::Image& bar) {
            auto& controller = node.AddComponent<LoadingController>();
            controller.Slider = &bar;
            // The test is for presence, not value: an explicit 0 is passed on, while an unset
            // option leaves the controller's default of 3 seconds.
            if (options_.loadingTime) controller.timeLoading = *options_.loadingTime;
        });
    } else {
        // Bindings and signals go in before the scene is built, so they are there for its
        // components. The installer keeps a reference to the scene and looks into it later.
        GameInstaller::InstallBindings(*sceneScope_, *scene_);
        GameScene::Build(*scene_, *sceneScope_, *content_);
    }
    sceneScope_->Start();
    if (options_.sceneLoaded) options_.sceneLoaded(*scene_, *sceneScope_);
}

void GameApplication::CloseScene() {
    // The scene's components hold the scope's bus and the project's services: they go first.
    if (scene_ != nullptr) engine_->UnloadScene(*scene_);
    scene_ = nullptr;
    sceneScope_.reset();
}

void GameApplication::SetSystemReducedMotion(bool reduced) {
    project_->Resolve<GameSettings>().SystemReducedMotion(reduced);
}

void GameApplication::SetFocus(bool hasFocus) {
    BootstrapInstaller::OnApplicationFocus(*project_, hasFocus);
}

GameApplication::~GameApplication() {
    // Expires the posted scene changes first, so none can open a scene in an application being
    // torn down. The scene and its scope follow, and the project scope goes last because the scene
    // scope has it as parent.
    self_.reset();
    if (engine_ != nullptr) CloseScene();
    project_.reset();
}

}  // namespace unstack
