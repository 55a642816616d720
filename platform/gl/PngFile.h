#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unstack::platform {

// Writes an RGBA picture (8 bits a channel, top row first) as a PNG file; false when it cannot.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace unstack::platform
