/*
 * Runs the game in a harness against fake or embedded push and attribution SDKs and checks what
 * start-up asks of them and what it logs. Each fake writes its calls into a list, so one
 * comparison covers both which calls came and in what order. SDKs reach the project container
 * through the harness options, which have to be filled in before the harness is built. The push
 * tests then answer the pending check or call the stored handlers by hand, while the last
 * attribution test starts a bare container with no game around it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Push.h"
#include "game/boot/BootstrapInstaller.h"
#include "game/data/AppSettings.h"
#include "game/data/GamePrefs.h"
#include "game/services/AttributionService.h"
#include "game/services/PushMessagingService.h"
#include "platform/push/EmbeddedPushMessaging.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tests compare this count with 1 or 0, so an unexpected error from elsewhere in the game fails
// them too, not just a repeated push line.
int ErrorLines(const engine::LogCapture& log) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.level == engine::LogLevel::Error ? 1 : 0;
    return count;
}

// A push SDK driven by the test: it answers the check when told, and delivers tokens and messages.
struct FakePush final : engine::IPushMessaging {
    // Shared by the methods below, so it also shows the order between different kinds of call.
    std::vector<std::string> calls;
    std::vector<TokenHandler> tokens;
    std::vector<MessageHandler> messages;
    // Holds the continuation of the latest check until Answer runs it; a second check before that
    // would replace the first.
    StatusHandler pending;

    void SubscribeTokenReceived(TokenHandler h) override {
        calls.push_back("subscribe token");
        tokens.push_back(std::move(h));
    }
    void SubscribeMessageReceived(MessageHandler h) override {
        calls.push_back("subscribe message");
        messages.push_back(std::move(h));
    }
    void CheckServicesAsync(StatusHandler continuation) override {
        calls.push_back("check");
        pending = std::move(continuation);
    }
    void OpenDefaultApplication() override { calls.push_back("open application"); }
    void SetRegistrationAtStart(bool enabled) override {
        calls.push_back(enabled ? "registration on" : "registration off");
    }
    // Needs a check to have been made first. The handler is moved out before it is called, so
    // pending is already empty while it runs, and a new check made from inside it would keep its
    // own continuation.
    void Answer(engine::PushServiceStatus status) { std::exchange(pending, nullptr)(status); }
};

// Puts the arguments into the call text, so a single comparison proves the order of the calls and
// the values passed.
struct FakeAttribution final : engine::IAttribution {
    std::vector<std::string> calls;
    void Initialize(std::string_view key, std::string_view appId) override {
        calls.push_back("initialize " + std::string(key) + " " + std::string(appId));
    }
    void Start() override { calls.push_back("start"); }
};

// The options hold references to the fakes, not copies, so declare the fakes before the harness:
// locals are destroyed in reverse order and the fakes then outlive the game. With no attribution
// given, nothing is bound for it.
GameHarness::Options With(engine::IPushMessaging& push, FakeAttribution* attribution = nullptr) {
    GameHarness::Options options;
    options.installProject = [&push, attribution](engine::DiContainer& project) {
        project.BindInstance<engine::IPushMessaging>(push);
        if (attribution != nullptr) project.BindInstance<engine::IAttribution>(*attribution);
    };
    return options;
}

// The embedded SDK finds no push service here: start-up says so in one error line, from a later
// frame on the main thread, and the level plays to its win.
TEST(PushMessaging, NoPushServiceLogsOneErrorLineAndTheGamePlaysOn) {
    std::unique_ptr<GameHarness> game;
    // Stays empty until the install step below fills it while the harness is being built, so it
    // may be read only after that.
    std::unique_ptr<platform::EmbeddedPushMessaging> push;
    engine::Engine* engine = nullptr;
    GameHarness::Options options;
    // Past the first lesson, so nothing holds the taps.
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 3); };
    // The SDK needs the harness's engine, which exists only once the harness starts: made inside.
    options.installProject = [&](engine::DiContainer& project) {
        engine = &project.Resolve<engine::Engine>();
        push = std::make_unique<platform::EmbeddedPushMessaging>(engine->Tweens());
        project.BindInstance<engine::IPushMessaging>(*push);
    };
    game = std::make_unique<GameHarness>(options);
    const std::string line = "Could not resolve all push messaging dependencies: ServiceMissing";
    // The worker's answer waits for frames; real time passes so the worker can finish.
    for (int frame = 0; frame < 500 && game->Log().Count(line) == 0; ++frame) {
        // With 500 turns of at least 2 ms each, the worker gets a second or more of real time; the
        // loop ends as soon as the line is logged.
        game->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(game->Log().Contains(line, engine::LogLevel::Error));
    EXPECT_EQ(ErrorLines(game->Log()), 1);
    // Both stay off because these steps belong to the available answer alone.
    EXPECT_FALSE(push->ApplicationOpen());
    EXPECT_FALSE(push->RegistrationAtStart());

    // Running on gives a repeated report the chance to appear; the count must still be 1.
    game->Advance(1.0f);
    EXPECT_EQ(ErrorLines(game->Log()), 1);
    game->Solve();
    ASSERT_FALSE(game->levelFinishes.empty());
    EXPECT_EQ(game->levelFinishes.back().result, LevelResult::win);
    // Left to the end of the scope, push would be destroyed first, as it is declared after game.
    game.reset();  // the game goes before the SDK, as in the app
}

TEST(PushMessaging, StartUpSubscribesThenChecksAndAnAvailableServiceIsStarted) {
    FakePush push;
    GameHarness game(With(push));
    // The check comes last, so both handlers are in place before any answer can arrive. Nothing is
    // opened or registered while the answer is outstanding.
    EXPECT_THAT(push.calls, ElementsAre("subscribe token", "subscribe message", "check"));
    push.Answer(engine::PushServiceStatus::Available);
    EXPECT_THAT(push.calls, ElementsAre("subscribe token", "subscribe message", "check", "open application",
                                        "registration on"));
    EXPECT_TRUE(game.Log().Contains("Push messaging is initialised", engine::LogLevel::Info));
    EXPECT_EQ(ErrorLines(game.Log()), 0);
}

TEST(PushMessaging, EveryUnavailableStatusIsNamedInItsOneErrorLine) {
    for (const auto status :
         {engine::PushServiceStatus::ServiceMissing, engine::PushServiceStatus::ServiceDisabled,
          engine::PushServiceStatus::UpdateRequired, engine::PushServiceStatus::PermissionDenied,
          engine::PushServiceStatus::Unknown}) {
        // A fresh fake and a fresh game for each status keep the count of one error from adding up
        // over the loop.
        FakePush push;
        GameHarness game(With(push));
        push.Answer(status);
        const std::string name(engine::ToString(status));
        EXPECT_TRUE(game.Log().Contains("Could not resolve all push messaging dependencies: " + name,
                                        engine::LogLevel::Error))
            << name;
        EXPECT_EQ(ErrorLines(game.Log()), 1) << name;
        // The list still ends at the check: a refused service is neither opened nor registered.
        EXPECT_THAT(push.calls, ElementsAre("subscribe token", "subscribe message", "check")) << name;
    }
}

TEST(PushMessaging, ATokenIsAcknowledgedWithoutItsValueAndAMessageNamesItsSender) {
    FakePush push;
    GameHarness game(With(push));
    push.Answer(engine::PushServiceStatus::Available);
    // Drops the start-up lines, so the size check below counts only what the token handlers write.
    game.Log().Clear();
    const std::string secret = "dQw4w9WgXcQ:APA91bFake-registration-token-0042";
    for (const auto& handler : push.tokens) handler(push, engine::PushToken{secret});
    ASSERT_EQ(game.Log().Lines().size(), 1u);
    EXPECT_THAT(game.Log().Lines()[0].text, HasSubstr("registration token"));
    for (const auto& line : game.Log().Lines()) {
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        // Looks for the token's last four characters as well, since a shortened token in the log
        // would pass the search for the whole value.
        EXPECT_EQ(line.text.find("0042"), std::string::npos) << line.text;
    }

    game.Log().Clear();
    // The message also carries a data pair. The exact text expected below shows that only the
    // sender is logged.
    for (const auto& handler : push.messages) handler(push, engine::PushMessage{"sender-981", {{"k", "v"}}});
    ASSERT_EQ(game.Log().Lines().size(), 1u);
    EXPECT_EQ(game.Log().Lines()[0].text, "Received a new message from: sender-981");
    EXPECT_NE(game.FreeCube(), nullptr);
}

TEST(PushMessaging, AnAnswerAfterTheGameHasGoneIsDropped) {
    // Outlives the game in the inner scope, so it still holds the check's continuation and the
    // message handlers once their receiver is gone.
    FakePush push;
    { GameHarness game(With(push)); }
    // Opened after the game has ended, so it can hold only lines caused by the late calls. Those
    // calls must do nothing, as the objects they were made for no longer exist.
    engine::LogCapture log;
    push.Answer(engine::PushServiceStatus::ServiceMissing);
    for (const auto& handler : push.messages) handler(push, engine::PushMessage{"late", {}});
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Attribution, StartUpNeitherBindsNorStartsIt) {
    FakePush push;
    FakeAttribution attribution;
    // The SDK is bound here, so the empty call list is not due to a missing SDK: start-up itself
    // leaves attribution alone.
    GameHarness game(With(push, &attribution));
    game.Advance(0.5f);
    EXPECT_TRUE(attribution.calls.empty());
    EXPECT_EQ(game.Project().TryResolve<AttributionService>(), nullptr);
}

TEST(Attribution, ItsInstallStepStartsItWithTheKeyFromTheAppSettings) {
    FakeAttribution attribution;
    // A container without the harness lets the install step be tested alone, with just the
    // settings and the SDK it needs.
    engine::DiContainer project(nullptr, "project");
    project.BindSingle<AppSettings>([](engine::DiContainer&) {
        auto settings = std::make_unique<AppSettings>();
        settings->AttributionDevKey = "Hn4Tq8WzL2vKc6Rb9Yx3Ps";
        return settings;
    });
    project.BindInstance<engine::IAttribution>(attribution);
    BootstrapInstaller::InstallAttribution(project);
    // Installing only binds; the SDK is first called when the container starts.
    EXPECT_TRUE(attribution.calls.empty());
    project.Start();
    // Initialize has to come before start. The test sets the key but not the app id, so the second
    // argument is not taken from a value given here.
    EXPECT_THAT(attribution.calls, ElementsAre("initialize Hn4Tq8WzL2vKc6Rb9Yx3Ps appID", "start"));
}

}  // namespace
}  // namespace unstack::testing
