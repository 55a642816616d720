#pragma once

namespace unstack::engine {
class DiContainer;
}

namespace unstack {

// Fills the project scope: the signals every scene shares and the services that live for the run.
// The platform binds the engine (engine::Engine) and the player's store (engine::KeyValueStore)
// in the same scope first; the configuration comes from MetaInstaller.
class BootstrapInstaller {
public:
    static void InstallBindings(engine::DiContainer& container);
    // The engine reports that the application gained or lost focus: every change is told on the
    // project bus, repeated values included.
    static void OnApplicationFocus(engine::DiContainer& container, bool hasFocus);
    // Binds the attribution service to start with the scope. InstallBindings leaves it out, so the
    // game starts no attribution; a build that wants it runs this before the scope starts.
    static void InstallAttribution(engine::DiContainer& container);

private:
    static void InstallTexts(engine::DiContainer& container);
    static void InstallGameDataModel(engine::DiContainer& container);
    static void InstallAds(engine::DiContainer& container);
    static void InstallSoundService(engine::DiContainer& container);
    static void InstallHapticService(engine::DiContainer& container);
    static void InstallMotionService(engine::DiContainer& container);
    static void InstallNotifications(engine::DiContainer& container);
    static void InstallPushMessaging(engine::DiContainer& container);
    static void InstallAppMetrics(engine::DiContainer& container);
    static void InstallTutorial(engine::DiContainer& container);
};

}  // namespace unstack
