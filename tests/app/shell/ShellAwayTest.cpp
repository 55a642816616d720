// The player going away from the window and closing it, as the desktop window reports them to the
// shell: a timed level, the reminders in the player's data folder, the analytics queue beside them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/GameShell.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/Analytics.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameMeta.h"
#include "game/hud/TopBar.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/analytics/EmbeddedAnalytics.h"
#include "platform/notifications/StoredLocalNotifications.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;

// A returning player on level 11, a timed level, who has turned the shape once so that its
// countdown runs, with a data folder of their own.
class ShellAway : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("unstack-shell-away-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        GameShell::Options options;
        options.contentDir = UNSTACK_CONTENT_DIR;
        options.fontFile = UNSTACK_FONT_FILE;
        options.dataDir = dir_;
        options.devices = false;
        options.randomSeed = 7;
        options.level = 11;
        options.ads = platform::AdsSimulatorSettings::Quiet();
        options.configure = [](GameMeta& meta) { meta.TimedLevels = true; };
        std::string error;
        shell_ = GameShell::Create(options, error);
        ASSERT_NE(shell_, nullptr) << error;
        ASSERT_TRUE(shell_->App().InGameScene());
        bar_ = shell_->App().GameScene().FindComponent<TopBar>(false);
        ASSERT_NE(bar_, nullptr);
        ASSERT_FALSE(bar_->IsCounting()) << "the countdown waits for the first move";
        // A drag down the background at the screen's left edge (540 x 960 by default).
        shell_->PointerDown(0, {20.0f, 400.0f});
        for (int i = 1; i <= 10; ++i) {
            shell_->PointerMove(0, {20.0f, 400.0f + 6.0f * static_cast<float>(i)});
            shell_->Frame(1.0f / 60.0f);
        }
        shell_->PointerUp(0, {20.0f, 460.0f});
        ASSERT_TRUE(bar_->IsCounting()) << "level 11 is timed from the first turn";
        reminderTimes_ = shell_->App().Project().Resolve<GameMeta>().NotificationsTime.size();
        ASSERT_GT(reminderTimes_, 0u);
    }
    void TearDown() override {
        shell_.reset();
        fs::remove_all(dir_);
    }

    // Real time as the window's frames pass it: a tenth of a second at most each.
    void Play(float seconds) {
        for (float left = seconds; left > 0.0f; left -= 0.1f) shell_->Frame(left < 0.1f ? left : 0.1f);
    }
    std::size_t Reminders() const {
        const auto contents =
            platform::StoredLocalNotifications::Read(platform::StoredLocalNotifications::FileIn(dir_));
        EXPECT_EQ(contents.error, "");
        return contents.Notifications.size();
    }
    // An event the game leaves queued (it sends only a level's start and end at once).
    void QueueEvent(const char* name) {
        shell_->App().Project().Resolve<engine::IAnalytics>().ReportEvent(name, {});
    }
    // The send runs on the analytics' worker: the file is waited for, up to a generous bound
    // that is no timing check.
    bool Delivered(const std::string& name) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            std::ifstream in(dir_ / platform::EmbeddedAnalytics::kDeliveryFileName);
            for (std::string line; std::getline(in, line);) {
                const auto event = nlohmann::json::parse(line, nullptr, false);
                if (event.is_object() && event.value("name", "") == name) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    fs::path dir_;
    std::unique_ptr<GameShell> shell_;
    TopBar* bar_ = nullptr;
    std::size_t reminderTimes_ = 0;
};

using Report = std::function<void(GameShell&)>;
const Report kFocusLost = [](GameShell& s) { s.SetFocus(false); };
const Report kFocusBack = [](GameShell& s) { s.SetFocus(true); };
const Report kMinimised = [](GameShell& s) { s.SetMinimised(true); };
const Report kRestored = [](GameShell& s) { s.SetMinimised(false); };

struct Absence {
    const char* name;
    std::vector<Report> leave;
    std::vector<Report> come;
};

// Each way a desktop window reports an absence: GLFW may send the focus with a minimise, before
// or after it, or not at all.
const std::vector<Absence>& Absences() {
    static const std::vector<Absence> absences = {
        {"focus lost", {kFocusLost}, {kFocusBack}},
        {"minimised", {kMinimised}, {kRestored}},
        {"minimised, then the focus going", {kMinimised, kFocusLost}, {kRestored, kFocusBack}},
        {"focus lost, then minimised", {kFocusLost, kMinimised}, {kFocusBack, kRestored}},
        {"minimised again while away",
         {kFocusLost, kMinimised, kRestored, kMinimised},
         {kRestored, kFocusBack}},
    };
    return absences;
}

TEST_F(ShellAway, TheCountdownStandsStillWhileThePlayerIsAwayAndTheyLeaveOnce) {
    for (const Absence& absence : Absences()) {
        SCOPED_TRACE(absence.name);
        Play(2.0f);
        const int ticked = bar_->AllTime();
        QueueEvent(absence.name);
        for (const Report& report : absence.leave) report(*shell_);
        // Going away: the reminders are set once, and what analytics had queued is sent.
        EXPECT_EQ(Reminders(), reminderTimes_);
        EXPECT_TRUE(Delivered(absence.name));
        Play(120.0f);
        EXPECT_EQ(bar_->AllTime(), ticked);
        EXPECT_TRUE(bar_->IsCounting()) << "the level was lost while the player was away";
        for (const Report& report : absence.come) report(*shell_);
        EXPECT_EQ(Reminders(), 0u);
        Play(3.05f);
        EXPECT_EQ(bar_->AllTime(), ticked + 3);
    }
}

// A window whose frames come slowly (a busy phone, WebGL drawn in software) still counts the
// level's time on the wall clock's pace; only a stall longer than a frame should be is cut short.
TEST_F(ShellAway, SlowFramesKeepTheCountdownOnTheWallClocksPace) {
    EXPECT_FLOAT_EQ(GameShell::FrameSeconds(10.0, 10.4), 0.4f);
    EXPECT_FLOAT_EQ(GameShell::FrameSeconds(10.0, 13600.0), static_cast<float>(GameShell::kLongestFrame));
    EXPECT_FLOAT_EQ(GameShell::FrameSeconds(10.0, 9.0), 0.0f) << "a clock that ran back";

    const int before = bar_->AllTime();
    double wall = 100.0;
    for (int i = 0; i < 20; ++i) {
        const double previous = wall;
        wall += 0.4;  // two and a half frames a second
        shell_->Frame(GameShell::FrameSeconds(previous, wall));
    }
    EXPECT_EQ(bar_->AllTime() - before, 8);
}

TEST_F(ShellAway, ClosingTheWindowGoesAwayOnceBeforeTheGameEnds) {
    Play(1.0f);
    QueueEvent("closing");
    shell_->Close();
    EXPECT_EQ(Reminders(), reminderTimes_);
    EXPECT_TRUE(Delivered("closing"));
    // The window's last focus reports, as it goes, reach nothing: the reminders stay set.
    shell_->SetFocus(false);
    shell_->SetFocus(true);
    shell_->Close();
    EXPECT_EQ(Reminders(), reminderTimes_);
    shell_.reset();
    EXPECT_EQ(Reminders(), reminderTimes_);
}

TEST_F(ShellAway, ClosingAnUnfocusedWindowDoesNotGoAwayAgain) {
    for (const Report& leave : {kFocusLost, kMinimised}) {
        leave(*shell_);
        ASSERT_EQ(Reminders(), reminderTimes_);
    }
    shell_->Close();
    EXPECT_EQ(Reminders(), reminderTimes_);
}

}  // namespace
}  // namespace unstack::testing
