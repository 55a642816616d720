/*
 * Drives SqliteStore against real files on disk, checking what it keeps, what it refuses and what
 * it does with a file it cannot use. The fixture gives a test its own folder and a path for the
 * store, and OpenOk opens the store there. RawDb and the byte helpers work on the same file from
 * outside, to damage it, hold its write lock or look at what was committed. A LogCapture has to
 * exist before the call whose log lines are counted. Where a value must be shown to last, the
 * first store is closed before the file is opened again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/storage/SqliteStore.h"

using namespace unstack;
using engine::LogCapture;
using engine::LogLevel;
using platform::SqliteStore;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// that need real contents check for emptiness first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, creating it if needed. The stream closes on return, so the bytes are in
// place before the caller's next step.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A plain connection to the file, for arranging hand-edited or foreign contents and for
// looking at the file from outside the store.
class RawDb {
public:
    explicit RawDb(const fs::path& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        char* error = nullptr;
        // SQLite allocates the message only on failure, so the pointer may still be null here;
        // freeing null afterwards does nothing.
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    // Gives the first column of the first row. No row and an SQL NULL both come back as an empty
    // string. The text belongs to the statement, so it is copied before the statement is
    // finalized.
    std::string Text(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK);
        std::string result;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized tests have slashes in their names, which would turn into nested folders:
        // "Files/SqliteStoreBadFile" becomes "Files_SqliteStoreBadFile".
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = fs::temp_directory_path() / ("unstack-store-" + std::to_string(getpid()) + "-" + name);
        // An earlier run that crashed may have left a folder behind under a reused process id.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The checks here do not stop the test, so on failure a null store can be returned; callers
    // assert on it before using it. An error text beside a successful open also counts as a
    // failure.
    std::unique_ptr<SqliteStore> OpenOk(const fs::path& file) {
        auto result = SqliteStore::Open(file);
        EXPECT_TRUE(result) << result.error;
        EXPECT_TRUE(result.error.empty());
        return std::move(result.store);
    }
    std::unique_ptr<SqliteStore> OpenOk() { return OpenOk(file_); }

    // Files in the test folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory iteration has no defined order; sorting lets callers compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    // SetUp only chooses this path. The file itself appears when a test or the store creates it.
    fs::path file_;
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
    {
        auto store = OpenOk();
        ASSERT_TRUE(store);
        store->SetInt("LEVEL", 12);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("zero", 0);
        EXPECT_TRUE(store->TrySetInt("COINS", 350));
    }
    auto store = OpenOk();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("LEVEL"), 12);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("COINS"), 350);
    // A stored zero must differ from a missing key: it is present, and reading it gives 0, not the
    // default of 5.
    EXPECT_TRUE(store->HasKey("zero"));
    EXPECT_EQ(store->GetInt("zero", 5), 0);
    EXPECT_FALSE(store->HasKey("never"));
    EXPECT_EQ(store->GetInt("never", -4), -4);
}

TEST_F(SqliteStoreTest, OverwritesAndDeletes) {
    auto store = OpenOk();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    store->SetInt("a", 2);
    store->SetInt("b", 3);
    store->SetInt("c", 4);
    EXPECT_EQ(store->GetInt("a"), 2);

    store->DeleteKey("a");
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->TryDeleteKey("not there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("a", 5);
    EXPECT_EQ(store->GetInt("a"), 5);
}

TEST_F(SqliteStoreTest, KeysAreStoredVerbatim) {
    // Any of these spliced into SQL text would break the statement, match other rows or drop
    // the table.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "a%",
        "?1",
        "金币 coins",
        "",
        " ",
        std::string("nul\0byte", 8),
        "LEVEL",
        "level",
    };
    {
        auto store = OpenOk();
        ASSERT_TRUE(store);
        // The value is the key's index plus 100, so two keys that were treated as one would show
        // up as a wrong number: if case were ignored, "LEVEL" (112) would read back as 113, the
        // value of "level".
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = OpenOk();
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key [" << keys[i] << "]";
    }
    // Present only if the key with the embedded NUL had been cut off at that byte.
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_FALSE(store->HasKey("a"));
    // Taken as a pattern, "%" would match every row; taken literally it removes one, which leaves
    // 13 of the 14 keys for the count below.
    store->DeleteKey("%");
    EXPECT_TRUE(store->HasKey("a%"));
    RawDb raw(file_);
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(keys.size() - 1));
}

TEST_F(SqliteStoreTest, UsesTheWalJournal) {
    auto store = OpenOk();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    RawDb raw(file_);
    // WAL mode is recorded in the database file, so a separate connection can see what the store
    // set.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

// Both stores stay open throughout, so a store that answered from values it had cached earlier
// would fail here.
TEST_F(SqliteStoreTest, ASecondStoreOnTheFileSeesCommittedValues) {
    auto first = OpenOk();
    auto second = OpenOk();
    ASSERT_TRUE(first && second);
    first->SetInt("a", 1);
    EXPECT_EQ(second->GetInt("a"), 1);
    second->SetInt("a", 2);
    second->SetInt("b", 3);
    EXPECT_EQ(first->GetInt("a"), 2);
    EXPECT_EQ(first->GetInt("b"), 3);
    first->DeleteKey("b");
    EXPECT_FALSE(second->HasKey("b"));
}

TEST_F(SqliteStoreTest, CreatesAMissingDirectory) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    auto store = OpenOk(nested);
    ASSERT_TRUE(store);
    store->SetInt("k", 1);
    EXPECT_TRUE(fs::is_regular_file(nested));
}

struct BadFile {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Fills the file at the given path with something that is not a usable store.
    void (*make)(const fs::path&);
};

// The bytes follow a fixed formula, so each run gets the same file. They begin 13, 252, which is
// not how an SQLite header starts.
void Garbage(const fs::path& p) {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 256));
    WriteBytes(p, bytes);
}
void Text(const fs::path& p) {
    WriteBytes(p, "LEVEL=12\nCOINS=300\n");
}
// Half of a real store: the header survives, but pages it counts on are gone. The rollback journal
// keeps the rows in the main file, and the inner scope closes the connection before the bytes are
// read.
void Truncated(const fs::path& p) {
    {
        RawDb raw(p);
        raw.Exec("PRAGMA journal_mode=DELETE");
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO prefs SELECT 'key number ' || i, i FROM n");
    }
    const std::string bytes = ReadBytes(p);
    WriteBytes(p, bytes.substr(0, bytes.size() / 2));
}
// A sound SQLite database that belongs to something else: it has no prefs table at all.
void Foreign(const fs::path& p) {
    RawDb raw(p);
    raw.Exec("CREATE TABLE photos(id INTEGER PRIMARY KEY, data BLOB)");
    raw.Exec("INSERT INTO photos(data) VALUES(x'00ff')");
}
void WrongShape(const fs::path& p) {
    RawDb raw(p);
    raw.Exec("CREATE TABLE prefs(name TEXT, value TEXT, extra INTEGER)");
    raw.Exec("INSERT INTO prefs VALUES('LEVEL', 'twelve', 1)");
}
// The column names and types fit, but without a primary key nothing prevents two rows for the same
// key.
void KeyNotPrimary(const fs::path& p) {
    RawDb raw(p);
    raw.Exec("CREATE TABLE prefs(key TEXT, value INTEGER)");
}

class SqliteStoreBadFile : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreBadFile, IsSetAsideIntactAndAFreshStoreTakesItsPlace) {
    GetParam().make(file_);
    // Read before Open, which moves the file away. It must not be empty, since an empty file is
    // accepted as a fresh store and would not be set aside.
    const std::string original = ReadBytes(file_);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    auto result = SqliteStore::Open(file_);
    ASSERT_TRUE(result) << result.error;
    ASSERT_TRUE(result.store);

    const fs::path aside = dir_ / "prefs.db.corrupt-1";
    EXPECT_EQ(result.setAside, aside);
    EXPECT_TRUE(ReadBytes(aside) == original);  // not EXPECT_EQ: no binary dumps

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr(file_.string()));
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr(aside.string()));

    // The fresh store works and lasts.
    result.store->SetInt("LEVEL", 1);
    // Closes the store, so the value below has to come from the file.
    result.store.reset();
    auto reopened = OpenOk();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("LEVEL"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFile,
                         ::testing::Values(BadFile{"Garbage", Garbage}, BadFile{"Text", Text},
                                           BadFile{"Truncated", Truncated}, BadFile{"Foreign", Foreign},
                                           BadFile{"WrongShape", WrongShape},
                                           BadFile{"KeyNotPrimary", KeyNotPrimary}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SqliteStoreTest, ALaterBadFileTakesTheNextFreeName) {
    LogCapture log;
    Garbage(file_);
    // The result is a temporary, so the store is closed again by the end of this statement and the
    // file can be overwritten. This first round uses up the name ending in "-1".
    ASSERT_TRUE(SqliteStore::Open(file_));
    Text(file_);
    auto result = SqliteStore::Open(file_);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.setAside, dir_ / "prefs.db.corrupt-2");
    EXPECT_THAT(FilesStartingWith("prefs.db.corrupt"),
                ::testing::ElementsAre("prefs.db.corrupt-1", "prefs.db.corrupt-2"));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.corrupt-2"), "LEVEL=12\nCOINS=300\n");
}

TEST_F(SqliteStoreTest, ABadFilesJournalMovesWithIt) {
    // A damaged file with its log of later commits beside it. Left in place, the log would be
    // replayed into the fresh store.
    const fs::path wal = dir_ / "prefs.db-wal";
    const fs::path savedWal = dir_ / "saved-wal";
    {
        RawDb raw(file_);
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO prefs SELECT 'k' || i, i FROM n");
        // Moves the 500 rows into the main file and empties the log. With automatic checkpoints
        // then turned off, the log holds just the update of k400.
        raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        raw.Exec("PRAGMA wal_autocheckpoint=0");
        raw.Exec("UPDATE prefs SET value = -1 WHERE key = 'k400'");
        // Copied while the connection is open, because closing the last connection folds the log
        // into the database and deletes it.
        fs::copy_file(wal, savedWal);
    }
    const std::size_t size = ReadBytes(file_).size();
    std::string garbage(size, '\x5a');
    WriteBytes(file_, garbage);
    fs::rename(savedWal, wal);
    const std::string walBytes = ReadBytes(wal);
    ASSERT_FALSE(walBytes.empty());

    LogCapture log;
    auto result = SqliteStore::Open(file_);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.setAside, dir_ / "prefs.db.corrupt-1");
    EXPECT_TRUE(ReadBytes(dir_ / "prefs.db.corrupt-1") == garbage);
    // The log keeps its "-wal" ending after the new database name, which is where SQLite looks for
    // it, so the pair stays together.
    EXPECT_TRUE(ReadBytes(dir_ / "prefs.db.corrupt-1-wal") == walBytes);
    // The saved log holds a change to k400; finding the key would mean the log had been replayed
    // into the new store.
    EXPECT_FALSE(result.store->HasKey("k400"));
    result.store->SetInt("a", 1);
    EXPECT_EQ(result.store->GetInt("a"), 1);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotABadOne) {
    WriteBytes(file_, "");
    LogCapture log;
    auto store = OpenOk();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_THAT(FilesStartingWith("prefs.db.corrupt"), ::testing::IsEmpty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreTest, AnUnopenablePathIsReportedAndLeftAlone) {
    // A directory where the file should be: the machine's fault, not the file's, so nothing is
    // moved.
    fs::create_directories(file_);
    WriteBytes(file_ / "keep.txt", "mine");
    LogCapture log;
    auto result = SqliteStore::Open(file_);
    EXPECT_FALSE(result);
    EXPECT_THAT(result.error, ::testing::HasSubstr(file_.string()));
    EXPECT_TRUE(log.Contains(result.error, LogLevel::Error));
    EXPECT_EQ(ReadBytes(file_ / "keep.txt"), "mine");
    EXPECT_THAT(FilesStartingWith("prefs.db.corrupt"), ::testing::IsEmpty());
}

TEST_F(SqliteStoreTest, HandEditedValuesOutside32BitsReadAsAbsent) {
    // Opening and closing a store creates the prefs table that the raw insert needs.
    OpenOk().reset();
    {
        RawDb raw(file_);
        raw.Exec(
            "INSERT INTO prefs VALUES('huge', 1099511627776), ('low', -2147483649), ('text', 'abc'), "
            "('real', 1.5), ('edge', 2147483647), ('numeric text', '17')");
    }
    LogCapture log;
    auto store = OpenOk();
    ASSERT_TRUE(store);
    // 'huge' is 2^40 and 'low' is one below INT_MIN, while 'abc' and 1.5 cannot become integers
    // and keep their types. Each key is read twice here, yet the eight reads may log only four
    // warnings.
    for (const char* key : {"huge", "low", "text", "real"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -7), -7) << key;
    }
    EXPECT_EQ(store->GetInt("edge"), 2147483647);
    // The column's integer affinity turned the text into a number when it was inserted.
    EXPECT_EQ(store->GetInt("numeric text"), 17);
    // One warning per bad key, however often it is read.
    EXPECT_EQ(log.Lines().size(), 4u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);

    // Writing a value over it makes the key whole again.
    store->SetInt("huge", 3);
    EXPECT_EQ(store->GetInt("huge"), 3);
}

TEST_F(SqliteStoreTest, AFailedWriteIsLoggedAndNotReportedAsSuccess) {
    auto store = OpenOk();
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    LogCapture log;
    {
        // Another connection holds the write lock past the store's busy timeout.
        RawDb blocker(file_);
        // Takes the write lock at once, without changing anything. Under WAL this blocks other
        // writers but not readers.
        blocker.Exec("BEGIN IMMEDIATE");
        // The Try form tells and leaves the logging to its caller; the plain form logs.
        EXPECT_FALSE(store->TrySetInt("a", 2));
        EXPECT_THAT(store->RefusalReason(), ::testing::HasSubstr("\"a\""));
        EXPECT_TRUE(log.Lines().empty());
        store->SetInt("a", 3);
        blocker.Exec("ROLLBACK");
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("\"a\""));
    // Neither refused value, 2 or 3, may turn up once the lock is released.
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_TRUE(store->TrySetInt("a", 2));
    EXPECT_EQ(store->GetInt("a"), 2);
}

TEST_F(SqliteStoreTest, AFileRemovedWhileOpenIsWrittenAgainWithEverythingItHeld) {
    // The player's folder deleted, or only the database file (its log and shared memory left).
    for (const bool wholeFolder : {true, false}) {
        SCOPED_TRACE(wholeFolder ? "folder removed" : "file removed");
        // Both rounds use the same folder, so the second must not inherit the first one's files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            auto store = OpenOk();
            ASSERT_TRUE(store);
            store->SetInt("LEVEL", 7);
            store->SetInt("COINS", 120);
            if (wholeFolder) {
                fs::remove_all(dir_);
            } else {
                fs::remove(file_);
            }
            LogCapture log;
            // On POSIX systems a removed file stays readable through a connection that has it
            // open. This one write has to bring back the file with LEVEL in it as well, though
            // only COINS is being set.
            EXPECT_TRUE(store->TrySetInt("COINS", 125));
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
            EXPECT_TRUE(fs::exists(file_));
            EXPECT_EQ(store->GetInt("LEVEL"), 7);
            // A write after the recovery must reach the new file too, which the reopened store
            // below confirms.
            EXPECT_TRUE(store->TrySetInt("HINTS", 2));
        }
        auto store = OpenOk();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("LEVEL"), 7);
        EXPECT_EQ(store->GetInt("COINS"), 125);
        EXPECT_EQ(store->GetInt("HINTS"), 2);
        EXPECT_TRUE(FilesStartingWith("prefs.db.restore").empty());
    }
}

TEST_F(SqliteStoreTest, WhileARemovedFolderCannotBeMadeAgainWritesAreRefusedHonestly) {
    auto store = OpenOk();
    ASSERT_TRUE(store);
    store->SetInt("LEVEL", 7);
    // A plain file where the folder was: not even root can create the folder through it.
    fs::remove_all(dir_);
    WriteBytes(dir_, "in the way");
    {
        LogCapture log;
        EXPECT_FALSE(store->TrySetInt("LEVEL", 8));
        EXPECT_FALSE(store->TryDeleteKey("LEVEL"));
        EXPECT_FALSE(store->TryDeleteAll());
        EXPECT_THAT(store->RefusalReason(), ::testing::HasSubstr("removed while open"));
        EXPECT_TRUE(log.Lines().empty());
        store->SetInt("COINS", 5);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("removed while open"));
    }
    // What was stored is still read from the open file, unchanged by the refused writes.
    EXPECT_EQ(store->GetInt("LEVEL"), 7);
    EXPECT_FALSE(store->HasKey("COINS"));

    // Clears the obstacle but does not recreate the folder; the next write has to do that itself.
    fs::remove(dir_);
    EXPECT_TRUE(store->TrySetInt("COINS", 5));
    // The assignment below would open the new store before destroying the old one, so the old one
    // is closed first.
    store.reset();
    store = OpenOk();
    ASSERT_TRUE(store);
    // Still 7: the refused write of 8 and both refused deletes left no trace in the rebuilt file.
    EXPECT_EQ(store->GetInt("LEVEL"), 7);
    EXPECT_EQ(store->GetInt("COINS"), 5);
}

}  // namespace
