#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sdk/Notifications.h"
#include "engine/time/WallClock.h"
#include "game/data/GameMeta.h"
#include "platform/notifications/StoredLocalNotifications.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;

// What the game asked of the device's notifications, with the device's own effect: cancelling
// empties the scheduled list.
struct FakeNotifications final : engine::ILocalNotifications {
    // Owns the channel name as a string, because SendNotification receives only a view that need
    // not outlive the call.
    struct Sent {
        engine::LocalNotification notification;
        std::string channel;
    };
    int initialized = 0;
    int cancels = 0;
    // Not emptied by cancelling, so its size counts the registrations over the whole test.
    std::vector<engine::NotificationChannel> channels;
    std::vector<Sent> scheduled;

    void Initialize() override { ++initialized; }
    void RegisterChannel(const engine::NotificationChannel& channel) override { channels.push_back(channel); }
    void SendNotification(const engine::LocalNotification& n, std::string_view channel) override {
        scheduled.push_back({n, std::string(channel)});
    }
    void CancelAllNotifications() override {
        ++cancels;
        scheduled.clear();
    }
};

// Time stands still until a test moves it, which makes the expected fire times exact.
struct FixedClock final : engine::IWallClock {
    engine::LocalTime now{};
    engine::LocalTime Now() const override { return now; }
};

// Builds a local calendar time with no time zone, so the results do not depend on the machine's
// zone or on daylight saving.
engine::LocalTime At(int y, unsigned m, unsigned d, int hour, int minute, int second = 0) {
    return local_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute) + seconds(second);
}

// day counts from the day of scheduling: {1, 19, 0} set on 21 December means 22 December at 19:00,
// before any shift.
struct Reminder {
    int day, hours, minutes;
};

struct Notifications : ::testing::Test {
    FakeNotifications device;
    FixedClock clock;
    std::unique_ptr<GameHarness> game;

    void Boot(std::vector<Reminder> times, std::vector<std::string> titles,
              std::vector<std::string> systemLanguages = {}) {
        GameHarness::Options options;
        options.systemLanguages = std::move(systemLanguages);
        options.configure = [times, titles](GameMeta& meta) {
            meta.NotificationsTime.clear();
            for (const Reminder& r : times) {
                meta.NotificationsTime.push_back(std::make_shared<NotificationTimeSettings>(
                    NotificationTimeSettings{r.day, r.hours, r.minutes}));
            }
            meta.NotificationsText.clear();
            for (const std::string& title : titles) {
                meta.NotificationsText.push_back(std::make_shared<NotificationTextSettings>(
                    NotificationTextSettings{title, title + " text"}));
            }
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::ILocalNotifications>(device);
            project.BindInstance<engine::IWallClock>(clock);
        };
        game = std::make_unique<GameHarness>(options);
    }
    std::vector<engine::LocalTime> FireTimes() const {
        std::vector<engine::LocalTime> times;
        for (const auto& s : device.scheduled) times.push_back(s.notification.FireTime);
        return times;
    }
};

// The configured titles and texts are keys of the text table: a reminder reads in the language
// the player last played in, its channel too; a title the table lacks goes out as written.
TEST_F(Notifications, RemindersAreWrittenInThePlayersLanguage) {
    Boot({{1, 19, 0}, {2, 19, 0}}, {"notification.1", "Plain words"}, {"zh_CN.UTF-8"});
    game->Meta().NotificationsText[0]->Title = "notification.1.title";
    game->Meta().NotificationsText[0]->Text = "notification.1.text";
    clock.now = At(2026, 12, 21, 10, 0);
    game->SetFocus(false);

    std::set<std::string> sent;
    for (const auto& s : device.scheduled) sent.insert(s.notification.Title + " | " + s.notification.Text);
    EXPECT_THAT(sent, ::testing::UnorderedElementsAre("你的方块想你了！ | 新的方块堆在等你，回来清掉它吧！",
                                                      "Plain words | Plain words text"));
    ASSERT_EQ(device.channels.size(), 1u);
    EXPECT_EQ(device.channels[0].Name, "默认频道");
    EXPECT_EQ(device.channels[0].Id, "default_chanel");
}

