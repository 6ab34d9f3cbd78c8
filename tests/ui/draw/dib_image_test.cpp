/*
 * Checks the reading of BMP pictures into a DibImage. The tests describe a picture as a BmpFile,
 * turn it into bytes with bmpBytes(), load those and compare size, palette and pixels with what
 * went in. The first tests cover valid pictures of every supported depth and the handling of row
 * padding, colour tables, file size and pixel offset. The last ones damage the bytes, by hand or
 * at random, and expect either a refusal that leaves the image empty or an image whose size and
 * pixel store agree.
 */
#include "ui/draw/dib_image.h"

#include <gtest/gtest.h>

#include <random>

#include "ui/support/bmp_writer.h"
#include "ui/draw/palette.h"

namespace orbilo {
namespace {

using test::BmpFile;
using test::bmpBytes;

// For an empty vector, data() may be null with a size of 0, so loadBmpBytes() must check the size
// before it reads.
bool load(DibImage& image, const std::vector<uint8_t>& bytes) { return image.loadBmpBytes(bytes.data(), bytes.size()); }

// A table of distinct colours for indexed pictures.
std::vector<uint32_t> colourRamp(int n) {
    std::vector<uint32_t> table;
    // Entry 1 is 0x07FE03: red 7, green 254, blue 3. Red and blue wrap round at 256, but green
    // differs for each i up to 255, so no two entries of a table are equal and a wrong index
    // always shows as a wrong colour.
    for (int i = 0; i < n; ++i) table.push_back(uint32_t(i * 7 % 256) << 16 | uint32_t(255 - i) << 8 | uint32_t(i * 3 % 256));
    return table;
}

// One pixel format with its test values. `table` holds colours for indexed pictures and the red,
// green and blue masks for bit fields. `stored` and `expected` take the same pattern value, one
// giving what is in the file and the other the colour to be read from it.
struct DepthCase {
    const char* name;
    uint16_t bitCount;
    uint32_t compression;
    std::vector<uint32_t> table;
    int values;                                  // distinct stored values used in the pattern
    std::function<uint32_t(uint32_t)> stored;    // pattern value -> stored pixel value
    std::function<uint32_t(uint32_t)> expected;  // pattern value -> 0xRRGGBB
};

// A field of fewer than eight bits is stretched to 0..255 and rounded down. In the 5-6-5 case the
// stored 0x0010 is blue 16 of 31, and 16 * 255 / 31 gives 131, or 0x83. In the case with reordered
// masks, red is the low byte, so 0x00563412 reads as 0x123456.
std::vector<DepthCase> depthCases() {
    const auto indexed = [](int bits) {
        // Copied into the lambda below, which is called long after this function has returned.
        const std::vector<uint32_t> table = colourRamp(1 << bits);
        return DepthCase{nullptr, static_cast<uint16_t>(bits), 0, table, 1 << bits, [](uint32_t v) { return v; },
                         [table](uint32_t v) { return table[v]; }};
    };
    std::vector<DepthCase> cases;
    for (int bits : {1, 2, 4, 8}) cases.push_back(indexed(bits));
    // The names are filled in by position, so the four indexed cases must stay first and in this
    // order.
    cases[0].name = "1 bit";
    cases[1].name = "2 bits";
    cases[2].name = "4 bits";
    cases[3].name = "8 bits";
    // 5-5-5 words without masks; 31 in a field is full intensity.
    cases.push_back({"16 bits 5-5-5", 16, 0, {}, 4,
                     [](uint32_t v) { return std::vector<uint32_t>{0x0000, 0x7C00, 0x03FF, 0x7FFF}[v]; },
                     [](uint32_t v) { return std::vector<uint32_t>{0x000000, 0xFF0000, 0x00FFFF, 0xFFFFFF}[v]; }});
    // 5-6-5 masks: green has six bits.
    cases.push_back({"16 bits 5-6-5 masks", 16, kBmpCompressionBitFields, {0xF800, 0x07E0, 0x001F}, 3,
                     [](uint32_t v) { return std::vector<uint32_t>{0xF800, 0x07E0, 0x0010}[v]; },
                     [](uint32_t v) { return std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x000083}[v]; }});
    // The stored value is already the expected colour, as 24-bit pixels need neither a table nor
    // masks.
    cases.push_back({"24 bits", 24, 0, {}, 3,
                     [](uint32_t v) { return std::vector<uint32_t>{0x123456, 0xFEDCBA, 0x00FF01}[v]; },
                     [](uint32_t v) { return std::vector<uint32_t>{0x123456, 0xFEDCBA, 0x00FF01}[v]; }});
    // The top byte is 0xFF in one value and 0 in the others and must not affect the colour.
    cases.push_back({"32 bits", 32, 0, {}, 3,
                     [](uint32_t v) { return std::vector<uint32_t>{0xFF123456, 0x00FEDCBA, 0x0000FF01}[v]; },
                     [](uint32_t v) { return std::vector<uint32_t>{0x123456, 0xFEDCBA, 0x00FF01}[v]; }});
    // Masks that put red in the low byte.
    cases.push_back({"32 bits reordered masks", 32, kBmpCompressionBitFields, {0x000000FF, 0x0000FF00, 0x00FF0000}, 2,
                     [](uint32_t v) { return std::vector<uint32_t>{0x00563412, 0x00000080}[v]; },
                     [](uint32_t v) { return std::vector<uint32_t>{0x123456, 0x800000}[v]; }});
    return cases;
}

// Every depth, at widths that leave padding at the row ends, read back pixel
// for pixel with the top row first.
TEST(DibImageLoad, ReadsEveryDepthWithPaddedBottomUpRows) {
    for (const DepthCase& c : depthCases()) {
        for (int width : {1, 3, 5, 9, 17}) {
            SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width));
            // Each row is shifted by three against the row above. With 2, 4, 16 or 256 values the
            // rows differ, so those cases would catch a picture read upside down.
            const auto pattern = [&](int x, int y) { return static_cast<uint32_t>((x + 3 * y) % c.values); };
            BmpFile file;
            file.width = width;
            file.height = 4;
            file.bitCount = c.bitCount;
            file.compression = c.compression;
            file.table = c.table;
            file.pixel = [&](int x, int y) { return c.stored(pattern(x, y)); };

            DibImage image;
            ASSERT_TRUE(load(image, bmpBytes(file)));
            EXPECT_EQ(image.width(), width);
            EXPECT_EQ(image.height(), 4);
            // The image keeps the padding in its pixel store. At 24 bits and width 5, a row has 15
            // bytes of pixels and takes 16, so four rows take 64.
            EXPECT_EQ(static_cast<int64_t>(image.bits().size()), bmpRowLength(width, c.bitCount) * 4);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < width; ++x) ASSERT_EQ(image.pixelRgb(x, y), c.expected(pattern(x, y))) << x << "," << y;
        }
    }
}

