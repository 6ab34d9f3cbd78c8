/*
 * Builds a bitmap file in memory from a BmpFile description, writes bytes to disk and provides
 * temporary folders. bmpBytes collects the rows from pixelRow, bottom row first, then puts the two
 * headers and the table in front. Numbers go through put16 and put32, low byte first whatever the
 * machine. Header overrides change only the stored numbers, never the layout, so a test can make a
 * header disagree with its file.
 */
#include "ui/support/bmp_writer.h"

#include <fstream>
#include <random>

namespace orbilo::test {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v);
    put16(out, v >> 16);
}

std::vector<uint8_t> pixelRow(const BmpFile& f, int y) {
    std::vector<uint8_t> row;
    uint32_t acc = 0;
    int accBits = 0;
    for (int x = 0; x < f.width; ++x) {
        const uint32_t v = f.pixel(x, y);
        switch (f.bitCount) {
            case 16: put16(row, v); break;
            case 24:
                row.push_back(static_cast<uint8_t>(v));
                row.push_back(static_cast<uint8_t>(v >> 8));
                row.push_back(static_cast<uint8_t>(v >> 16));
                break;
            case 32: put32(row, v); break;
            default:  // packed indices, leftmost pixel in the high bits
                // With one bit per pixel and a width of 10, eight pixels fill a byte, the last two
                // wait in acc and are shifted left by 6 after the loop, and two zero bytes pad the
                // row to 4. The test for exactly 8 relies on a bit count that divides 8.
                acc = acc << f.bitCount | (v & ((1u << f.bitCount) - 1));
                accBits += f.bitCount;
                if (accBits == 8) row.push_back(static_cast<uint8_t>(acc)), acc = 0, accBits = 0;
        }
    }
    if (accBits > 0) row.push_back(static_cast<uint8_t>(acc << (8 - accBits)));
    while (row.size() % 4) row.push_back(0);
    return row;
}

}  // namespace

std::vector<uint8_t> bmpBytes(const BmpFile& f) {
    std::vector<uint8_t> pixels;
    for (int y = f.height - 1; y >= 0; --y) {  // bottom row first
        const std::vector<uint8_t> row = pixelRow(f, y);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    // 14 bytes of file header, 40 of information header and 4 per table entry: two entries put the
    // pixels at 62.
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(f.table.size());
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, f.fileSizeField.value_or(offset + static_cast<uint32_t>(pixels.size())));
    put32(out, 0);
    put32(out, f.pixelOffsetField.value_or(offset));
    put32(out, f.infoHeaderSize);
    put32(out, static_cast<uint32_t>(f.width));
    put32(out, static_cast<uint32_t>(f.height));
    put16(out, 1);
    put16(out, f.bitCount);
    put32(out, f.compression);
    put32(out, static_cast<uint32_t>(pixels.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, f.coloursUsed);
    put32(out, 0);
    for (uint32_t c : f.table) put32(out, c);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

TempFolder::TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("orbilo-draw-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orbilo::test
