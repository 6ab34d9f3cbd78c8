/*
 * Builds a byte buffer field by field at given offsets, and writes or reads whole files as byte
 * vectors to compare with it.
 */
#pragma once
// Expected file contents for tests, built at explicit offsets from a file
// layout, little-endian, independent of the code that writes the files.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace orbilo::test {

class ByteImage {
public:
    explicit ByteImage(size_t size, uint8_t fill = 0) : bytes_(size, fill) {}

    // The setters return the image, so calls can be chained. Casting to the unsigned type of the
    // same width keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    ByteImage& i16(size_t at, int16_t v) { return put(at, static_cast<uint16_t>(v), 2); }
    ByteImage& i32(size_t at, int32_t v) { return put(at, static_cast<uint32_t>(v), 4); }
    ByteImage& f64(size_t at, double v) { return put(at, std::bit_cast<uint64_t>(v), 8); }
    ByteImage& fill(size_t at, size_t n, uint8_t value) {
        for (size_t i = 0; i < n; ++i) bytes_.at(at + i) = value;
        return *this;
    }
    // Added bytes are 0, whatever fill the constructor was given; shrinking drops the tail.
    ByteImage& resize(size_t size) {
        bytes_.resize(size);
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    ByteImage& put(size_t at, uint64_t v, int n) {
        // The lowest byte goes first. at() throws when a field would pass the end, so the image
        // never grows by itself.
        for (int i = 0; i < n; ++i) bytes_.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The unnamed stream closes with this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace orbilo::test
