/*
 * Paints a prepared RenderState into an image in one of two ways, chosen by its width. With a
 * width of 0 the classic page's pictures are loaded, the map, sky or pass plot is drawn at its
 * fixed size, and the result is enlarged. With a width above 0 the desktop view is painted
 * straight at the asked size and the scale is not used. Both paths work from pointers to the slots
 * in the state, which must therefore stay alive and unchanged while drawing. Failures come back as
 * text in the result.
 */
#include "ui/render/render_picture.h"

#include <QPainter>
#include <optional>

#include "engine/system_services.h"
#include "store/data_folder.h"
#include "tracking/catalogue_positions.h"
#include "tracking/land_outlines.h"
#include "ui/desktop/sky_view_logic.h"
#include "ui/desktop/world_map_logic.h"
#include "ui/dialogs/pass_plot_logic.h"
#include "ui/draw/draw_pass_plot.h"
#include "ui/draw/draw_sky.h"
#include "ui/draw/draw_sky_view.h"
#include "ui/draw/draw_world_map.h"
#include "ui/draw/page_pictures.h"
#include "ui/pages/map_logic.h"
#include "ui/pages/sky_logic.h"

namespace orbilo {

namespace {

QImage drawMapPicture(const RenderState& s, const std::vector<const TrackSlot*>& tracked,
                      const RenderPictures& pictures) {
    MapLogic logic;
    // A negative current means no current satellite and must not be used as an index.
    if (s.current >= 0) logic.follow(tracked[s.current]);
    Surface strip(kRenderMapWidth, kRenderMapHeight);
    // The whole strip gets the window background first, so parts the map drawing leaves alone are
    // not undefined.
    strip.fillWindowBackground({0, 0, strip.width(), strip.height()});
    Surface map(kMapViewWidth, kMapViewHeight);
    const Surface& image = pictures.map.maps[mapImageIndex(s.mapZoom)];
    // The scene is given the width of the loaded map image, or 0 when that image is null. Only the
    // strip is returned; the map surface is a helper for this call.
    drawMap(strip, map, pictures.map,
            logic.scene(mapInputsFrom(tracked, s.current, s.prefs, s.observer.location.place, s.mapZoom,
                                      image.isNull() ? 0 : image.width())));
    return strip.image();
}

QImage drawSkyPicture(const RenderState& s, const std::vector<const TrackSlot*>& tracked,
                      const RenderPictures& pictures) {
    Surface sky(kSkySurfaceSize, kSkySurfaceSize);
    SkyScene scene = composeSkyScene({tracked, s.current}, skySettingsFrom(s.prefs, s.skyRotation, s.declination));
    // The scene only points at the sprite, so pictures has to outlive the drawSky call.
    scene.sprite = &pictures.satellite;
    drawSky(sky, scene);
    return sky.image();
}

// Needs no tracked list: for a pass plot prepareRender fills in the pass and the satellite, and
// leaves the tracked slots empty.
QImage drawPassPicture(const RenderState& s, const RenderPictures& pictures) {
    Surface plot(kPassPlotWidth, kPassPlotHeight);
    // Times in UTC, as --at is given.
    drawPassPlot(plot, passPlotScene(passPlotInputsFrom(&s.pass, &s.satellite, s.at, 0.0, s.prefs, s.skyRotation, s.declination,
                                                        &pictures.satellite)));
    return plot.image();
}

// The desktop window's views at the asked size, drawn as the views draw them.
RenderedPicture drawDesktopPicture(const RenderState& s, const std::vector<const TrackSlot*>& tracked) {
    RenderedPicture rendered;
    QImage image(s.width, s.height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    if (s.kind == RenderKind::Sky) {
        SkyViewInputs in;
        in.now = s.at;
        in.observer = s.observerFrame;
        in.tracked = tracked;
        in.current = s.current;
        in.settings = skySettingsFrom(s.prefs, s.skyRotation, s.declination);
        MarkPictures marks;
        drawSkyView(painter, skyViewScene(s.width, s.height, in), marks);
        rendered.image = image;
        return rendered;
    }
    const std::string folder = chooseDataFolder(std::nullopt);
    const std::optional<std::string> landFile = locateResource(folder, systemServices().programFolder(), "land.bin");
    // A file that was not found gives an empty result, so the one test below covers both a missing
    // and an unreadable file. The reason is appended only when the loader gave one.
    const LandRead land = landFile ? loadLandOutlines(*landFile) : LandRead{};
    if (land.land.empty()) {
        rendered.error = "cannot read the land outlines " + findResource(folder, systemServices().programFolder(), "land.bin") +
                         (land.error.empty() ? "" : ": " + land.error);
        return rendered;
    }
    WorldView view;
    view.resize(s.width, s.height);
    view.centreOn(0.0, s.centreLongitude);
    CataloguePositions catalogue;
    WorldMapInputs in;
    in.now = s.at;
    in.tracked = tracked;
    in.current = s.current;
    in.observer = s.observer.location.place;
    in.options.currentFootprint = s.prefs.mapFootprint != 0;
    // The preference says "current only" while the option asks for the others, hence the
    // inversion.
    in.options.otherTracks = s.prefs.mapOrbitCurrentOnly == 0;
    // The state's catalogue is filled only for --whole-database, so its being non-empty stands for
    // that option. The positions must be updated to the program time before they are taken.
    if (!s.catalogue.empty()) {
        catalogue.setSatellites(s.catalogue);
        catalogue.update(s.at);
        in.catalogue = catalogue.positions();
        in.options.wholeDatabase = true;
    }
    // The cache is given the address of the outlines, so land has to be declared before it and
    // live until the map is drawn.
    WorldMapCache cache(&land.land);
    drawWorldMap(painter, worldMapScene(view, in), cache);
    rendered.image = image;
    return rendered;
}

}  // namespace

// Loads what the state's kind needs and returns the message for the first failure that matters.
// Later failures do not replace it, and an empty string means that nothing needed was missing.
std::string loadRenderPictures(const RenderState& state, RenderPictures& out) {
    const std::string folder = chooseDataFolder(std::nullopt);
    std::string missing;
    const PictureFailure note = [&](const char*, const std::string& file) {
        if (missing.empty()) missing = "cannot read the picture " + findResource(folder, systemServices().programFolder(), file);
    };
    if (state.kind != RenderKind::Map) {
        loadSatelliteSprite(folder, out.satellite, note);
        return missing;
    }
    // Of the two maps only the zoom level's is drawn.
    const std::string drawnMap = kMapPictureFiles[mapImageIndex(state.mapZoom)];
    loadMapPictures(folder, out.map, [&](const char* message, const std::string& file) {
        // A failure counts for the drawn map and for files that are neither map. If the zoom picks
        // kMapPictureFiles[0], a missing kMapPictureFiles[1] is let pass, though any other missing
        // picture still stops the render.
        if (file == drawnMap || (file != kMapPictureFiles[0] && file != kMapPictureFiles[1])) note(message, file);
    });
    return missing;
}

QImage drawRenderPicture(const RenderState& s, const RenderPictures& pictures) {
    std::vector<const TrackSlot*> tracked;
    for (const TrackSlot& slot : s.tracked) tracked.push_back(&slot);
    switch (s.kind) {
        case RenderKind::Map: return drawMapPicture(s, tracked, pictures);
        case RenderKind::Sky: return drawSkyPicture(s, tracked, pictures);
        case RenderKind::Pass: return drawPassPicture(s, pictures);
    }
    // Reached only for a value outside the three kinds; the result is then a null image.
    return {};
}

// The state must come from a prepareRender without error. Painting also relies on the application
// object that runRender creates beforehand.
RenderedPicture renderPrepared(const RenderState& state, int scale) {
    if (state.width > 0) {
        std::vector<const TrackSlot*> tracked;
        for (const TrackSlot& slot : state.tracked) tracked.push_back(&slot);
        return drawDesktopPicture(state, tracked);
    }
    RenderedPicture rendered;
    RenderPictures pictures;
    rendered.error = loadRenderPictures(state, pictures);
    if (!rendered.error.empty()) return rendered;
    const QImage image = drawRenderPicture(state, pictures);
    // Whole-number scaling with the fast transformation repeats pixels instead of blending them:
    // the 226 by 240 map strip at scale 3 becomes 678 by 720, each pixel a 3 by 3 block.
    rendered.image = scale == 1 ? image
                                : image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation);
    return rendered;
}

// Runs both steps for a caller that has only options. runRender calls them separately so that
// preparation errors are reported before the toolkit starts.
RenderedPicture renderPicture(const RenderOptions& options) {
    const PreparedRender prepared = prepareRender(options);
    if (!prepared.error.empty()) return {QImage(), prepared.error};
    return renderPrepared(prepared.state, options.scale);
}

}  // namespace orbilo
