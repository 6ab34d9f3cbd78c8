#pragma once
// A small picture with a transparency mask, drawn centred on a point. A strip
// of frameCount equal frames side by side holds the sprite's variants.
//
// Loading prepares an AND mask and a picture that is black wherever the
// sprite is transparent, so that drawing is two block operations: the mask
// blackens the sprite's shape on the target, and OR then adds its colours.
#include <string>

#include <QImage>

#include "ui/draw/surface.h"

namespace orbilo {

class Sprite {
public:
    // Reads the picture and its mask (white where transparent). False when
    // either cannot be read or the frame count is not positive.
    bool load(const std::string& imagePath, const std::string& maskPath, int frameCount);

    // Ignored unless 0 <= i < frameCount().
    void setFrame(int i);
    void setPosition(int x, int y);
    // Draws the current frame centred on the position. A sprite that did not
    // load draws nothing.
    void draw(Surface& target) const;

    int x() const { return x_; }
    int y() const { return y_; }
    int frame() const { return frame_; }
    int frameCount() const { return frameCount_; }
    int frameWidth() const { return frameWidth_; }
    int height() const { return height_; }
    const Surface& image() const { return image_; }
    const QImage& mask() const { return mask_; }

private:
    Surface image_;  // black where transparent
    QImage mask_;    // one bit: 1 where transparent
    int x_ = 0;
    int y_ = 0;
    int frame_ = 0;
    int frameCount_ = 0;
    int frameWidth_ = 0;
    int height_ = 0;
};

}  // namespace orbilo