TEST_F(Notifications, LosingFocusSchedulesOnTheChannelAndRegainingItCancelsEverything) {
    Boot({{1, 19, 0}, {3, 12, 30}}, {"A", "B"});
    EXPECT_EQ(device.initialized, 1);
    EXPECT_TRUE(device.scheduled.empty());
    // Monday 10:00: the worked example of the reminder times.
    clock.now = At(2026, 12, 21, 10, 0);
    game->SetFocus(false);
    EXPECT_THAT(FireTimes(), ElementsAre(At(2026, 12, 22, 19, 0), At(2026, 12, 24, 12, 30)));

    ASSERT_EQ(device.channels.size(), 1u);
    const engine::NotificationChannel& channel = device.channels[0];
    EXPECT_EQ(channel.Id, "default_chanel");
    EXPECT_EQ(channel.Name, "Default Channel");
    EXPECT_EQ(channel.Description, "Generic notifications");
    EXPECT_EQ(channel.Importance, engine::NotificationImportance::High);
    EXPECT_FALSE(channel.CanBypassDnd || channel.CanShowBadge || channel.EnableLights ||
                 channel.EnableVibration);
    EXPECT_TRUE(channel.VibrationPattern.empty());
    EXPECT_EQ(channel.Visibility, engine::LockScreenVisibility::Private);
    for (const auto& s : device.scheduled) {
        EXPECT_EQ(s.channel, "default_chanel");
        EXPECT_EQ(s.notification.SmallIcon, "icon_0");
        EXPECT_EQ(s.notification.LargeIcon, "icon_1");
        EXPECT_EQ(s.notification.Text, s.notification.Title + " text");
    }

    // Back a minute later: nothing stays scheduled; the game plays on.
    clock.now += minutes(1);
    game->SetFocus(true);
    EXPECT_EQ(device.cancels, 2);  // the schedule cleared the way, and the return cancelled it
    EXPECT_TRUE(device.scheduled.empty());
    EXPECT_NE(game->FreeCube(), nullptr);

    // Every loss registers the channel again before scheduling.
    game->SetFocus(false);
    EXPECT_EQ(device.channels.size(), 2u);
    EXPECT_EQ(device.scheduled.size(), 2u);
}

// The first reminder decides for all: closer than two hours (or past), every reminder moves a day.
TEST_F(Notifications, AFirstReminderUnderTwoHoursAwayMovesEveryReminderADayLater) {
    Boot({{0, 19, 0}, {2, 19, 0}}, {"A", "B"});
    struct Case {
        const char* name;
        engine::LocalTime now;
        std::vector<engine::LocalTime> fires;
    };
    // The limit is inclusive: at 17:00 the 19:00 reminder stays today, one second later both
    // reminders move. In the leap year case 19:00 on 28 February has passed, so the first goes to
    // the 29th, and the second from 1 to 2 March.
    for (const Case& c : {
             Case{"exactly two hours",
                  At(2026, 12, 21, 17, 0),
                  {At(2026, 12, 21, 19, 0), At(2026, 12, 23, 19, 0)}},
             Case{"1 h 59 min", At(2026, 12, 21, 17, 1), {At(2026, 12, 22, 19, 0), At(2026, 12, 24, 19, 0)}},
             Case{"one second short",
                  At(2026, 12, 21, 17, 0, 1),
                  {At(2026, 12, 22, 19, 0), At(2026, 12, 24, 19, 0)}},
             Case{"one hour", At(2026, 12, 21, 18, 0), {At(2026, 12, 22, 19, 0), At(2026, 12, 24, 19, 0)}},
             Case{"already past",
                  At(2026, 12, 21, 21, 30),
                  {At(2026, 12, 22, 19, 0), At(2026, 12, 24, 19, 0)}},
             Case{"over the year's end",
                  At(2026, 12, 31, 18, 0),
                  {At(2027, 1, 1, 19, 0), At(2027, 1, 3, 19, 0)}},
             Case{"leap day", At(2028, 2, 28, 20, 0), {At(2028, 2, 29, 19, 0), At(2028, 3, 2, 19, 0)}},
         }) {
        clock.now = c.now;
        game->SetFocus(false);
        EXPECT_EQ(FireTimes(), c.fires) << c.name;
        // Cancels this case's reminders, which would otherwise be counted in the next one.
        game->SetFocus(true);
    }
}

