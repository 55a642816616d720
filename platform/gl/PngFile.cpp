#include "platform/gl/PngFile.h"

// The library's own code trips our warnings; it is not ours to change.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/DataFile.h"

namespace unstack::platform {

namespace {

struct Sink {
    int fd;
    bool ok = true;
};

void WriteTo(void* context, void* data, int size) {
    auto& sink = *static_cast<Sink*>(context);
    const auto* bytes = static_cast<const char*>(data);
    for (int done = 0; sink.ok && done < size;) {
        const ssize_t n = ::write(sink.fd, bytes + done, static_cast<std::size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        sink.ok = n > 0;
        if (sink.ok) done += static_cast<int>(n);
    }
}

}  // namespace

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    // A picture is often asked for in a data folder: a link at its name is not written through.
    Sink sink{DataFile::Open(file, O_WRONLY | O_CREAT | O_TRUNC)};
    if (sink.fd < 0) return false;
    const bool encoded =
        stbi_write_png_to_func(WriteTo, &sink, width, height, 4, rgba.data(), width * 4) != 0;
    return ::close(sink.fd) == 0 && encoded && sink.ok;
}

}  // namespace unstack::platform
