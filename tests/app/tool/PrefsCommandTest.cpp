// The store as the tool reads it, and the autoplay's journal of the game's writes to it: what the
// kill-and-restart check compares.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunTool.h"
#include "engine/core/Log.h"
#include "platform/storage/SqliteStore.h"

using ::testing::HasSubstr;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

namespace fs = std::filesystem;

// Compares what the tool's prefs command prints with stores made in three ways: written through
// SqliteStore and raw SQL, filled with garbage, and left behind by an autoplay run. Each test owns
// a Folder, which empties and recreates a temp path named by test and process id, then deletes it
// at the end of its scope, so no earlier run can leak in. The journal test folds the autoplay's
// journal into a map of last values and expects the prefs output for the same folder to give an
// equal map.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() /
               ("unstack-prefs-test-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// A newline at the end adds no empty entry: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps the bytes as they are for the comparison with the garbage store. A file that
// cannot be opened reads as empty, which the journal test then reports as a missing "ready".
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrefsCommand, PrintsTheStoredValuesInKeyOrderAndMarksAValueTheGameWouldNotRead) {
    Folder folder("values");
    const fs::path file = folder.path / "prefs.db";
    {
        const auto quiet = unstack::engine::Log::SetSink([](const unstack::engine::LogLine&) {});
        // The opened store goes out of scope with this block, before the raw connection and the
        // tool use the same file.
        auto opened = unstack::platform::SqliteStore::Open(file);
        ASSERT_TRUE(opened) << opened.error;
        opened.store->SetInt("coins", 250);
        opened.store->SetInt("bubble.level", -7);
        unstack::engine::Log::SetSink(quiet);
    }
    // Only a hand-edited file holds text where a number belongs.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SetInt takes a number, so the text has to go in through SQL. The row still counts as one of
    // the three values reported.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs(key, value) VALUES('bubble.hints', 'lots')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const ToolRun run = RunTool({"prefs", "--data-dir", folder.path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The writes came as coins, bubble.level, bubble.hints, so this order shows the sorting. A
    // value of the wrong kind is marked on its own line, while the store still counts as whole and
    // the exit code stays 0.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"store " + file.string() + ": whole, 3 values",
                                                        "bubble.hints lots (not an integer)",
                                                        "bubble.level -7", "coins 250"}));
}

TEST(PrefsCommand, SaysWhenThereIsNoStoreAndLeavesADamagedOneAsItFoundIt) {
    Folder folder("damaged");
    const ToolRun none = RunTool({"prefs", "--data-dir", folder.path.string()});
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_THAT(none.out, HasSubstr(": none"));
    EXPECT_FALSE(fs::exists(folder.path / "prefs.db"));  // looking made nothing

    const std::string garbage(8192, 'x');
    // The bytes lack the header of an SQLite file, so this is no database. The temporary stream
    // closes at the end of the statement, before the tool runs.
    std::ofstream(folder.path / "prefs.db", std::ios::binary) << garbage;
    const ToolRun damaged = RunTool({"prefs", "--data-dir", folder.path.string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_THAT(damaged.out, HasSubstr(": damaged ("));
    // Unlike the game, which sets a damaged store aside, the tool leaves it for a look.
    EXPECT_EQ(Contents(folder.path / "prefs.db"), garbage);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

// Every write of a run is in the journal, before and after it, and the store ends on the last
// value each key was given: the check after a kill relies on both.
TEST(AutoplayJournal, NotesEveryWriteAroundItAndTheStoreEndsOnTheLastOfEachKey) {
    Folder folder("journal");
    const fs::path journal = folder.path / "writes.journal";
    const ToolRun run = RunTool({"autoplay", "--levels", "2", "--data-dir", folder.path.string(), "--seed",
                                 "5", "--journal", journal.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    std::map<std::string, std::string> last;
    int writes = 0;
    int copies = 0;
    bool ready = false;
    bool wroteBeforeReady = false;
    // Key and value of the write in progress, set by its "write" line and cleared by its "done"
    // line. It is empty between writes, which is how the checks below tell that lines do not nest.
    std::string pending;
    for (const std::string& line : Lines(Contents(journal))) {
        if (line == "ready") {
            EXPECT_TRUE(pending.empty()) << "ready inside a write";
            EXPECT_FALSE(ready) << "ready twice";
            ready = true;
        } else if (line.rfind("write ", 0) == 0) {
            EXPECT_TRUE(pending.empty()) << "a write inside " << pending;
            pending = line.substr(6);
            ++writes;
            wroteBeforeReady = wroteBeforeReady || !ready;
        } else if (line == "copy") {
            // The store's copy of itself is asked for between writes, at each level stored.
            EXPECT_TRUE(pending.empty()) << "a copy inside " << pending;
            ++copies;
        } else if (line.rfind("done ", 0) == 0) {
            EXPECT_EQ(line.substr(5), pending);
            // Splits at the first space: "coins 250" gives the key "coins" and the value "250". A
            // later write of the same key replaces the earlier one.
            const auto space = pending.find(' ');
            last[pending.substr(0, space)] = pending.substr(space + 1);
            pending.clear();
        } else {
            ADD_FAILURE() << "unexpected journal line: " << line;
        }
    }
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(ready);
    EXPECT_TRUE(wroteBeforeReady);  // a new player's defaults are stored while the game starts
    EXPECT_GT(writes, 10);
    EXPECT_GE(copies, 2);  // two levels won

    const ToolRun prefs = RunTool({"prefs", "--data-dir", folder.path.string()});
    ASSERT_EQ(prefs.exitCode, 0) << prefs.out << prefs.err;
    const auto lines = Lines(prefs.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.front(), HasSubstr(": whole, " + std::to_string(last.size()) + " values"));
    std::map<std::string, std::string> stored;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto space = lines[i].find(' ');
        stored[lines[i].substr(0, space)] = lines[i].substr(space + 1);
    }
    EXPECT_EQ(stored, last);
    // The run starts at level 1 and wins two levels, so the stored level is 3.
    EXPECT_EQ(stored["bubble.level"], "3");
}

// The folder "missing" is not created, so the journal has nowhere to go. The exit code is 1, not
// the 2 of a usage error.
TEST(AutoplayJournal, RefusesAJournalItCannotOpen) {
    Folder folder("nojournal");
    const ToolRun run = RunTool({"autoplay", "--levels", "1", "--data-dir", folder.path.string(), "--journal",
                                 (folder.path / "missing" / "writes.journal").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot open the journal"));
}

}  // namespace
