#include "ui/draw/draw_map.h"

#include <algorithm>
#include <string>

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
    const std::vector<int> columns =
        panelTextColumns(texts, [&strip](const std::string& text) {
            return strip.textSize(QString::fromUtf8(text.c_str())).width();
        });
    for (size_t i = 0; i < texts.size(); ++i) strip.textAt(columns[i], texts[i].y, QString::fromUtf8(texts[i].text.c_str()));
    strip.selectFont(previous);
}

}  // namespace

std::vector<int> panelTextColumns(const std::vector<MapText>& texts,
                                  const std::function<int(const std::string&)>& textWidth) {
    std::vector<int> columns(texts.size()), widths(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        widths[i] = textWidth(texts[i].text);
        columns[i] = texts[i].x;
    }
    auto sameRow = [&texts](size_t a, size_t b) { return texts[a].y == texts[b].y; };
    // Left to right: a text that would run into the next one pushes it on.
    for (size_t i = 1; i < texts.size(); ++i)
        if (sameRow(i - 1, i)) columns[i] = std::max(columns[i], columns[i - 1] + widths[i - 1] + kPanelTextGap);
    // Right to left: a row that then runs past the panel's right edge is
    // pulled back, as far as its left edge allows.
    for (size_t i = texts.size(); i-- > 0;) {
        const bool last = i + 1 == texts.size() || !sameRow(i, i + 1);
        const int end = last ? kMapPanelRow2.right : columns[i + 1] - kPanelTextGap;
        columns[i] = std::max(std::min(columns[i], end - widths[i]), kMapPanelRow2.left);
    }
    return columns;
}

void drawMapWindow(Surface& map, const MapPictures& pictures, const MapScene& scene) {
    drawBackground(map, pictures.maps[scene.zoom == MapZoom::Close ? 1 : 0], scene.window);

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
