/*
 * Loads a strip of frames with its mask and draws one frame by AND, then OR. Loading blackens the
 * transparent pixels of the picture, so that the OR leaves the target unchanged there.
 */
#include "ui/draw/sprite.h"

#include "ui/draw/dib_image.h"
#include "ui/draw/display_image.h"

namespace orbilo {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// White pixels of the mask picture become 1 (transparent), all others 0.
QImage maskFromDib(const DibImage& dib) {
    QImage mask = makeMask(dib.width(), dib.height());
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x)
            if (dib.pixelRgb(x, y) == kWhite) mask.setPixel(x, y, 1);
    return mask;
}

}  // namespace

// The sprite is reset first, so a failed load keeps nothing of an earlier picture. If only the
// mask was read, image_ stays null and draw does nothing.
bool Sprite::load(const std::string& imagePath, const std::string& maskPath, int frameCount) {
    *this = Sprite();
    DibImage dib;
    if (!dib.loadBmp(maskPath)) return false;
    mask_ = maskFromDib(dib);

    if (frameCount <= 0 || !dib.loadBmp(imagePath)) return false;
    height_ = dib.height();
    x_ = y_ = 0;
    frame_ = 0;
    frameCount_ = frameCount;
    // Integer division: a strip 100 pixels wide with 3 frames gives 33, and the last column is
    // unused.
    frameWidth_ = dib.width() / frameCount;

    const Surface picture = surfaceFromDib(dib);
    image_ = Surface(picture.width(), picture.height());
    image_.maskedCopy(0, 0, picture.width(), picture.height(), picture, mask_);
    return true;
}

void Sprite::setFrame(int i) {
    if (i >= 0 && i < frameCount_) frame_ = i;
}

void Sprite::setPosition(int x, int y) {
    x_ = x;
    y_ = y;
}

void Sprite::draw(Surface& target) const {
    if (image_.isNull() || mask_.isNull()) return;
    const int left = x_ - frameWidth_ / 2;
    const int top = y_ - height_ / 2;
    const int column = frameWidth_ * frame_;
    // The AND must come first: OR can only add bits, so the shape has to be black before the
    // colours go in.
    target.andMask(left, top, frameWidth_, height_, mask_, column, 0);
    target.orBlock(left, top, frameWidth_, height_, image_, column, 0);
}

}  // namespace orbilo