// The device's calendar set under the game: back across midnight or by days, forward by days or
// years, between two leaves or while one is being scheduled (a time sync). Every schedule is
// made from one reading: ahead of it, by no more than the reminder's own days.
TEST(NotificationsUnderAMovingCalendar, EveryScheduleIsAheadOfTheCalendarItWasMadeBy) {
    // Each reading returns the next time of the list; the last one stays.
    struct SteppingClock final : engine::IWallClock {
        // Mutable because Now is const in the interface yet uses up a reading. The list must hold
        // at least one entry whenever Now is called, as front() needs an element.
        mutable std::vector<engine::LocalTime> readings;
        engine::LocalTime Now() const override {
            const engine::LocalTime now = readings.front();
            if (readings.size() > 1) readings.erase(readings.begin());
            return now;
        }
    };
    FakeNotifications device;
    SteppingClock clock;
    GameHarness::Options options;
    options.configure = [](GameMeta& meta) {
        meta.NotificationsTime = {
            std::make_shared<NotificationTimeSettings>(NotificationTimeSettings{0, 19, 0}),
            std::make_shared<NotificationTimeSettings>(NotificationTimeSettings{2, 9, 0})};
    };
    options.installProject = [&](engine::DiContainer& project) {
        project.BindInstance<engine::ILocalNotifications>(device);
        project.BindInstance<engine::IWallClock>(clock);
    };
    GameHarness game(options);
    struct Case {
        const char* name;
        std::vector<engine::LocalTime> readings;
        std::vector<engine::LocalTime> fires;
    };
    for (const Case& c : {
             // The first two cases differ in which side of midnight is read first, yet give the
             // same result. Read at 00:00:01 on the 22nd, 19:00 is still to come that day. Read at
             // 23:59:59 on the 21st, 19:00 has passed, so both reminders move a day: to the 22nd,
             // and from the 23rd to the 24th. Mixing the two readings could put a reminder a day
             // off.
             Case{"set back two seconds over midnight while scheduling",
                  {At(2026, 12, 22, 0, 0, 1), At(2026, 12, 21, 23, 59, 59)},
                  {At(2026, 12, 22, 19, 0), At(2026, 12, 24, 9, 0)}},
             Case{"midnight passing while scheduling",
                  {At(2026, 12, 21, 23, 59, 59), At(2026, 12, 22, 0, 0, 0)},
                  {At(2026, 12, 22, 19, 0), At(2026, 12, 24, 9, 0)}},
             Case{"then set back three days",
                  {At(2026, 12, 18, 23, 0)},
                  {At(2026, 12, 19, 19, 0), At(2026, 12, 21, 9, 0)}},
             Case{"then back an hour",
                  {At(2026, 12, 18, 22, 0)},
                  {At(2026, 12, 19, 19, 0), At(2026, 12, 21, 9, 0)}},
             Case{"then forward ten days",
                  {At(2026, 12, 28, 10, 0)},
                  {At(2026, 12, 28, 19, 0), At(2026, 12, 30, 9, 0)}},
             Case{"then forward six years",
                  {At(2032, 12, 28, 10, 0)},
                  {At(2032, 12, 28, 19, 0), At(2032, 12, 30, 9, 0)}},
         }) {
        clock.readings = c.readings;
        // The first reading is the one the whole schedule must be based on, whatever the clock
        // says later.
        const engine::LocalTime madeBy = c.readings.front();
        game.SetFocus(false);
        std::vector<engine::LocalTime> fires;
        for (const auto& s : device.scheduled) {
            fires.push_back(s.notification.FireTime);
            EXPECT_GT(s.notification.FireTime, madeBy) << c.name;
            // Four days cover the longest wait: two days for the later reminder, one for the
            // shift, and less than one for the hour of the day.
            EXPECT_LE(s.notification.FireTime, madeBy + days(4)) << c.name;
        }
        EXPECT_EQ(fires, c.fires) << c.name;
        game.SetFocus(true);
    }
}

// Reminder times need not come in order: one listed later for an hour already gone today would
// show the moment the player leaves.
TEST_F(Notifications, AReminderForAnHourAlreadyGoneTodayGoesToTomorrow) {
    // The first reminder is three days off, so the shift of all reminders does not apply. At 10:00
    // the 8:00 one is past and moves alone to the 22nd, while 23:00 stays today. The results come
    // in the configured order, not by time.
    Boot({{3, 19, 0}, {0, 8, 0}, {0, 23, 0}}, {"A", "B", "C"});
    clock.now = At(2026, 12, 21, 10, 0);
    game->SetFocus(false);
    EXPECT_THAT(FireTimes(),
                ElementsAre(At(2026, 12, 24, 19, 0), At(2026, 12, 22, 8, 0), At(2026, 12, 21, 23, 0)));
}

TEST_F(Notifications, EachTextIsUsedOnceInARandomOrderAndTheConfigurationKeepsThemAll) {
    // Two reminders at the same moment still get different texts.
    Boot({{1, 19, 0}, {1, 19, 0}, {4, 9, 15}}, {"A", "B", "C"});
    clock.now = At(2026, 12, 21, 10, 0);
    // Collects whole orders, so its size is the number of different orders seen.
    std::set<std::vector<std::string>> orders;
    for (int run = 0; run < 30; ++run) {
        game->SetFocus(false);
        std::vector<std::string> titles;
        for (const auto& s : device.scheduled) titles.push_back(s.notification.Title);
        ASSERT_EQ(titles.size(), 3u);
        // With the size already known to be 3, an equal set means that no text was used twice.
        EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()),
                  (std::set<std::string>{"A", "B", "C"}));
        orders.insert(titles);
        game->SetFocus(true);
    }
    // Thirty draws of one order out of six would be a broken draw, not chance.
    EXPECT_GT(orders.size(), 1u);
    // The draw must not use up the configured list, or later losses of focus would run short of
    // texts.
    EXPECT_EQ(game->Meta().NotificationsText.size(), 3u);
}

