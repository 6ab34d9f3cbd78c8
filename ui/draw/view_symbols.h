#pragma once
// The symbols and name labels of the desktop views, drawn with a painter in
// its logical pixels, anti-aliased: a satellite in the classic sprites'
// colours (the current one warm, the others cool, dark in the Earth's
// shadow), the Sun, the Moon and the observer.
#include <QImage>
#include <QPointF>
#include <map>
#include <span>
#include <string>
#include <tuple>

#include "tracking/world_view.h"

class QPainter;

namespace orbilo {

// A satellite's symbol spans this many logical pixels, the current one a third more.
inline constexpr double kSatelliteSymbolSize = 13.0;

// The half size of a satellite's symbol, for keeping labels clear of it.
double satelliteSymbolRadius(bool current);

void drawSatelliteSymbol(QPainter& painter, QPointF centre, bool sunlit, bool current);
void drawSunSymbol(QPainter& painter, QPointF centre);
void drawMoonSymbol(QPainter& painter, QPointF centre);
void drawObserverSymbol(QPainter& painter, QPointF centre);

// A mark to name, or with an empty name one that names keep clear of.
struct NamedMark {
    ViewPoint at;
    std::string name;  // UTF-8
    double markRadius = 0.0;
    bool current = false;
};

// Satellite symbols and name labels, each drawn once into a small picture
// at the painter's device pixel ratio and then copied wherever it is shown,
// which keeps hundreds of them quick to draw.
class MarkPictures {
public:
    void drawSatellite(QPainter& painter, QPointF centre, bool sunlit, bool current);
    // Names beside their marks on small dark chips, placed so that they do
    // not pile up (label_layout.h): earlier marks win, and a name without
    // room inside width x height is left out. The current satellite's name is
    // bold and yellow.
    void drawLabels(QPainter& painter, std::span<const NamedMark> marks, double width, double height);

private:
    const QImage& symbol(bool sunlit, bool current, double ratio);
    const QImage& label(const std::string& name, bool current, double ratio);

    std::map<std::tuple<bool, bool, double>, QImage> symbols_;
    std::map<std::tuple<std::string, bool, double>, QImage> labels_;
};

}  // namespace orbilo
