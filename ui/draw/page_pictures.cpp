#include "ui/draw/page_pictures.h"

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "store/data_folder.h"
#include "ui/draw/display_image.h"

namespace orbilo {

void showPictureFailure(const char* message, const std::string&) {
    showMessage({"Error", message, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

namespace {

bool loadSprite(const std::string& dataFolder, Sprite& out, const char* name, int frames, const char* message,
                const PictureFailure& onFailure) {
    const std::string exe = executableFolder();
    const std::string image = std::string(name) + ".bmp", mask = std::string(name) + "_msk.bmp";
    if (out.load(findResource(dataFolder, exe, image), findResource(dataFolder, exe, mask), frames)) return true;
    onFailure(message, image);
    return false;
}

}  // namespace

void loadMapPictures(const std::string& dataFolder, MapPictures& out, const PictureFailure& onFailure) {
    for (int zoom = 0; zoom < 2; ++zoom) {
        const char* name = kMapPictureFiles[zoom];
        if (!loadDisplayImage(findResource(dataFolder, executableFolder(), name), out.maps[zoom]))
            onFailure("Failed to load Map BMP", name);
    }
    loadSprite(dataFolder, out.observer, "spreye", 1, "Failed to load Observer BMP", onFailure);
    loadSprite(dataFolder, out.satellite, "sprsat", kSatelliteSpriteFrames, "Failed to load Satellite BMP", onFailure);
}

bool loadSatelliteSprite(const std::string& dataFolder, Sprite& out, const PictureFailure& onFailure) {
    return loadSprite(dataFolder, out, "sprsat", kSatelliteSpriteFrames, "Failed to load Satellite BMP", onFailure);
}

}  // namespace orbilo
