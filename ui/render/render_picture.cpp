#include "ui/render/render_picture.h"

#include <optional>

#include "engine/system_services.h"
#include "store/data_folder.h"
#include "ui/dialogs/pass_plot_logic.h"
#include "ui/draw/draw_pass_plot.h"
#include "ui/draw/draw_sky.h"
#include "ui/draw/page_pictures.h"
#include "ui/pages/map_logic.h"
#include "ui/pages/sky_logic.h"

namespace orbilo {

namespace {

QImage drawMapPicture(const RenderState& s, const std::vector<const TrackSlot*>& tracked,
                      const RenderPictures& pictures) {
    MapLogic logic;
    if (s.current >= 0) logic.follow(tracked[s.current]);
    Surface strip(kRenderMapWidth, kRenderMapHeight);
    strip.fillWindowBackground({0, 0, strip.width(), strip.height()});
    Surface map(kMapViewWidth, kMapViewHeight);
    const Surface& image = pictures.map.maps[mapImageIndex(s.mapZoom)];
    drawMap(strip, map, pictures.map,
            logic.scene(mapInputsFrom(tracked, s.current, s.prefs, s.observer.location.place, s.mapZoom,
                                      image.isNull() ? 0 : image.width())));
    return strip.image();
}

QImage drawSkyPicture(const RenderState& s, const std::vector<const TrackSlot*>& tracked,
                      const RenderPictures& pictures) {
    Surface sky(kSkySurfaceSize, kSkySurfaceSize);
    SkyScene scene = composeSkyScene({tracked, s.current}, skySettingsFrom(s.prefs, s.skyRotation, s.declination));
    scene.sprite = &pictures.satellite;
    drawSky(sky, scene);
    return sky.image();
}

QImage drawPassPicture(const RenderState& s, const RenderPictures& pictures) {
    Surface plot(kPassPlotWidth, kPassPlotHeight);
    // Times in UTC, as --at is given.
    drawPassPlot(plot, passPlotScene(passPlotInputsFrom(&s.pass, &s.satellite, s.at, 0.0, s.prefs, s.skyRotation, s.declination,
                                                        &pictures.satellite)));
    return plot.image();
}

}  // namespace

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
    return {};
}

RenderedPicture renderPrepared(const RenderState& state, int scale) {
    RenderedPicture rendered;
    RenderPictures pictures;
    rendered.error = loadRenderPictures(state, pictures);
    if (!rendered.error.empty()) return rendered;
    const QImage image = drawRenderPicture(state, pictures);
    rendered.image = scale == 1 ? image
                                : image.scaled(image.width() * scale, image.height() * scale, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation);
    return rendered;
}

RenderedPicture renderPicture(const RenderOptions& options) {
    const PreparedRender prepared = prepareRender(options);
    if (!prepared.error.empty()) return {QImage(), prepared.error};
    return renderPrepared(prepared.state, options.scale);
}

}  // namespace orbilo