TEST(DibImageLoad, RowLengthIsPaddedToFourBytes) {
    // The pairs lie around the points where a row grows. 32 pixels of one bit fill exactly 4
    // bytes; the 33rd needs a fifth byte, and the row becomes 8 bytes long.
    const struct {
        int width, bits;
        int64_t bytes;
    } cases[] = {{1, 1, 4}, {32, 1, 4}, {33, 1, 8}, {7, 4, 4}, {9, 4, 8}, {5, 8, 8}, {3, 16, 8}, {1, 24, 4}, {5, 24, 16}, {3, 32, 12}};
    for (const auto& c : cases) EXPECT_EQ(bmpRowLength(c.width, c.bits), c.bytes) << c.width << " x " << c.bits;
}

TEST(DibImageLoad, ColourTableSizeFollowsBitCountAndColoursUsed) {
    // A count of 0 means the full table, 2 to the power of the bit count. A larger count than that
    // is cut down, so 300 gives 256 at 8 bits. For 16 and 32 bits the 3 entries are the room for
    // the three masks, and 24 bits has no table whatever the header says.
    const struct {
        int bits;
        uint32_t used;
        int size;
    } cases[] = {{1, 0, 2}, {2, 0, 4}, {4, 0, 16}, {8, 0, 256}, {16, 0, 3}, {24, 0, 0}, {32, 0, 3},
                 {8, 16, 16}, {8, 256, 256}, {8, 300, 256}, {4, 17, 16}, {1, 1, 1}, {24, 5, 0}};
    for (const auto& c : cases) EXPECT_EQ(bmpColourTableSize(c.bits, c.used), c.size) << c.bits << " / " << c.used;
}

