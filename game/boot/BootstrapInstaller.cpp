/*
 * Registers the project-wide models, services and signals in the dependency container and passes
 * application focus changes on to its signal bus. InstallBindings runs a series of installers,
 * which declare signals on the shared bus, bind singletons through factories, or both. A factory
 * takes its collaborators from the container by type, builds the object and, where the class has a
 * second set-up step, runs it before handing the object over. Required collaborators come through
 * Resolve; platform pieces that may be absent come through TryResolve and reach the service as
 * null or as a default value. The factories lean on each other's bindings, so the installers form
 * one set and not independent modules.
 */
#include "game/boot/BootstrapInstaller.h"

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Audio.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Notifications.h"
#include "engine/sdk/Push.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "game/ads/AdsService.h"
#include "game/data/AppSettings.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GameSettings.h"
#include "game/data/StarsChestModel.h"
#include "game/data/ThemeAlbum.h"
#include "game/economy/BuyHintsCommand.h"
#include "game/economy/BuyUndosCommand.h"
#include "game/economy/ByVideoRewards.h"
#include "game/popups/PopupsManager.h"
#include "game/services/AppMetricsService.h"
#include "game/services/AttributionService.h"
#include "game/services/HapticService.h"
#include "game/services/MotionService.h"
#include "game/services/NotificationService.h"
#include "game/services/PushMessagingService.h"
#include "game/services/SoundTable.h"
#include "game/services/SoundsService.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/BootSignals.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/HapticSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "game/signals/TextSignals.h"
#include "game/signals/TutorialSignals.h"
#include "game/text/TextTable.h"
#include "game/text/Texts.h"

