#pragma once
// The pages' pictures (world maps and sprites), found through findResource:
// the data folder's copy, else the one beside the program, else the
// installed one. The map page, the sky page, the pass plot and the render
// command all load them here.
#include <functional>
#include <string>

#include "ui/draw/draw_map.h"
#include "ui/draw/sprite.h"

namespace orbilo {

// File names of the two world maps, zoom 0 and zoom 1.
inline constexpr const char* kMapPictureFiles[2] = {"map400.bmp", "map1000.bmp"};
// Frames of the satellite sprite, by satSymbolCode.
constexpr int kSatelliteSpriteFrames = 4;

// Called once for each picture that did not load, with the message the
// pages show for it ("Failed to load Map BMP") and the file's name.
using PictureFailure = std::function<void(const char* message, const std::string& file)>;

// The pages' own PictureFailure: an "Error" message box with the message,
// once per picture in a run. The pages load their pictures each time they
// are shown, and one message says all there is to say.
void showPictureFailure(const char* message, const std::string& file);
// Forgets which pictures were reported, as at the start of a run.
void forgetPictureFailures();

// The map page's pictures; a map that does not load stays null, a sprite
// that does not load draws nothing.
void loadMapPictures(const std::string& dataFolder, MapPictures& out, const PictureFailure& onFailure);

// The satellite sprite of the sky page and the pass plot; false when it did
// not load (reported through onFailure).
bool loadSatelliteSprite(const std::string& dataFolder, Sprite& out, const PictureFailure& onFailure);

}  // namespace orbilo
