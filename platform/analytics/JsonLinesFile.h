#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace unstack::platform {

// An append-only file of JSON objects, one per line. A line counts only once its line break is on
// disk: a last line without one was torn by a kill during its write and is cut off by Repair.
// POSIX only; every failure is a false return with `error` set.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // Cuts off a torn last line. A missing file is fine: there is nothing to repair.
    bool Repair(std::string& error);
    // The "id" of each of the last `count` lines (fewer when the file has fewer), oldest first; a
    // line that is not an object with a text "id" gives none. Reads only the file's tail.
    bool TailIds(std::size_t count, std::vector<std::string>& ids, std::string& error);
    // Appends each line and its break, and returns once they are flushed to the disk.
    bool Append(const std::vector<std::string>& lines, std::string& error);

private:
    std::filesystem::path file_;
};

}  // namespace unstack::platform
