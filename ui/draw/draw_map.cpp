#include "ui/draw/draw_map.h"

#include "ui/draw/fonts.h"

namespace orbilo {

namespace {

// The block of the world map the view shows; where it runs past the image's
// right edge it goes on from the left edge.
void drawBackground(Surface& map, const Surface& image, const MapWindow& window) {
    if (image.isNull()) {
        map.fill({0, 0, map.width(), map.height()}, Qt::black);
        return;
    }
    map.copy(0, 0, window.firstWidth, map.height(), image, window.sourceX, window.sourceY);
    if (window.firstWidth < map.width())
        map.copy(window.firstWidth, 0, map.width() - window.firstWidth, map.height(), image, 0, window.sourceY);
}

void drawTracks(Surface& map, const std::vector<MapTrackLines>& tracks) {
    for (const MapTrackLines& track : tracks) {
        // A black shadow one pixel down and right keeps the line readable on
        // any part of the map.
        map.selectPen({Qt::black, 2});
        map.drawLines(track.past, 1, 1);
        map.drawLines(track.future, 1, 1);
        map.selectPen({qColourOf(track.pastColour), 1});
        map.drawLines(track.past);
        map.selectPen({qColourOf(track.futureColour), 1});
        map.drawLines(track.future);
    }
}

void drawPanel(Surface& strip, const std::vector<MapText>& texts) {
    const QFont previous = strip.selectFont(infoFont());
    strip.fillWindowBackground(kMapPanelRow1);
    strip.fillWindowBackground(kMapPanelRow2);
    strip.setTextBackground(windowBackgroundColour());
    strip.setTextColour(Qt::black);
    for (const MapText& t : texts) strip.textAt(t.x, t.y, QString::fromUtf8(t.text.c_str()));
    strip.selectFont(previous);
}

}  // namespace

void drawMapWindow(Surface& map, const MapPictures& pictures, const MapScene& scene) {
    drawBackground(map, pictures.maps[scene.zoom == 1 ? 1 : 0], scene.window);

    if (scene.observer) {
        Sprite observer = pictures.observer;
        observer.setPosition(scene.observer->x, scene.observer->y);
        observer.draw(map);
    }

    if (!scene.footprint.empty()) {
        map.selectPen({QColor(255, 255, 0), 2});
        map.drawLines(scene.footprint);
    }
    drawTracks(map, scene.tracks);

    Sprite satellite = pictures.satellite;
    for (const MapSatellite& s : scene.satellites) {
        satellite.setFrame(s.frame);
        satellite.setPosition(s.at.x, s.at.y);
        satellite.draw(map);
    }
}

void drawMap(Surface& strip, Surface& map, const MapPictures& pictures, const MapScene& scene) {
    drawMapWindow(map, pictures, scene);
    strip.copy(kMapRect.left, kMapRect.top, map.width(), map.height(), map);
    // The frame takes the two pixels right of and below the map rectangle.
    const PixelRect frame{kMapRect.left, kMapRect.top, kMapRect.right + 2, kMapRect.bottom + 2};
    strip.frame3d(frame, Qt::black, QColor(128, 128, 128));
    if (scene.panel) drawPanel(strip, *scene.panel);
}

}  // namespace orbilo