TEST(DibImageLoad, ColoursUsedShortensTableAndPalette) {
    BmpFile file;
    file.width = 4;
    file.height = 2;
    file.bitCount = 8;
    file.coloursUsed = 16;
    file.table = colourRamp(16);
    // The indices run from 0 to 7, all within the shortened table. If the loader still expected
    // 256 entries, it would look for the pixels in the wrong place.
    file.pixel = [](int x, int y) { return static_cast<uint32_t>(x + 4 * y); };
    DibImage image;
    ASSERT_TRUE(load(image, bmpBytes(file)));
    EXPECT_EQ(image.colourCount(), 16);
    ASSERT_EQ(image.palette().size(), 16u);
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = file.table[i];
        EXPECT_EQ(image.palette()[i], (PaletteColour{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)})) << i;
    }
    // The pixel at (3, 1) has the index 3 + 4 * 1 = 7.
    EXPECT_EQ(image.pixelRgb(3, 1), file.table[7]);
}

TEST(DibImageLoad, IndexBeyondTheTableIsBlack) {
    BmpFile file;
    file.width = 2;
    file.bitCount = 8;
    file.coloursUsed = 2;
    file.table = {0xFF0000, 0x00FF00};
    // The index 200 fits in the byte but not in the table of two colours. The picture still loads,
    // and the lookup itself must check the range.
    file.pixel = [](int x, int) { return x == 0 ? 1u : 200u; };
    DibImage image;
    ASSERT_TRUE(load(image, bmpBytes(file)));
    EXPECT_EQ(image.pixelRgb(0, 0), 0x00FF00u);
    EXPECT_EQ(image.pixelRgb(1, 0), 0u);
}

TEST(DibImageLoad, WithoutColourTableThePaletteIsTheStandardOne) {
    BmpFile file;
    file.width = 3;
    file.bitCount = 24;
    DibImage image;
    ASSERT_TRUE(load(image, bmpBytes(file)));
    // The count stays 0 although the palette is filled: it counts the file's own colours only.
    EXPECT_EQ(image.colourCount(), 0);
    EXPECT_EQ(image.palette(), standardPalette());
}

// The file header promises fewer bytes than the rows need: only those are
// taken, from the bottom row up, and the rest of the picture stays black.
TEST(DibImageLoad, FileSizeFieldLimitsThePixelBytes) {
    BmpFile file;
    file.width = 4;
    file.height = 4;
    file.bitCount = 24;
    file.pixel = [](int, int) { return 0xABCDEFu; };
    // The two headers take 14 + 40 = 54 bytes, and a row of four 3-byte pixels takes 12 without
    // padding.
    file.fileSizeField = 54 + 2 * 12;  // two of the four rows
    DibImage image;
    ASSERT_TRUE(load(image, bmpBytes(file)));
    // The size in the loaded header is what was taken from the file, 24 bytes. The pixel store
    // still has room for all four rows, 48 bytes.
    EXPECT_EQ(image.header().imageSize, 24u);
    EXPECT_EQ(image.bits().size(), 48u);
    for (int x = 0; x < 4; ++x) {
        // The bottom row is stored first in the file, so the two rows that were taken are y = 3
        // and y = 2.
        EXPECT_EQ(image.pixelRgb(x, 3), 0xABCDEFu);
        EXPECT_EQ(image.pixelRgb(x, 2), 0xABCDEFu);
        EXPECT_EQ(image.pixelRgb(x, 1), 0u);
        EXPECT_EQ(image.pixelRgb(x, 0), 0u);
    }
}

TEST(DibImageLoad, PixelsAreReadFromTheStatedOffset) {
    BmpFile file;
    file.width = 2;
    file.bitCount = 24;
    file.pixel = [](int x, int) { return x ? 0x010203u : 0x040506u; };
    std::vector<uint8_t> bytes = bmpBytes(file);
    // Move the pixels 10 bytes further and say so in the header.
    bytes.insert(bytes.begin() + 54, 10, 0xEE);
    // Bytes 10 and 2 are the lowest bytes of the pixel offset and the file size. Setting one byte
    // is enough because both values stay below 256: the offset is 54 + 10 = 64. A loader that
    // ignored it would read the 0xEE filler as pixels.
    bytes[10] = 64;
    bytes[2] = static_cast<uint8_t>(bytes.size());
    DibImage image;
    ASSERT_TRUE(load(image, bytes));
    EXPECT_EQ(image.pixelRgb(0, 0), 0x040506u);
    EXPECT_EQ(image.pixelRgb(1, 0), 0x010203u);
}

