/*
 * Loads the world maps and sprites from wherever findResource locates them and hands each failure
 * to the caller's PictureFailure. Loading itself shows nothing; showPictureFailure is the handler
 * that opens a message box, and it shares a set of file names with forgetPictureFailures so that
 * repeated loads stay quiet.
 */
#include "ui/draw/page_pictures.h"

#include <set>

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "store/data_folder.h"
#include "ui/draw/display_image.h"

namespace orbilo {

namespace {

// The pictures reported in this run, by file name.
std::set<std::string>& reportedPictures() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

void showPictureFailure(const char* message, const std::string& file) {
    // insert yields false in second for a name already in the set. The name goes in before the box
    // opens, so a further failure of the same file returns here at once.
    if (!reportedPictures().insert(file).second) return;
    showMessage({"Error", message, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

void forgetPictureFailures() { reportedPictures().clear(); }

namespace {

bool loadSprite(const std::string& dataFolder, Sprite& out, const char* name, int frames, const char* message,
                const PictureFailure& onFailure) {
    const std::string program = systemServices().programFolder();
    const std::string image = std::string(name) + ".bmp", mask = std::string(name) + "_msk.bmp";
    // Image and mask must both load, but a failure is reported under the image's name even if the
    // mask caused it.
    if (out.load(findResource(dataFolder, program, image), findResource(dataFolder, program, mask), frames)) return true;
    onFailure(message, image);
    return false;
}

}  // namespace

void loadMapPictures(const std::string& dataFolder, MapPictures& out, const PictureFailure& onFailure) {
    // A failed map does not stop the other map or the sprites from being tried. Both maps share
    // one message but report different file names.
    for (int zoom = 0; zoom < 2; ++zoom) {
        const char* name = kMapPictureFiles[zoom];
        if (!loadDisplayImage(findResource(dataFolder, systemServices().programFolder(), name), out.maps[zoom]))
            onFailure("Failed to load Map BMP", name);
    }
    loadSprite(dataFolder, out.observer, "spreye", 1, "Failed to load Observer BMP", onFailure);
    loadSprite(dataFolder, out.satellite, "sprsat", kSatelliteSpriteFrames, "Failed to load Satellite BMP", onFailure);
}

bool loadSatelliteSprite(const std::string& dataFolder, Sprite& out, const PictureFailure& onFailure) {
    return loadSprite(dataFolder, out, "sprsat", kSatelliteSpriteFrames, "Failed to load Satellite BMP", onFailure);
}

}  // namespace orbilo
