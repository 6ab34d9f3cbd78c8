#pragma once
// A picture held as a device-independent bitmap, read from a bitmap file.
// Plain C++ over bytes, without Qt, so that the reader also builds on its own.
//
// A bitmap file is outside input: every size it states is checked before
// anything is allocated or read, and a file that does not fit is refused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/draw/palette.h"

namespace orbilo {

// The 40-byte information header, fields in file order.
struct BitmapInfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;  // positive: rows stored bottom-up
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
};

constexpr uint32_t kBmpCompressionNone = 0;       // plain pixels
constexpr uint32_t kBmpCompressionBitFields = 3;  // 16 or 32 bits with three colour masks

// Limits on what a file may ask for.
constexpr int32_t kMaxBmpDimension = 16384;
constexpr size_t kMaxBmpPixelBytes = size_t{64} << 20;

// Bytes of one pixel row, padded to a multiple of 4; 0 when the width or bit
// count is out of range.
int64_t bmpRowLength(int64_t width, int bitCount);

// Entries of the colour table for a bit count: 2, 4, 16 or 256 colours, 3
// colour masks for 16 and 32 bits, none otherwise. A non-zero coloursUsed that
// is not larger replaces that number.
int bmpColourTableSize(int bitCount, uint32_t coloursUsed);

class DibImage {
public:
    // Reads a bitmap file. On any failure the image is left empty and the
    // result is false.
    bool loadBmp(const std::string& path);
    // The same over the bytes of a whole file.
    bool loadBmpBytes(const uint8_t* data, size_t size);

    void clear();
    bool empty() const { return bits_.empty(); }

    const BitmapInfoHeader& header() const { return header_; }
    int32_t width() const { return header_.width; }
    int32_t height() const { return header_.height; }
    const std::array<ColourEntry, 256>& colourTable() const { return colourTable_; }
    int32_t colourCount() const { return colourCount_; }
    const std::vector<uint8_t>& bits() const { return bits_; }
    // The palette to realise on a palette display.
    const Palette& palette() const { return palette_; }

    // Colour of the pixel at column x and row y counted from the top, as
    // 0xRRGGBB. Colour indices beyond the table give black.
    uint32_t pixelRgb(int32_t x, int32_t y) const;

private:
    uint32_t indexedColour(uint32_t index) const;
    uint32_t bitFieldColour(uint32_t pixel) const;

    BitmapInfoHeader header_;
    std::array<ColourEntry, 256> colourTable_{};
    int32_t colourCount_ = 0;
    std::vector<uint8_t> bits_;  // rows of bmpRowLength bytes, bottom row first
    int64_t rowLength_ = 0;
    Palette palette_;
};

}  // namespace orbilo