TEST(DibImageLoad, LoadingAgainReplacesTheImage) {
    BmpFile small;
    small.width = 2;
    BmpFile big;
    big.width = 5;
    big.height = 3;
    DibImage image;
    ASSERT_TRUE(load(image, bmpBytes(small)));
    ASSERT_TRUE(load(image, bmpBytes(big)));
    EXPECT_EQ(image.width(), 5);
    // A failed load must not leave the previous picture behind, neither its size nor its palette.
    EXPECT_FALSE(load(image, {}));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width(), 0);
    EXPECT_TRUE(image.palette().empty());
}

TEST(DibImageLoad, ReadsFromAFileAndFailsOnMissingOnes) {
    test::TempFolder folder;
    BmpFile file;
    file.width = 3;
    file.bitCount = 4;
    file.table = colourRamp(16);
    file.pixel = [](int x, int) { return static_cast<uint32_t>(x + 5); };
    ASSERT_TRUE(test::writeFile(folder.file("a.bmp"), bmpBytes(file)));
    DibImage image;
    ASSERT_TRUE(image.loadBmp(folder.file("a.bmp")));
    // The pixel at x = 2 holds the index 2 + 5 = 7.
    EXPECT_EQ(image.pixelRgb(2, 0), file.table[7]);
    EXPECT_FALSE(image.loadBmp(folder.file("missing.bmp")));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(image.loadBmp(folder.file("")));  // a folder
}

// Broken, truncated and hostile files are refused without reading outside the
// buffer or allocating what the header asks for.
TEST(DibImageLoad, RefusesBrokenFiles) {
    // The undamaged file has 54 bytes of headers, 1024 of colour table and 32 of pixels, 1110 in
    // all. The cases below are built on these sizes.
    BmpFile good;
    good.width = 8;
    good.height = 4;
    good.bitCount = 8;
    good.table = colourRamp(256);
    good.pixel = [](int x, int y) { return static_cast<uint32_t>(x * y); };
    const std::vector<uint8_t> valid = bmpBytes(good);

    // One header field to overwrite: its position in the file, its new value and its length, 4
    // bytes unless given as 2.
    struct Field {
        size_t offset;
        uint32_t value;
        int size = 4;
    };
    // Takes the bytes by value, so `valid` stays intact for the next case, and writes each field
    // with its lowest byte first, as BMP files store numbers.
    const auto patched = [](std::vector<uint8_t> b, std::initializer_list<Field> fields) {
        for (const Field& f : fields)
            for (int i = 0; i < f.size; ++i) b[f.offset + i] = static_cast<uint8_t>(f.value >> (8 * i));
        return b;
    };
    const auto withField = [&](size_t offset, uint32_t value, int size = 4) {
        return patched(valid, {{offset, value, size}});
    };
    // n must not exceed the size of `valid`, or the end iterator would lie outside it.
    const auto truncated = [&](size_t n) { return std::vector<uint8_t>(valid.begin(), valid.begin() + n); };
    BmpFile tiny;  // 1 x 1 at 24 bits
    // Bit fields need three masks; this file has only two.
    BmpFile twoMasks;
    twoMasks.bitCount = 16;
    twoMasks.compression = kBmpCompressionBitFields;
    twoMasks.coloursUsed = 2;
    twoMasks.table = {0x7C00, 0x03E0};

    // The positions are those of the BMP headers: 2 file size, 10 pixel offset, 14 length of the
    // information header, 18 width, 22 height, 28 bit count and 30 compression. Some values miss
    // by the least possible amount: a file size of 1077 lies one byte below the pixel offset of
    // 1078, and one cut removes just the last pixel byte.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"13 bytes", truncated(13)},
        {"not BM", withField(0, 'B' | 'A' << 8, 2)},
        {"information header cut", truncated(30)},
        {"core header", withField(14, 12)},
        {"version 5 header", withField(14, 124)},
        {"colour table cut", truncated(54 + 100)},
        {"pixels cut", truncated(valid.size() - 1)},
        {"pixels cut, file size 0xFFFFFFFF", patched(truncated(valid.size() - 1), {{2, 0xFFFFFFFF}})},
        {"file size below the offset", withField(2, 54 + 1024 - 1)},
        {"offset beyond the file", withField(10, static_cast<uint32_t>(valid.size() + 4))},
        {"offset 0xFFFFFFFF", withField(10, 0xFFFFFFFF)},
        {"width 0", withField(18, 0)},
        {"width negative", withField(18, 0xFFFFFFF8)},
        {"height 0", withField(22, 0)},
        {"height negative", withField(22, 0xFFFFFFFC)},
        {"width too large", withField(18, kMaxBmpDimension + 1)},
        {"height too large", withField(22, 0x7FFFFFFF)},
        // 16384 x 16384 at 24 bits would need 768 MiB; the file promises little.
        {"pixel store too large", patched(bmpBytes(tiny), {{18, kMaxBmpDimension}, {22, kMaxBmpDimension}})},
        {"bit count 0", withField(28, 0, 2)},
        {"bit count 3", withField(28, 3, 2)},
        {"bit count 64", withField(28, 64, 2)},
        {"run-length compression", withField(30, 1)},
        {"JPEG compression", withField(30, 4)},
        {"bit fields on 8 bits", withField(30, kBmpCompressionBitFields)},
        {"bit fields with two masks", bmpBytes(twoMasks)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibImage image;
        EXPECT_FALSE(load(image, c.bytes));
        EXPECT_TRUE(image.empty());
    }
}