// With the desktop's stored notifications: what one run schedules is still there for the next
// run, whose return then clears it.
TEST(NotificationsOnDisk, AScheduleLeftByOneRunIsClearedByTheNextRunsReturn) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("unstack-game-notifications-" + std::to_string(getpid()));
    // An earlier process with the same id may have left files behind, and the test needs to start
    // with none.
    fs::remove_all(dir);
    fs::create_directories(dir);
    FixedClock clock;
    clock.now = At(2026, 12, 21, 10, 0);
    // One run of the program. The game and then the device are destroyed on return, so only what
    // was written to the directory reaches the next call. Returns the number of configured
    // reminders.
    const auto run = [&](bool hasFocus) {
        platform::StoredLocalNotifications device(dir);
        GameHarness::Options options;
        options.installProject = [&](engine::DiContainer& project) {
            project.BindInstance<engine::ILocalNotifications>(device);
            project.BindInstance<engine::IWallClock>(clock);
        };
        GameHarness game(options);
        game.SetFocus(hasFocus);
        return game.Meta().NotificationsTime.size();
    };
    // This run ends without focus, as when the player leaves and the game is then closed.
    const std::size_t reminders = run(false);
    const auto left =
        platform::StoredLocalNotifications::Read(platform::StoredLocalNotifications::FileIn(dir));
    EXPECT_TRUE(left.error.empty()) << left.error;
    EXPECT_EQ(left.Notifications.size(), reminders);
    // Stops the test before entry 0 is read from an empty list.
    ASSERT_FALSE(left.Notifications.empty());
    EXPECT_EQ(left.Notifications[0].ChannelId, "default_chanel");
    EXPECT_GT(left.Notifications[0].Notification.FireTime, clock.now);

    // A new game that gains focus without having lost it in this run must still clear what the
    // earlier one stored.
    run(true);
    const auto after =
        platform::StoredLocalNotifications::Read(platform::StoredLocalNotifications::FileIn(dir));
    EXPECT_TRUE(after.Notifications.empty());
    // Cancelling removes the notifications but leaves the registered channel stored.
    EXPECT_EQ(after.Channels.size(), 1u);
    fs::remove_all(dir);
}

// A run that ends while the player is away leaves its reminders; the next run, leaving again
// before any return, schedules in their place rather than beside them.
TEST(NotificationsOnDisk, RunsThatEndWhileThePlayerIsAwayLeaveOneScheduleNotAPile) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("unstack-game-notifications-pile-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    FixedClock clock;
    clock.now = At(2026, 12, 21, 10, 0);
    std::size_t reminders = 0;
    for (int run = 0; run < 3; ++run) {
        platform::StoredLocalNotifications device(dir);
        GameHarness::Options options;
        options.installProject = [&](engine::DiContainer& project) {
            project.BindInstance<engine::ILocalNotifications>(device);
            project.BindInstance<engine::IWallClock>(clock);
        };
        GameHarness game(options);
        reminders = game.Meta().NotificationsTime.size();
        game.SetFocus(false);
        clock.now += hours(26);
    }
    const auto left =
        platform::StoredLocalNotifications::Read(platform::StoredLocalNotifications::FileIn(dir));
    EXPECT_TRUE(left.error.empty()) << left.error;
    ASSERT_GT(reminders, 0u);
    EXPECT_EQ(left.Notifications.size(), reminders);
    // The ones left are the last run's: all after its own leaving.
    for (const auto& s : left.Notifications) EXPECT_GT(s.Notification.FireTime, clock.now - hours(26));
    fs::remove_all(dir);
}

// With nothing bound for notifications the game must still start and take focus changes. The
// absence is logged once, at the start.
TEST(NotificationsWithoutDevice, FocusChangesDoNothingAndStartUpSaysSo) {
    GameHarness game;
    EXPECT_EQ(game.Log().Count("No local notifications: the game sets no reminders"), 1);
    game.SetFocus(false);
    game.SetFocus(true);
    EXPECT_NE(game.FreeCube(), nullptr);
}

}  // namespace
}  // namespace unstack::testing
