#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace unstack::platform {

// The last good copy of the player's store, kept beside it as `<store>.last-good`, so that a store
// file found damaged at start (torn, zeroed, overwritten) costs the player at most what changed
// since the copy was made rather than everything. A copy is made with SQLite's backup API through a
// connection of its own, into a temporary file that replaces the old copy only once it has proved
// whole: a kill in the middle leaves the previous copy as it was.
//
// The object makes copies on a worker thread of its own, one at a time; requests made while one is
// under way fold into one more. Request, Wait and the destructor belong to the store's thread; a
// failed copy is logged there, at the next request, once per streak.
class StoreCopy {
public:
    static constexpr const char* kSuffix = ".last-good";

    static std::filesystem::path FileFor(const std::filesystem::path& store) {
        std::filesystem::path copy = store;
        copy += kSuffix;
        return copy;
    }

    // Copies `store` as it stands now; false with `error` set when it cannot (the old copy stays),
    // a link at the copy's names included. Any thread; logs nothing.
    static bool Take(const std::filesystem::path& store, std::string& error);
    // Whether `copy` is a whole store of ours; `reason` says why not.
    static bool Check(const std::filesystem::path& copy, std::string& reason);
    // Writes the copy's contents at `store`, which must be free, through a file beside it renamed
    // into place, so the path never holds half a store.
    static bool Restore(const std::filesystem::path& copy, const std::filesystem::path& store,
                        std::string& error);

    explicit StoreCopy(std::filesystem::path store);
    // A copy requested and not made yet is made before the worker stops.
    ~StoreCopy();
    StoreCopy(const StoreCopy&) = delete;
    StoreCopy& operator=(const StoreCopy&) = delete;

    // Asks for a copy of the store as it will stand when the worker gets to it.
    void Request();
    // Waits until no copy is requested or under way; whether the last one worked.
    bool Wait();

private:
    void Run();
    void ReportFailure();

    std::filesystem::path store_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    bool requested_ = false;
    bool busy_ = false;
    bool stop_ = false;
    bool lastOk_ = true;
    bool failureReported_ = false;
    std::string failure_;  // why the last copy failed; empty once one works
    std::thread worker_;
};

}  // namespace unstack::platform