// Random damage to the headers and the colour table of valid files: whatever
// loads must be a consistent image, and nothing may read out of bounds.
TEST(DibImageLoad, SurvivesDamagedHeaders) {
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (uint16_t bits : {1, 4, 8, 16, 24, 32}) {
        BmpFile file;
        file.width = 7;
        file.height = 5;
        file.bitCount = bits;
        // Indexed pictures need their colour table, and 16 and 32 bits get masks, so that the
        // undamaged file is complete for its depth.
        if (bits <= 8) file.table = colourRamp(1 << bits);
        if (bits == 16 || bits == 32) {
            file.compression = kBmpCompressionBitFields;
            file.table = {0xF800, 0x07E0, 0x001F};
        }
        file.pixel = [](int x, int y) { return static_cast<uint32_t>(x * 37 + y); };
        const std::vector<uint8_t> valid = bmpBytes(file);
        for (int round = 0; round < 2000; ++round) {
            std::vector<uint8_t> bytes = valid;
            const int damage = 1 + static_cast<int>(random() % 4);
            // Damage is kept to the first 70 bytes: the 54 of the headers and the 16 after them,
            // where the table or the masks begin. Damage further back would mostly change pixels,
            // which the loader has no reason to refuse.
            for (int i = 0; i < damage; ++i) bytes[random() % std::min<size_t>(bytes.size(), 70)] = static_cast<uint8_t>(random());
            // One file in four, on average, is cut as well. The new length lies between 0 and one
            // less than the old, so even an empty file can come up.
            if (random() % 4 == 0) bytes.resize(random() % bytes.size());
            DibImage image;
            // Either outcome is fine, as some damage leaves a readable picture; a refusal must
            // only leave the image empty.
            if (!load(image, bytes)) {
                ASSERT_TRUE(image.empty());
                continue;
            }
            ASSERT_GT(image.width(), 0);
            ASSERT_GT(image.height(), 0);
            // The pixel store must fit the size in the header, or pixelRgb() could reach beyond
            // its end.
            ASSERT_EQ(static_cast<int64_t>(image.bits().size()),
                      bmpRowLength(image.width(), image.header().bitCount) * image.height());
            // At most 8 by 8 pixels are read, as a damaged width or height may be very large. The
            // colours do not matter here, only that each read stays within the image's memory.
            for (int y = 0; y < std::min(image.height(), 8); ++y)
                for (int x = 0; x < std::min(image.width(), 8); ++x) (void)image.pixelRgb(x, y);
        }
    }
}

}  // namespace
}  // namespace orbilo
