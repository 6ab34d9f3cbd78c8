// Bitmap files from outside: any bytes either load into an image whose
// pixel store matches its header or are refused, and every pixel of a loaded
// image can be read. This is the decoding the sprites and map pictures rely
// on; turning the pixels into surfaces and masks is Qt's and is not fuzzed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_data_folder.h"
#include "ui/draw/dib_image.h"

using namespace orbilo;

namespace {

// At most this many rows and columns are read, evenly spread and always
// including the last, so that a large picture does not slow the run.
constexpr int32_t kSampledLines = 256;

std::vector<int32_t> sampledLines(int32_t count) {
    std::vector<int32_t> lines;
    const int32_t step = std::max<int32_t>(1, count / kSampledLines);
    for (int32_t i = 0; i < count; i += step) lines.push_back(i);
    if (lines.back() != count - 1) lines.push_back(count - 1);
    return lines;
}

void checkImage(const DibImage& image) {
    const int64_t rowLength = bmpRowLength(image.width(), image.header().bitCount);
    if (rowLength <= 0 || image.bits().size() != static_cast<size_t>(rowLength * image.height()))
        fuzz::fuzzFailure("bmp: pixel store does not match the header");
    if (image.colourCount() < 0 || image.colourCount() > 256) fuzz::fuzzFailure("bmp: colour count");
    if (image.palette().empty() || image.palette().size() > 256) fuzz::fuzzFailure("bmp: palette size");
    uint32_t mix = 0;
    for (int32_t y : sampledLines(image.height()))
        for (int32_t x : sampledLines(image.width())) mix ^= image.pixelRgb(x, y);
    if (mix > 0xFFFFFF) fuzz::fuzzFailure("bmp: a colour beyond 24 bits");
    if (image.pixelRgb(-1, 0) != 0 || image.pixelRgb(image.width(), image.height()) != 0)
        fuzz::fuzzFailure("bmp: a pixel outside the image has a colour");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DibImage fromBytes;
    const bool loaded = fromBytes.loadBmpBytes(data, size);
    if (loaded) checkImage(fromBytes);
    else if (!fromBytes.empty()) fuzz::fuzzFailure("bmp: a refused file left pixels");

    // The same bytes through the file reader.
    const auto& folder = fuzz::fuzzDataFolder();
    folder.put("fuzz.bmp", data, size);
    DibImage fromFile;
    if (fromFile.loadBmp(dataFilePath("fuzz.bmp")) != loaded || fromFile.bits() != fromBytes.bits())
        fuzz::fuzzFailure("bmp: the file and its bytes load differently");
    return 0;
}
