#include "game/boot/GameApplication.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/store/KeyValueStore.h"
#include "game/boot/BootstrapInstaller.h"
#include "game/boot/GameInstaller.h"
#include "game/boot/MetaInstaller.h"
#include "game/data/AppSettings.h"
#include "game/data/GameMeta.h"
#include "game/data/GameMetaLoader.h"
#include "game/scenes/GameScene.h"
#include "game/services/SoundTable.h"

namespace unstack {

std::unique_ptr<GameApplication> GameApplication::Start(engine::Engine& engine, engine::KeyValueStore& store,
                                                        const engine::ContentSource& content,
                                                        const Options& options,
                                                        std::vector<std::string>& errors) {
    GameMetaLoadResult loaded = GameMetaLoader::Load(content);
    for (const auto& error : loaded.Errors) {
        if (error.Fatal) {
            errors.push_back(error.Message);
        } else {
            engine::Log::Error(error.Message);
        }
    }
    if (!loaded.Usable()) return nullptr;

    std::unique_ptr<GameApplication> app(new GameApplication());
    app->engine_ = &engine;
    app->meta_ = loaded.Meta;
    if (options.configure) options.configure(*app->meta_);

    app->project_ = std::make_unique<engine::DiContainer>(nullptr, "project");
    app->project_->BindInstance<engine::Engine>(engine);
    app->project_->BindInstance<engine::KeyValueStore>(store);
    std::vector<std::string> warnings;
    auto settings = std::make_shared<AppSettings>(AppSettings::Read(content, warnings));
    for (const auto& warning : warnings) engine::Log::Warning(warning);
    app->project_->BindSingle<AppSettings>([settings](engine::DiContainer&) {
        return std::make_unique<AppSettings>(*settings);
    });
    // The sound table is read when the sound service is made, from the content the platform keeps.
    app->project_->BindSingle<SoundTable>([&content](engine::DiContainer&) {
        std::vector<std::string> faults;
        auto table = std::make_unique<SoundTable>(SoundTable::Read(content, faults));
        for (const auto& fault : faults) engine::Log::Warning(fault);
        return table;
    });
    BootstrapInstaller::InstallBindings(*app->project_);
    MetaInstaller::InstallBindings(*app->project_, *app->meta_);
    if (options.installProject) options.installProject(*app->project_);
    app->project_->Start();

    app->gameScene_ = &engine.LoadScene(GameScene::kName);
    app->gameScope_ = std::make_unique<engine::DiContainer>(app->project_.get(), GameScene::kName);
    GameInstaller::InstallBindings(*app->gameScope_, *app->gameScene_);
    GameScene::Build(*app->gameScene_, *app->gameScope_, content);
    app->gameScope_->Start();
    return app;
}

void GameApplication::SetFocus(bool hasFocus) {
    BootstrapInstaller::OnApplicationFocus(*project_, hasFocus);
}

GameApplication::~GameApplication() {
    // The scene's components hold the scope's bus and the project's services: they go first.
    if (engine_ != nullptr && gameScene_ != nullptr) engine_->UnloadScene(*gameScene_);
    gameScope_.reset();
    project_.reset();
}

}  // namespace unstack
