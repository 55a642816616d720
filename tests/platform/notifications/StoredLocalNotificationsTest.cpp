/*
 * Drives the stored notification list through a real file in a temporary folder and checks what a
 * later reader finds there. RegisterChannel, SendNotification and CancelAllNotifications change
 * the list and write it out, while Initialize loads it, so a second object on the same folder
 * plays the part of a restarted game. Damaged, oversized or linked files are put in place by hand
 * before an object or a direct Read meets them. Each log capture is opened just before the step
 * whose lines are counted, so its position matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "platform/notifications/StoredLocalNotifications.h"

namespace unstack::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The parts are not checked: a day past the month's end rolls over, so 30 February 2026 would
// silently become 2 March. Pass real dates only.
engine::LocalTime At(int y, unsigned m, unsigned d, int hour, int minute) {
    return local_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute);
}

// The three texts all differ, so a field stored or read under another's key shows up in the
// comparison after a restart.
engine::NotificationChannel Channel() {
    engine::NotificationChannel c;
    c.Id = "default_chanel";
    c.Name = "Default Channel";
    c.Description = "Generic notifications";
    c.Importance = engine::NotificationImportance::High;
    c.Visibility = engine::LockScreenVisibility::Private;
    return c;
}

// The braces fill the result by position: title, text, small icon, large icon, fire time. The
// icons differ so that swapping them is noticed.
engine::LocalNotification Reminder(const std::string& title, engine::LocalTime fire) {
    return {title, title + ": come back", "icon_0", "icon_1", fire};
}

class StoredNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folder.
        dir_ = fs::temp_directory_path() / ("unstack-notifications-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left if it died before
        // TearDown; a folder that doesn't exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(StoredNotifications, TheChannelAndTheScheduleSurviveARestartUntilCancelled) {
    {
        // The inner scope ends this object before the next one is made, so the file is all that
        // links them.
        StoredLocalNotifications first(dir_);
        first.Initialize();
        first.RegisterChannel(Channel());
        first.SendNotification(Reminder("Tuesday", At(2026, 12, 22, 19, 0)), "default_chanel");
        first.SendNotification(Reminder("Thursday", At(2026, 12, 24, 12, 30)), "default_chanel");
    }
    StoredLocalNotifications second(dir_);
    EXPECT_TRUE(second.Notifications().empty());  // nothing is read before Initialize
    second.Initialize();
    ASSERT_EQ(second.Channels().size(), 1u);
    const auto& channel = second.Channels()[0];
    EXPECT_EQ(channel.Id, "default_chanel");
    EXPECT_EQ(channel.Name, "Default Channel");
    EXPECT_EQ(channel.Description, "Generic notifications");
    EXPECT_EQ(channel.Importance, engine::NotificationImportance::High);
    ASSERT_EQ(second.Notifications().size(), 2u);
    // Notifications keep the order they were sent in, so the second one sent is at index 1.
    const auto& thursday = second.Notifications()[1];
    EXPECT_EQ(thursday.ChannelId, "default_chanel");
    EXPECT_EQ(thursday.Notification.Title, "Thursday");
    EXPECT_EQ(thursday.Notification.Text, "Thursday: come back");
    EXPECT_EQ(thursday.Notification.SmallIcon, "icon_0");
    EXPECT_EQ(thursday.Notification.LargeIcon, "icon_1");
    EXPECT_EQ(thursday.Notification.FireTime, At(2026, 12, 24, 12, 30));

    // Registering the channel again replaces it rather than adding a second one.
    second.RegisterChannel(Channel());
    // Cancelling empties the schedule but keeps the channels. The change must be on disk when the
    // call returns, because `second` is still alive when `third` reads the file.
    second.CancelAllNotifications();
    StoredLocalNotifications third(dir_);
    third.Initialize();
    EXPECT_EQ(third.Channels().size(), 1u);
    EXPECT_TRUE(third.Notifications().empty());
    // Only the list itself is left in the folder: the temporary file was renamed over it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ::testing::ElementsAre("notifications.json"));
}

TEST_F(StoredNotifications, ADamagedFileIsReportedAndReplacedByTheNextSchedule) {
    // Three kinds of damage: JSON cut short, valid JSON that is not an object, and a well-formed
    // entry whose date, 30 February, doesn't exist.
    for (const char* damaged : {"{\"channels\": [", "[]",
                                "{\"channels\": [], \"notifications\": [{\"channel\": "
                                "\"c\", \"title\": \"t\", \"text\": \"x\", \"fireTime\": "
                                "\"2026-02-30T19:00:00\"}]}"}) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before
        // Read. Opening it also truncates the good list left by the previous round.
        std::ofstream(StoredLocalNotifications::FileIn(dir_)) << damaged;
        EXPECT_FALSE(StoredLocalNotifications::Read(StoredLocalNotifications::FileIn(dir_)).error.empty())
            << damaged;
        engine::LogCapture log;
        StoredLocalNotifications notifications(dir_);
        notifications.Initialize();
        EXPECT_TRUE(notifications.Notifications().empty());
        ASSERT_EQ(log.Lines().size(), 1u) << damaged;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        // Channel "c" was never registered here, and the notification is stored all the same.
        notifications.SendNotification(Reminder("Fresh", At(2027, 1, 1, 9, 0)), "c");
        const auto reread = StoredLocalNotifications::Read(StoredLocalNotifications::FileIn(dir_));
        EXPECT_TRUE(reread.error.empty()) << reread.error;
        EXPECT_EQ(reread.Notifications.size(), 1u);
    }
}

// Each refusal is one line that names the file and says why, in the game's words.
TEST_F(StoredNotifications, AnOversizedOrMalformedListIsRefusedInOneLineThatSaysWhy) {
    const fs::path file = StoredLocalNotifications::FileIn(dir_);
    // The list itself is 37 bytes of valid JSON and trailing spaces keep it valid, so the file is
    // 37 bytes over the limit and its size is the only ground for refusal.
    const std::string big = "{\"channels\": [], \"notifications\": []}" +
                            std::string(StoredLocalNotifications::kMaxFileBytes, ' ');
    // `why` is a part of the expected message, not the whole. Messages count entries from 1, so
    // the first channel is "channel 1".
    struct Case {
        std::string text;
        std::string why;
    } cases[] = {
        {big, "the file is " + std::to_string(big.size()) + " bytes, more than the 65536"},
        {"{\"channels\": [", "not valid JSON"},
        {"[]", "not a JSON object"},
        {R"({"channels": []})", "the list has no \"notifications\""},
        {R"({"channels": [{"id": 7}], "notifications": []})", "channel 1: \"id\" is not text"},
        {R"({"channels": [], "notifications": [{"channel": "c", "title": "t", "text": "x"}]})",
         "notification 1 has no \"fireTime\""},
        {R"({"channels": [{"id": "c", "importance": "high"}], "notifications": []})",
         "channel 1: \"importance\" is not a whole number"},
    };
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << c.text;
        const auto read = StoredLocalNotifications::Read(file);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with the file's path.
        EXPECT_EQ(read.error.rfind(file.string() + ": ", 0), 0u) << read.error;
        EXPECT_THAT(read.error, ::testing::HasSubstr(c.why));
        // The JSON library puts this marker in its own exception texts; finding it would mean such
        // a text was passed on unchanged.
        EXPECT_EQ(read.error.find("json.exception"), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
        EXPECT_TRUE(read.Notifications.empty());
    }
}

TEST_F(StoredNotifications, ALinkInThePlaceOfTheListIsSetAsideAndNeitherReadNorWritten) {
    const fs::path target = dir_ / "someone-elses.json";
    // A valid list, so the refusal below can come only from the link and not from the content.
    const std::string theirs = R"({"channels": [], "notifications": []})";
    std::ofstream(target) << theirs;
    const fs::path file = StoredLocalNotifications::FileIn(dir_);
    fs::create_symlink(target, file);
    EXPECT_THAT(StoredLocalNotifications::Read(file).error, ::testing::HasSubstr("symbolic link"));

    engine::LogCapture log;
    StoredLocalNotifications notifications(dir_);
    notifications.Initialize();
    notifications.SendNotification(Reminder("Soon", At(2026, 12, 22, 19, 0)), "default_chanel");
    // One line covers both calls: once the link is moved away, the write that follows has nothing
    // more to report.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].text,
                ::testing::HasSubstr("Data file \"" + file.string() + "\" was a symbolic link (to \"" +
                                     target.string() + "\")"));
    // is_symlink looks at the entry itself, so this shows the link was renamed, not followed or
    // copied.
    EXPECT_TRUE(fs::is_symlink(dir_ / "notifications.json.link-1"));
    EXPECT_FALSE(fs::is_symlink(file));
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), theirs);
    EXPECT_EQ(StoredLocalNotifications::Read(file).Notifications.size(), 1u);
}

TEST_F(StoredNotifications, WithoutADataFolderNothingIsWritten) {
    StoredLocalNotifications memory;
    memory.Initialize();
    memory.RegisterChannel(Channel());
    memory.SendNotification(Reminder("Soon", At(2026, 12, 22, 19, 0)), "default_chanel");
    EXPECT_EQ(memory.Notifications().size(), 1u);
    EXPECT_TRUE(memory.File().empty());
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(StoredNotifications, AFolderThatCannotBeWrittenIsAWarningAndTheScheduleStaysInMemory) {
    // "gone" is never created, which is what makes the write fail.
    StoredLocalNotifications notifications(dir_ / "gone");
    notifications.Initialize();
    // Opened after Initialize, so the one line counted below belongs to the failed write.
    engine::LogCapture log;
    notifications.SendNotification(Reminder("Soon", At(2026, 12, 22, 19, 0)), "default_chanel");
    EXPECT_EQ(notifications.Notifications().size(), 1u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

TEST(StoredNotificationTimes, ReadBackWhatIsWrittenAndRefuseOtherText) {
    // Includes a leap day just after midnight and the last minute of a day.
    for (const auto time : {At(2026, 12, 24, 19, 0), At(2028, 2, 29, 0, 5), At(1999, 1, 1, 23, 59)}) {
        engine::LocalTime back{};
        ASSERT_TRUE(StoredLocalNotifications::ParseTime(StoredLocalNotifications::FormatTime(time), back));
        EXPECT_EQ(back, time) << StoredLocalNotifications::FormatTime(time);
    }
    EXPECT_EQ(StoredLocalNotifications::FormatTime(At(2026, 1, 2, 3, 4)), "2026-01-02T03:04:00");
    engine::LocalTime unused{};
    // Text that is nearly right is refused too: hour 24, 29 February in 2027, which is no leap
    // year, month 13, and a trailing Z, since these times are local and carry no zone.
    for (const char* bad : {"", "2026-12-24", "2026-12-24T24:00:00", "2027-02-29T10:00:00",
                            "2026-12-24T19:00:00Z", "2026-13-01T10:00:00"}) {
        EXPECT_FALSE(StoredLocalNotifications::ParseTime(bad, unused)) << bad;
    }
}

}  // namespace
}  // namespace unstack::platform
