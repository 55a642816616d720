#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace unstack::tool {

// Stands in front of the player's store and notes every write in a journal file, one line before
// it ("write KEY VALUE") and one once it has returned ("done KEY VALUE"); deletes likewise
// ("delete KEY" / "deleted KEY", "clear" / "cleared"). Each line goes to the file with one write
// call, so a kill at any moment leaves every line before it whole: whoever restarts the game on
// the same folder can tell the last write that returned from one that was cut short.
class StoreJournal final : public engine::KeyValueStore {
public:
    // Null with `error` set when the file cannot be opened for appending.
    static std::unique_ptr<StoreJournal> Open(const std::filesystem::path& file, engine::KeyValueStore& store,
                                              std::string& error);
    ~StoreJournal() override;
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    // A line of its own, e.g. where the run is ("ready").
    void Note(std::string_view line);

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // A refused write is noted as "refused ..." in place of its second line.
    bool TrySetInt(std::string_view key, std::int32_t value) override;
    bool TryDeleteKey(std::string_view key) override;
    bool TryDeleteAll() override;
    std::string RefusalReason() const override { return store_.RefusalReason(); }
    // Noted as "copy" before the store is asked for its copy.
    void KeepCopy() override;

private:
    StoreJournal(int fd, engine::KeyValueStore& store) : fd_(fd), store_(store) {}

    int fd_;
    engine::KeyValueStore& store_;
};

}  // namespace unstack::tool