namespace unstack {

// The signal fired here is declared by InstallNotifications, so InstallBindings belongs before the
// first focus event.
void BootstrapInstaller::OnApplicationFocus(engine::DiContainer& container, bool hasFocus) {
    container.Bus().Fire(ApplicationFocusSignal(hasFocus));
}

// The factories cross installer borders: the ads service resolves GameDataModel, the sound, haptic
// and motion services resolve GameSettings, and the notifications resolve Texts. Dropping one
// installer therefore breaks factories in others. GameMeta, KeyValueStore and Engine are resolved
// as required but bound by none of these steps, so the container has to hold them before the
// factories run.
void BootstrapInstaller::InstallBindings(engine::DiContainer& container) {
    InstallTexts(container);
    InstallGameDataModel(container);
    InstallAds(container);
    InstallSoundService(container);
    InstallHapticService(container);
    InstallMotionService(container);
    InstallNotifications(container);
    InstallPushMessaging(container);
    InstallAppMetrics(container);
    InstallTutorial(container);
    // The project has no scene of its own: the manager is the open scene's, looked up at every
    // request since the scene changes.
    container.BindComponent<PopupsManager>([] { return PopupsManager::Instance.Get(); }, /*transient=*/true);
    // Declared here for the loading scene, where nobody handles it; the game scene declares its own.
    container.Bus().DeclareSignal<ChangePauseSignal>();
}

void BootstrapInstaller::InstallTexts(engine::DiContainer& container) {
    container.Bus().DeclareSignal<LanguageChangedSignal>();
    // The platform binds the table read from the content and the device that knows the system's
    // languages; without the table every text shows its key, without the device it is English.
    container
        .BindSingle<Texts>([](engine::DiContainer& c) {
            const TextTable* table = c.TryResolve<TextTable>();
            const engine::IDevice* device = c.TryResolve<engine::IDevice>();
            // The conditional mixes the bound table with a temporary, so its result is a temporary
            // copy in either case, which lives only until the end of this declaration. The
            // preferred languages follow the same pattern: no device gives an empty list.
            auto texts = std::make_unique<Texts>(
                table != nullptr ? *table : TextTable{}, c.Resolve<engine::KeyValueStore>(),
                device != nullptr ? device->PreferredLanguages() : std::vector<std::string>{});
            // Done inside the factory, so whoever resolves Texts first already gets it connected
            // to the bus.
            texts->Initialize(c.Bus());
            return texts;
        })
        .NonLazy();
}

// Binds the player's models and the commands that change them. None of these bindings is marked
// NonLazy: a model is made when something first resolves it, which may well be the factory of a
// NonLazy service such as AdsService or SoundsService.
void BootstrapInstaller::InstallGameDataModel(engine::DiContainer& container) {
    auto& bus = container.Bus();
    bus.DeclareSignal<GameSettingsChanged>();
    bus.DeclareSignal<HintsUpdatedSignal>();
    bus.DeclareSignal<UndosUpdatedSignal>();
    bus.DeclareSignal<LevelCompleteSignal>();
    container.BindSingle<StarsChestModel>([](engine::DiContainer& c) {
        auto model = std::make_unique<StarsChestModel>(c.Resolve<engine::KeyValueStore>(),
                                                       c.Resolve<engine::Engine>().GetRandom());
        // The model gets GameMeta only in this second step, so the constructor alone doesn't leave
        // it ready; the same holds for GameDataModel below, which also receives the bus here.
        model->Construct(c.Resolve<GameMeta>());
        return model;
    });
    container.BindSingle<GameDataModel>([](engine::DiContainer& c) {
        auto model = std::make_unique<GameDataModel>(c.Resolve<engine::KeyValueStore>(),
                                                     c.Resolve<engine::Engine>().GetRandom());
        model->Construct(c.Resolve<GameMeta>(), c.Bus());
        return model;
    });
    container.BindSingle<GameSettings>([](engine::DiContainer& c) {
        auto settings = std::make_unique<GameSettings>(c.Resolve<engine::KeyValueStore>());
        settings->Initialize(c.Bus());
        return settings;
    });
    container.BindSingle<ThemeAlbum>([](engine::DiContainer& c) {
        return std::make_unique<ThemeAlbum>(c.Resolve<engine::KeyValueStore>(), c.Resolve<GameMeta>());
    });
    // Each command is made at the first fire of its signal, with the project's collaborators.
    bus.DeclareSignal<AddCoinsByAdsSignal>();
    // The three by-ads commands share one shape: the bus, plus a reward object built over
    // GameDataModel. Only the coin reward also takes GameMeta.
    container.BindSingle<AddCoinsByAdsCommand>([](engine::DiContainer& c) {
        return std::make_unique<AddCoinsByAdsCommand>(
            c.Bus(), CoinsByVideo(c.Resolve<GameDataModel>(), c.Resolve<GameMeta>()));
    });
    // The last of three steps that belong together: declare the signal, bind the command, tie one
    // to the other. A new command needs all three.
    container.BindSignalToCommand<AddCoinsByAdsSignal, AddCoinsByAdsCommand>();
    bus.DeclareSignal<AddHintByAdsSignal>();
    container.BindSingle<AddHintByAdsCommand>([](engine::DiContainer& c) {
        return std::make_unique<AddHintByAdsCommand>(c.Bus(), HintByVideo(c.Resolve<GameDataModel>()));
    });
    container.BindSignalToCommand<AddHintByAdsSignal, AddHintByAdsCommand>();
    bus.DeclareSignal<AddUndoByAdsSignal>();
    container.BindSingle<AddUndoByAdsCommand>([](engine::DiContainer& c) {
        return std::make_unique<AddUndoByAdsCommand>(c.Bus(), UndoByVideo(c.Resolve<GameDataModel>()));
    });
    container.BindSignalToCommand<AddUndoByAdsSignal, AddUndoByAdsCommand>();
    bus.DeclareSignal<BuyHintsSignal>();
    // The two buying commands take no bus and no reward object; they work from the model and
    // GameMeta directly.
    container.BindSingle<BuyHintsCommand>([](engine::DiContainer& c) {
        return std::make_unique<BuyHintsCommand>(c.Resolve<GameDataModel>(), c.Resolve<GameMeta>());
    });
    container.BindSignalToCommand<BuyHintsSignal, BuyHintsCommand>();
    bus.DeclareSignal<BuyUndosSignal>();
    container.BindSingle<BuyUndosCommand>([](engine::DiContainer& c) {
        return std::make_unique<BuyUndosCommand>(c.Resolve<GameDataModel>(), c.Resolve<GameMeta>());
    });
    container.BindSignalToCommand<BuyUndosSignal, BuyUndosCommand>();
}

// Binds one AdsService under two types, its own and IInterstitialGate. Both must lead to the same
// object, because the gate's answer depends on the cooldowns and the loaded ads that this object
// tracks.
void BootstrapInstaller::InstallAds(engine::DiContainer& container) {
    // The platform binds the ad SDK and, when it has them, the ad settings of its build; without
    // an SDK no ad is ever ready.
    container
        .BindSingle<AdsService>([](engine::DiContainer& c) {
            // Taken by reference because the service keeps references to the engine's clock and
            // tween runner, so the engine has to outlive it.
            auto& engine = c.Resolve<engine::Engine>();
            // A test may bind settings of its own; otherwise the app's settings give the key and the
            // units, and the device says whether this is a development build.
            AdsSettings settings;
            // Bound settings win as a whole and nothing is merged: if they leave one ad unit
            // blank, AppSettings is not consulted for it, and DevelopmentBuild is theirs too,
            // without asking the device. With neither kind bound, the defaults of AdsSettings
            // stay.
            if (const AdsSettings* bound = c.TryResolve<AdsSettings>()) {
                settings = *bound;
            } else if (const AppSettings* app = c.TryResolve<AppSettings>()) {
                settings.SdkKey = app->AdsSdkKey;
                settings.BannerAdUnitId = app->BannerAdUnitId;
                settings.InterstitialAdUnitId = app->InterstitialAdUnitId;
                settings.RewardedAdUnitId = app->RewardedAdUnitId;
                const engine::IDevice* device = c.TryResolve<engine::IDevice>();
                // The null test comes first, so a container without a device counts as a release
                // build instead of dereferencing null.
                settings.DevelopmentBuild = device != nullptr && device->IsDevelopmentBuild();
            }
            auto service = std::make_unique<AdsService>(c.TryResolve<engine::IAdsMediation>(),
                                                        c.Resolve<engine::KeyValueStore>(), engine.GetClock(),
                                                        engine.Tweens(), settings);
            // Only subscribes the service to the ad signals. Its Initialize, which reads the
            // stored consent and starts the SDK, is a separate later step and is not called here,
            // unlike those of Texts and GameSettings.
            service->Construct(c.Resolve<GameDataModel>(), c.Resolve<GameMeta>(), c.Bus());
            return service;
        })
        .As<IInterstitialGate>()
        .NonLazy();
    auto& bus = container.Bus();
    bus.DeclareSignal<ShowRewardedAdsSignal>();
    bus.DeclareSignal<ShowInterstitialAdsSignal>();
    // The one signal of this group that the service sends itself; the other three are requests and
    // answers that it handles.
    bus.DeclareSignal<AdOnScreenSignal>();
    bus.DeclareSignal<GDPRAcceptSignal>();
}

void BootstrapInstaller::InstallSoundService(engine::DiContainer& container) {
    // The platform binds the audio device and its clips; without them the game is silent.
    container
        .BindSingle<SoundsService>([](engine::DiContainer& c) {
            const SoundTable* table = c.TryResolve<SoundTable>();
            // As with the texts, the table argument is a temporary, a copy of the bound one or an
            // empty one. The clip library and the audio device are optional separately, so the
            // service may receive one without the other.
            auto service = std::make_unique<SoundsService>(table ? *table : SoundTable{},
                                                           c.TryResolve<engine::AudioLibrary>(),
                                                           c.TryResolve<engine::IAudioDevice>());
            service->Construct(c.Resolve<GameSettings>(), c.Bus());
            return service;
        })
        .NonLazy();
    container.Bus().DeclareSignal<PlaySoundSignal>();
}

void BootstrapInstaller::InstallHapticService(engine::DiContainer& container) {
    container
        .BindSingle<HapticService>([](engine::DiContainer& c) {
            // The service is made even when the device is null, and PlayHapticSignal is declared
            // regardless, so code that fires it need not know whether the platform has haptics.
            auto service = std::make_unique<HapticService>(c.TryResolve<engine::IHapticsDevice>());
            service->Construct(c.Bus(), c.Resolve<GameSettings>());
            return service;
        })
        .NonLazy();
    container.Bus().DeclareSignal<PlayHapticSignal>();
}

void BootstrapInstaller::InstallMotionService(engine::DiContainer& container) {
    container
        .BindSingle<MotionService>([](engine::DiContainer& c) {
            auto service = std::make_unique<MotionService>();
            // Takes the whole engine as a required collaborator, so unlike its neighbours this
            // service has no variant without its platform part.
            service->Construct(c.Resolve<engine::Engine>(), c.Bus(), c.Resolve<GameSettings>());
            return service;
        })
        .NonLazy();
}

void BootstrapInstaller::InstallNotifications(engine::DiContainer& container) {
    container.Bus().DeclareSignal<ApplicationFocusSignal>();
    // The platform binds the device's notifications and its calendar clock; without both the game
    // sets no reminders.
    container
        .BindSingle<NotificationService>([](engine::DiContainer& c) {
            auto service = std::make_unique<NotificationService>(c.TryResolve<engine::ILocalNotifications>(),
                                                                 c.TryResolve<engine::IWallClock>(),
                                                                 c.Resolve<engine::Engine>().GetRandom());
            service->Construct(c.Bus(), c.Resolve<GameMeta>());
            // Resolving Texts here creates it if nothing has yet. Since it is a single binding,
            // the reminders use the same instance as the rest of the game.
            service->UseTexts(c.Resolve<Texts>());
            return service;
        })
        .NonLazy();
}

void BootstrapInstaller::InstallPushMessaging(engine::DiContainer& container) {
    container
        .BindSingle<PushMessagingService>([](engine::DiContainer& c) {
            auto service = std::make_unique<PushMessagingService>(c.TryResolve<engine::IPushMessaging>());
            service->Construct();
            return service;
        })
        .NonLazy();
}

void BootstrapInstaller::InstallAttribution(engine::DiContainer& container) {
    container
        .BindSingle<AttributionService>([](engine::DiContainer& c) {
            const AppSettings* settings = c.TryResolve<AppSettings>();
            return std::make_unique<AttributionService>(
                c.TryResolve<engine::IAttribution>(), settings != nullptr ? settings->AttributionDevKey : "");
        })
        .NonLazy();
}

// Binds the reporting service and declares the statistics signals, including those for the steps
// of an ad, so the ads depend on this installer as well as on their own.
void BootstrapInstaller::InstallAppMetrics(engine::DiContainer& container) {
    // The platform binds its analytics SDK; without one nothing is reported.
    container
        .BindSingle<AppMetricsService>([](engine::DiContainer& c) {
            // The analytics SDK and the device are looked up independently, and either may be
            // null.
            auto service = std::make_unique<AppMetricsService>(c.TryResolve<engine::IAnalytics>(),
                                                               c.TryResolve<engine::IDevice>());
            service->Construct(c.Bus(), c.Resolve<GameDataModel>());
            return service;
        })
        .NonLazy();
    auto& bus = container.Bus();
    bus.DeclareSignal<StatisticsInterstitialAdsAvailable>();
    bus.DeclareSignal<StatisticsInterstitialAdsStarted>();
    bus.DeclareSignal<StatisticsInterstitialAdsWatched>();
    bus.DeclareSignal<StatisticsRewardedAdsAvailable>();
    bus.DeclareSignal<StatisticsRewardedAdsStarted>();
    bus.DeclareSignal<StatisticsRewardedAdsWatched>();
    bus.DeclareSignal<StatisticsLevelFinishSignal>();
    bus.DeclareSignal<StatisticsLevelStartSignal>();
    bus.DeclareSignal<StatisticsRateUsSignal>();
}

void BootstrapInstaller::InstallTutorial(engine::DiContainer& container) {
    // Each trigger type gives the template a distinct signal type, so a tutorial with another
    // trigger enumeration needs its own declaration.
    container.Bus().DeclareSignal<TutorialTriggerSignal<CoreTutorialTrigger>>();
}

}  // namespace unstack
