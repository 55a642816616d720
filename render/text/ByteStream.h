/*
 * Converts integers and floats to little-endian bytes and back by shifting, so the result doesn't
 * depend on the machine's own byte order. The writer builds its wider writes from the narrower
 * ones on a growing vector. The reader walks a span it doesn't own and sends its reads through
 * Take, which moves the position and keeps the failure flag. Failed reads give zero or an empty
 * span, so a caller can read a run of fields and test Ok() once at the end.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace unstack::render {

// Little-endian bytes, as a baked glyph atlas stores them.
class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    // Low byte first: 0x1234 goes out as 0x34, 0x12.
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Bytes(const void* data, std::size_t length) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + length);
    }
    std::vector<std::uint8_t>& Out() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads what is there and no further: a read past the end fails, and so does every one after it.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::uint8_t U8() {
        if (!Take(1)) return 0;
        return bytes_[pos_ - 1];
    }
    std::uint16_t U16() {
        if (!Take(2)) return 0;
        return static_cast<std::uint16_t>(bytes_[pos_ - 2] | (bytes_[pos_ - 1] << 8));
    }
    std::uint32_t U32() {
        if (!Take(4)) return 0;
        const std::uint8_t* p = &bytes_[pos_ - 4];
        // Widened before shifting: a byte would promote to int, where 0x80 << 24 reaches the sign
        // bit.
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }
    float F32() {
        const std::uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A view into the source bytes, good only as long as they are.
    std::span<const std::uint8_t> Bytes(std::size_t length) {
        if (!Take(length)) return {};
        return bytes_.subspan(pos_ - length, length);
    }

private:
    bool Take(std::size_t length) {
        // Comparing with Left() avoids pos_ + length, which could wrap for a huge length.
        if (!ok_ || Left() < length) {
            ok_ = false;
            return false;
        }
        pos_ += length;
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace unstack::render
