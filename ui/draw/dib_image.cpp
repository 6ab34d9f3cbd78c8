/*
 * Reads a bitmap file into memory and answers the colour of single pixels. Loading goes through
 * the file header, the information header, the colour table and then the pixel rows, and the
 * members are filled only after the last check has passed. The colour table has two uses: palette
 * colours for up to 8 bits a pixel, and the three colour masks for bit-field images. pixelRgb()
 * relies on the checks made at loading and picks the decoding by bit count.
 */
#include "ui/draw/dib_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "store/byte_io.h"
#include "store/file_io.h"

namespace orbilo {

namespace {

constexpr uint16_t kBmpSignature = 0x4D42;  // "BM"
constexpr uint32_t kInfoHeaderSize = 40;
// Room for the headers, a colour table and a gap before the pixels.
constexpr size_t kMaxBmpFileBytes = kMaxBmpPixelBytes + (size_t{1} << 20);

bool knownBitCount(int bitCount) {
    switch (bitCount) {
        case 1: case 2: case 4: case 8: case 16: case 24: case 32: return true;
        default: return false;
    }
}

// Reads through the signed reader and keeps the bit pattern, so a stored 0xFFFF arrives as -1 and
// becomes 65535. On failure v is left alone.
bool readU16(ByteReader& in, uint16_t& v) {
    int16_t raw = 0;
    if (!in.i16(raw)) return false;
    v = static_cast<uint16_t>(raw);
    return true;
}

bool readU32(ByteReader& in, uint32_t& v) {
    int32_t raw = 0;
    if (!in.i32(raw)) return false;
    v = static_cast<uint32_t>(raw);
    return true;
}

// The reads run left to right and stop at the first failure, so their order must stay that of the
// file. Together they take exactly 40 bytes.
bool readInfoHeader(ByteReader& in, BitmapInfoHeader& h) {
    return readU32(in, h.size) && in.i32(h.width) && in.i32(h.height) && readU16(in, h.planes) &&
           readU16(in, h.bitCount) && readU32(in, h.compression) && readU32(in, h.imageSize) &&
           in.i32(h.xPixelsPerMetre) && in.i32(h.yPixelsPerMetre) && readU32(in, h.coloursUsed) &&
           readU32(in, h.coloursImportant);
}

// A colour component under a bit mask, scaled to 0..255.
uint32_t maskedComponent(uint32_t pixel, uint32_t mask) {
    // Without this, the shift would be by 32 bits and the division by zero.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t field = mask >> shift;
    const uint32_t value = (pixel >> shift) & field;
    // For the mask 0x7C00 the field is 31, so a value of 16 gives 16 * 255 / 31 = 131 and 31 gives
    // 255. The product is taken in 64 bits because a wide mask would overflow 32.
    return static_cast<uint32_t>(uint64_t{value} * 255 / field);
}

// Puts a table entry's four bytes back together as one number, blue lowest: a green byte of 0x7C
// with the others 0 gives the mask 0x7C00.
uint32_t entryAsMask(const ColourEntry& e) {
    return uint32_t{e.blue} | uint32_t{e.green} << 8 | uint32_t{e.red} << 16 | uint32_t{e.reserved} << 24;
}

}  // namespace

int64_t bmpRowLength(int64_t width, int bitCount) {
    if (width <= 0 || width > kMaxBmpDimension || bitCount <= 0 || bitCount > 32) return 0;
    // Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 units, so 16 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

int bmpColourTableSize(int bitCount, uint32_t coloursUsed) {
    int n = 0;
    switch (bitCount) {
        case 1: n = 2; break;
        case 2: n = 4; break;
        case 4: n = 16; break;
        case 8: n = 256; break;
        case 16: case 32: n = 3; break;
        default: n = 0; break;
    }
    // An 8-bit image that states 16 colours has 16 entries; one that states 0 or 300 keeps 256.
    // The result therefore never exceeds the 256 entries the table array holds.
    if (coloursUsed != 0 && coloursUsed <= static_cast<uint32_t>(n)) n = static_cast<int>(coloursUsed);
    return n;
}

void DibImage::clear() { *this = DibImage(); }

bool DibImage::loadBmp(const std::string& path) {
    std::vector<uint8_t> file;
    if (!readFileBytes(path, file, kMaxBmpFileBytes)) {
        // The earlier picture must not survive a failed read; loadBmpBytes() does its own
        // clearing.
        clear();
        return false;
    }
    return loadBmpBytes(file.data(), file.size());
}

bool DibImage::loadBmpBytes(const uint8_t* data, size_t size) {
    // Clearing first means every early return below leaves the image empty.
    clear();
    ByteReader in(data, size);

    uint16_t signature = 0;
    uint32_t fileSize = 0, pixelOffset = 0;
    if (!readU16(in, signature) || !readU32(in, fileSize) || !in.skip(4) || !readU32(in, pixelOffset)) return false;
    if (signature != kBmpSignature) return false;

    BitmapInfoHeader h;
    if (!readInfoHeader(in, h) || h.size != kInfoHeaderSize) return false;
    // What the pixel store accepts.
    if (h.width <= 0 || h.width > kMaxBmpDimension || h.height <= 0 || h.height > kMaxBmpDimension) return false;
    if (!knownBitCount(h.bitCount)) return false;
    const bool bitFields = h.compression == kBmpCompressionBitFields;
    if (h.compression != kBmpCompressionNone && !(bitFields && (h.bitCount == 16 || h.bitCount == 32)))
        return false;

    const int tableSize = bmpColourTableSize(h.bitCount, h.coloursUsed);
    std::array<ColourEntry, 256> table{};
    // The table is read from where the information header ended, while the pixels are found by
    // pixelOffset, so a gap between the two does no harm.
    if (tableSize > 0 && !in.bytes(table.data(), sizeof(ColourEntry) * tableSize)) return false;
    if (bitFields && tableSize < 3) return false;  // the three masks are needed to read a pixel

    const int64_t rowLength = bmpRowLength(h.width, h.bitCount);
    // Computed in 64 bits: the largest dimensions at 32 bits a pixel come to 1 GiB, which the
    // limit below then refuses.
    const int64_t fullSize = rowLength * h.height;
    if (fullSize > static_cast<int64_t>(kMaxBmpPixelBytes)) return false;
    // A file may promise fewer pixel bytes than the rows need; take only those.
    const int64_t pixelBytes = std::min(fullSize, int64_t{fileSize} - int64_t{pixelOffset});
    // Negative when the pixel offset lies beyond the stated file size.
    if (pixelBytes < 0) return false;
    if (int64_t{pixelOffset} + pixelBytes > static_cast<int64_t>(size)) return false;  // short read

    // Allocated for all rows and zeroed, so that pixelRgb() can index any row. If 1600 bytes are
    // needed but the file states 1000 with pixels at 54, 946 are copied and the rest stays 0; as
    // rows run bottom-up, the gap is at the top of the picture.
    bits_.assign(static_cast<size_t>(fullSize), 0);
    std::memcpy(bits_.data(), data + pixelOffset, static_cast<size_t>(pixelBytes));
    // Replaces the size stated in the file with the number of bytes actually copied.
    h.imageSize = static_cast<uint32_t>(pixelBytes);
    header_ = h;
    colourTable_ = table;
    colourCount_ = tableSize;
    rowLength_ = rowLength;
    palette_ = imagePalette(colourTable_.data(), colourCount_);
    return true;
}

uint32_t DibImage::indexedColour(uint32_t index) const {
    if (index >= static_cast<uint32_t>(colourCount_)) return 0;
    const ColourEntry& e = colourTable_[index];
    return uint32_t{e.red} << 16 | uint32_t{e.green} << 8 | e.blue;
}

// Masks come from the table for bit-field images; otherwise they are fixed at five bits a colour
// for 16-bit pixels and eight for 32-bit ones.
uint32_t DibImage::bitFieldColour(uint32_t pixel) const {
    uint32_t red = 0, green = 0, blue = 0;
    if (header_.compression == kBmpCompressionBitFields) {
        red = entryAsMask(colourTable_[0]);
        green = entryAsMask(colourTable_[1]);
        blue = entryAsMask(colourTable_[2]);
    } else if (header_.bitCount == 16) {
        red = 0x7C00, green = 0x03E0, blue = 0x001F;
    } else {
        red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    }
    return maskedComponent(pixel, red) << 16 | maskedComponent(pixel, green) << 8 | maskedComponent(pixel, blue);
}

uint32_t DibImage::pixelRgb(int32_t x, int32_t y) const {
    if (empty() || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    // Rows are stored bottom first, so with a height of 100 the top row, y = 0, is stored row 99.
    const uint8_t* row = bits_.data() + (height() - 1 - y) * rowLength_;
    const int bitCount = header_.bitCount;
    switch (bitCount) {
        case 16: return bitFieldColour(row[2 * x] | row[2 * x + 1] << 8);
        case 24: return uint32_t{row[3 * x + 2]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
        case 32: {
            const uint8_t* p = row + 4 * x;
            return bitFieldColour(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
        }
        default: {
            // 1, 2, 4 or 8 bits: the leftmost pixel in the high bits of a byte.
            const int64_t bit = int64_t{x} * bitCount;
            // With 4 bits a pixel, x = 2 starts at bit 8 and needs a shift of 4, the high half of
            // byte 1; x = 3 starts at bit 12 and needs 0, the low half.
            const int shift = 8 - bitCount - static_cast<int>(bit % 8);
            return indexedColour((row[bit / 8] >> shift) & ((1u << bitCount) - 1));
        }
    }
}

}  // namespace orbilo
