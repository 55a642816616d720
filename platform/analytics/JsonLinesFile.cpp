/*
 * Appends lines of JSON to a file, flushed to disk, and reads back the ids at its end, so that a
 * caller can tell which events already arrived. Only a line that ends in a break counts as
 * written. Repair cuts off what follows the last break and has to run before Append, which adds at
 * the end without looking at what is there; otherwise a new line would join a torn one.
 */
#include "platform/analytics/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/storage/DataFile.h"

namespace unstack::platform {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads errno, so it must be called before anything else can change it; returning false lets
// callers fail in one statement.
bool Failed(std::string& error, const std::string& what, const std::filesystem::path& file) {
    error = what + " " + file.string() + ": " + std::strerror(errno);
    return false;
}

// pread may give fewer bytes than asked, so this loops until `size` are in; reaching the file's
// end first counts as failure.
bool ReadAt(int fd, char* buffer, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool JsonLinesFile::Repair(std::string& error) {
    Fd f{DataFile::Open(file_, O_RDWR)};
    if (f.fd < 0) return errno == ENOENT ? true : Failed(error, "cannot open", file_);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return Failed(error, "cannot read", file_);
    off_t end = st.st_size;
    if (end == 0) return true;
    char last = 0;
    if (!ReadAt(f.fd, &last, 1, end - 1)) return Failed(error, "cannot read", file_);
    if (last == '\n') return true;
    // Find the break before the torn line; everything after it goes.
    std::vector<char> buffer(kChunk);
    // Stays 0 when no break is found: the file is then one torn line and is emptied.
    off_t keep = 0;
    while (end > 0) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(kChunk));
        const auto size = static_cast<std::size_t>(end - start);
        if (!ReadAt(f.fd, buffer.data(), size, start)) return Failed(error, "cannot read", file_);
        const auto it = std::find(std::make_reverse_iterator(buffer.begin() + static_cast<long>(size)),
                                  std::make_reverse_iterator(buffer.begin()), '\n');
        if (it != std::make_reverse_iterator(buffer.begin())) {
            // base() of the reverse iterator points just past the break, so the break itself is
            // kept: in a 10-byte file whose last break is at offset 6, keep is 7 and the last 3
            // bytes go.
            keep = start + static_cast<off_t>(it.base() - buffer.begin());
            break;
        }
        end = start;
    }
    if (::ftruncate(f.fd, keep) != 0 || ::fsync(f.fd) != 0) return Failed(error, "cannot repair", file_);
    return true;
}

bool JsonLinesFile::TailIds(std::size_t count, std::vector<std::string>& ids, std::string& error) {
    ids.clear();
    if (count == 0) return true;
    Fd f{DataFile::Open(file_, O_RDONLY)};
    if (f.fd < 0) return errno == ENOENT ? true : Failed(error, "cannot open", file_);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return Failed(error, "cannot read", file_);
    // Read backwards until the tail holds `count` whole lines (count + 1 breaks, or the start).
    std::string tail;
    off_t end = st.st_size;
    std::size_t breaks = 0;
    // One break more than `count` is needed because the read may start inside a line: for 2 lines
    // it goes on until 3 breaks are in, and the piece up to the first is dropped below.
    while (end > 0 && breaks <= count) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(kChunk));
        std::string chunk(static_cast<std::size_t>(end - start), '\0');
        if (!ReadAt(f.fd, chunk.data(), chunk.size(), start)) return Failed(error, "cannot read", file_);
        breaks += static_cast<std::size_t>(std::count(chunk.begin(), chunk.end(), '\n'));
        tail.insert(0, chunk);
        end = start;
    }
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < tail.size()) {
        const std::size_t to = tail.find('\n', from);
        if (to == std::string::npos) break;  // a torn line is no delivered event
        lines.emplace_back(tail.data() + from, to - from);
        from = to + 1;
    }
    // When the read stopped short of the start, the first piece may be a line's end only.
    if (end > 0 && !lines.empty()) lines.erase(lines.begin());
    const std::size_t first = lines.size() > count ? lines.size() - count : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Parses without exceptions: a damaged line gives a value that is no object and is
        // skipped, though it still uses up one of the `count` lines.
        const auto json = nlohmann::json::parse(lines[i], nullptr, false);
        if (json.is_object() && json.contains("id") && json["id"].is_string()) {
            ids.push_back(json["id"].get<std::string>());
        }
    }
    return true;
}

bool JsonLinesFile::Append(const std::vector<std::string>& lines, std::string& error) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    // Asked before the open, since O_CREAT makes the file.
    const bool existed = std::filesystem::exists(file_);
    Fd f{DataFile::Open(file_, O_WRONLY | O_APPEND | O_CREAT)};
    if (f.fd < 0) return Failed(error, "cannot open", file_);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A failure here can leave some whole lines and a torn one in the file; the next Repair
        // cuts only the torn one.
        if (n <= 0) return Failed(error, "cannot write", file_);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(f.fd) != 0) return Failed(error, "cannot flush", file_);
    if (!existed) {
        // A new file's name must reach the disk too, or a power cut could lose the whole file.
        Fd dir{::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_CLOEXEC)};
        if (dir.fd >= 0) ::fsync(dir.fd);
    }
    return true;
}

}  // namespace unstack::platform
