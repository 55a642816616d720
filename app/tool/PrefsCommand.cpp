/*
 * Prints the contents of the SQLite store in the player's data folder and tells by its exit code
 * whether the store is sound. The steps go from cheap to deep: arguments, folder, the file's
 * presence, opening it, a check of its pages, the table, then the rows, and a step that settles
 * the outcome returns at once. The row lines are gathered in memory and printed after the last row
 * has been read, so a fault halfway gives a single "damaged" line and no partial list.
 */
#include "app/tool/PrefsCommand.h"

#include <sqlite3.h>

#include <array>
#include <ostream>
#include <string>
#include <system_error>

#include "app/tool/ToolArgs.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataFile.h"

namespace unstack::tool {
namespace {

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool prefs: " << fault << '\n' << PrefsCommand::kUsage << '\n';
    return 2;
}

// Closes the database on whichever path leaves Run. It has to be declared before the statements,
// because locals are destroyed in reverse order and sqlite3_close refuses a connection that still
// has unfinalized statements. Closing a null handle does nothing.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Statement {
    sqlite3_stmt* statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
};

// Copies the column out, as SQLite's pointer is good only until the next step or finalize. The
// length is asked for after the text, so it counts the bytes of the converted text, and zero bytes
// inside a value are kept. SQL NULL becomes an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string();
}

}  // namespace

int PrefsCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    constexpr std::array<std::string_view, 1> kKnown = {"data-dir"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown)) return UsageError(err, flags.Error());
    const auto directory = DataFolderOf(flags, "prefs", err);
    if (directory.empty()) return 1;
    const auto file = platform::DataDirectory::StoreFile(directory);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "store " << file.string() << ": none\n";
        return 0;
    }
    const auto damaged = [&](const std::string& why) {
        out << "store " << file.string() << ": damaged (" << why << ")\n";
        return 1;
    };

    // Read-only, yet SQLite writes the shared memory beside a WAL store: a link there is set aside
    // as the game does, never written through.
    platform::DataFile::SetAsideDatabaseLinks(file);
    Connection connection;
    if (sqlite3_open_v2(file.c_str(), &connection.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still leaves a handle that carries the message; it is null only
        // when SQLite could not allocate one.
        err << "unstack-tool prefs: cannot open " << file.string() << ": "
            << (connection.db != nullptr ? sqlite3_errmsg(connection.db) : "out of memory") << '\n';
        return 1;
    }
    // Waits up to a second for a lock held by another process, such as a running game, before a
    // busy store is reported as damaged.
    sqlite3_busy_timeout(connection.db, 1000);
    {
        // Every page is read, so a torn or damaged file shows here and not as missing values.
        Statement check;
        if (sqlite3_prepare_v2(connection.db, "PRAGMA quick_check", -1, &check.statement, nullptr) !=
            SQLITE_OK)
            return damaged(sqlite3_errmsg(connection.db));
        std::string verdict;
        int rc;
        // A sound file gives the single row "ok", a faulty one a row per problem. The first row is
        // enough for the message, but stepping goes on to the end so that a read error further on
        // is caught too.
        while ((rc = sqlite3_step(check.statement)) == SQLITE_ROW) {
            if (verdict.empty()) verdict = Text(check.statement, 0);
        }
        if (rc != SQLITE_DONE) return damaged(sqlite3_errmsg(connection.db));
        if (verdict != "ok") return damaged(verdict);
    }
    Statement table;
    if (sqlite3_prepare_v2(connection.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", -1,
                           &table.statement, nullptr) != SQLITE_OK ||
        sqlite3_step(table.statement) != SQLITE_ROW)
        return damaged(sqlite3_errmsg(connection.db));
    if (sqlite3_column_int(table.statement, 0) == 0) {
        // A game killed between creating the file and its table.
        out << "store " << file.string() << ": whole, 0 values\n";
        return 0;
    }
    Statement rows;
    if (sqlite3_prepare_v2(connection.db, "SELECT key, value, typeof(value) FROM prefs ORDER BY key", -1,
                           &rows.statement, nullptr) != SQLITE_OK)
        return damaged(sqlite3_errmsg(connection.db));
    std::string lines;
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(rows.statement)) == SQLITE_ROW) {
        ++count;
        lines += Text(rows.statement, 0) + " " + Text(rows.statement, 1);
        // The game reads anything but an integer as absent; say so rather than pass it as a value.
        if (Text(rows.statement, 2) != "integer") lines += " (not an integer)";
        lines += '\n';
    }
    if (rc != SQLITE_DONE) return damaged(sqlite3_errmsg(connection.db));
    out << "store " << file.string() << ": whole, " << count << " values\n" << lines;
    out.flush();
    return out ? 0 : 1;
}

}  // namespace unstack::tool
