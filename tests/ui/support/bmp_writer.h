#pragma once
// Writes bitmap files for the tests: any bit count, colour table and
// header field, with the pixels given top row first.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbilo::test {

struct BmpFile {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    // Written right after the information header: 0xRRGGBB colours, or the
    // red, green and blue masks for bit fields.
    std::vector<uint32_t> table;
    // The stored value of the pixel at (x, y), y from the top: a colour
    // index, a 16- or 32-bit word, or 0xRRGGBB for 24 bits.
    std::function<uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
    // Header fields that tests break on purpose.
    std::optional<uint32_t> fileSizeField;
    std::optional<uint32_t> pixelOffsetField;
    uint32_t infoHeaderSize = 40;
};

std::vector<uint8_t> bmpBytes(const BmpFile& file);

// Writes bytes to a file; false on failure.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace orbilo::test
