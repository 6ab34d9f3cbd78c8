#include "ui/draw/draw_world_map.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "tracking/day_night.h"
#include "tracking/land_outlines.h"
#include "ui/draw/fonts.h"

namespace orbilo {

namespace {

constexpr double kPiExact = std::numbers::pi;
constexpr double kDegreeExact = kPiExact / 180.0;
// Each step down from day (the Sun at the horizon, then at each twilight's
// lower limit) darkens the map by this share, so that the night, four steps
// down, keeps about half the day's brightness.
constexpr double kStepDarkening = 0.16;
constexpr double kGridSpacing = 70.0;  // pixels between grid lines at least

QColor colourOf(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

// Runs work(firstRow, endRow) over bands of a picture's rows, on up to four
// threads for a large picture.
template <class Work>
void inRowBands(const QImage& picture, Work work) {
    constexpr qsizetype kPixelsPerThread = 1 << 19;
    const int height = picture.height();
    const int bands = static_cast<int>(std::clamp<qsizetype>(picture.width() * qsizetype{height} / kPixelsPerThread, 1,
                                                             std::min(4u, std::max(1u, std::thread::hardware_concurrency()))));
    std::vector<std::jthread> helpers;
    for (int b = 1; b < bands; ++b) helpers.emplace_back([&work, b, bands, height] { work(height * b / bands, height * (b + 1) / bands); });
    work(0, height / bands);
}

// Radians (longitude right, latitude up) to the view's pixels, for copy 0.
QTransform viewTransform(const WorldView& view) {
    const double ppr = view.pixelsPerRadian();
    return QTransform(ppr, 0, 0, -ppr, view.xOf(0.0), view.yOf(0.0));
}

// The copies k (x + k·copyWidth) of a span of columns that meet left..right.
std::pair<int, int> copiesMeeting(double spanLeft, double spanRight, double copyWidth, double left, double right) {
    return {static_cast<int>(std::ceil((left - spanRight) / copyWidth)),
            static_cast<int>(std::floor((right - spanLeft) / copyWidth))};
}

// The view's columns of a place: its copy nearest the centre and every other
// one within the view widened by margin.
template <class Each>
void forEachCopy(const WorldView& view, const GeoPoint& place, double margin, Each each) {
    const ViewPoint p = view.project(place.latitudeRad, place.longitudeRad);
    const auto [first, last] = copiesMeeting(p.x, p.x, view.worldWidth(), -margin, view.width() + margin);
    for (int k = first; k <= last; ++k) each(QPointF(p.x + k * view.worldWidth(), p.y));
}

// A line through map points (radians, running on across the date line) at
// every copy, one segment at a time: short lines are drawn at once, where a
// long one that crosses much of the picture costs far more.
void drawSegments(QPainter& painter, const WorldView& view, std::span<const MapPoint> points, double margin) {
    if (points.size() < 2) return;
    double west = points[0].longitude, east = west;
    for (const MapPoint& m : points) west = std::min(west, m.longitude), east = std::max(east, m.longitude);
    const CopyRange copies = view.copiesOf(west, east, margin);
    const double w = view.width() + margin, h = view.height() + margin;
    for (int k = copies.first; k <= copies.last; ++k) {
        const double dx = k * view.worldWidth();
        QPointF a(view.xOf(points[0].longitude) + dx, view.yOf(points[0].latitude));
        for (size_t i = 1; i < points.size(); ++i) {
            const QPointF b(view.xOf(points[i].longitude) + dx, view.yOf(points[i].latitude));
            const bool beside = (a.x() < -margin && b.x() < -margin) || (a.x() > w && b.x() > w) ||
                                (a.y() < -margin && b.y() < -margin) || (a.y() > h && b.y() > h);
            if (!beside) painter.drawLine(a, b);
            a = b;
        }
    }
}

double gridStepDegrees(const WorldView& view) {
    const double pixelsPerDegree = view.pixelsPerRadian() * kDegreeExact;
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0})
        if (step * pixelsPerDegree >= kGridSpacing) return step;
    return 30.0;
}

QString degreesText(double degrees, char positive, char negative) {
    const double rounded = std::round(degrees);
    const QString number = QString::number(std::fabs(rounded), 'f', 0) + QChar(0x00B0);
    if (rounded == 0.0 || std::fabs(rounded) == 180.0) return number;
    return number + QLatin1Char(rounded > 0 ? positive : negative);
}

// Meridians and parallels in crisp one-pixel lines, and their degrees along
// the bottom and the left edge of the globe shown.
void drawGrid(QPainter& p, const WorldView& view, const WorldMapColours& colours) {
    const double step = gridStepDegrees(view);
    const double top = std::max(0.0, view.yOf(kPiExact / 2)), bottom = std::min(view.height(), view.yOf(-kPiExact / 2));
    const double halfSpan = view.width() / 2 / view.pixelsPerRadian() / kDegreeExact;
    const double centre = view.centreLongitude() / kDegreeExact;
    const double firstMeridian = std::ceil((centre - halfSpan) / step) * step;
    const auto meridians = [&](auto each) {
        for (double lon = firstMeridian; lon <= centre + halfSpan; lon += step) each(lon, view.xOf(lon * kDegreeExact));
    };
    const auto parallels = [&](auto each) {
        for (double lat = -90.0 + step; lat < 90.0 - 1e-9; lat += step) {
            const double y = view.yOf(lat * kDegreeExact);
            if (y > top && y < bottom) each(lat, y);
        }
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colourOf(colours.grid), 1.0));
    meridians([&](double, double x) { p.drawLine(QPointF(x, top), QPointF(x, bottom)); });
    parallels([&](double, double y) { p.drawLine(QPointF(0, y), QPointF(view.width(), y)); });

    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(viewFont(10.0));
    p.setPen(QColor(215, 225, 245));
    const QFontMetricsF metrics(p.font());
    meridians([&](double lon, double x) {
        const double wrapped = wrapLongitude(lon * kDegreeExact) / kDegreeExact;
        p.drawText(QPointF(x + 3, bottom - metrics.descent() - 2),
                   degreesText(std::fabs(wrapped) > 179.5 ? 180.0 : wrapped, 'E', 'W'));
    });
    parallels([&](double lat, double y) {
        if (y - metrics.ascent() > top && y < bottom - 2 * metrics.height()) p.drawText(QPointF(3, y - 3), degreesText(lat, 'N', 'S'));
    });
    p.restore();
}

// Darkens every pixel of the globe by the Sun's elevation there: a step at
// the horizon and at each twilight's lower limit, each step blended over one
// device pixel so that its edge is smooth. The elevation is worked out per
// pixel from a part per row and a part per column.
void shadeNight(QImage& picture, const WorldView& view, const GeoPoint& subsolar) {
    const double ratio = view.devicePixelRatio();
    const double perDevicePixel = 1.0 / (view.pixelsPerRadian() * ratio);  // radians
    // Darkness by the sine of the Sun's elevation, fine enough that each step's
    // one-pixel blend spans several entries.
    const int entries = static_cast<int>(std::clamp(8.0 / perDevicePixel, 1024.0, 65536.0));
    std::vector<uint16_t> factor(entries);
    for (int i = 0; i < entries; ++i) {
        const double s = -1.0 + 2.0 * i / (entries - 1);
        double f = 1.0;
        for (double limit : kTwilightElevations) {
            const double cover = std::clamp((std::sin(limit) - s) / perDevicePixel + 0.5, 0.0, 1.0);
            f *= 1.0 - kStepDarkening * cover;
        }
        factor[i] = static_cast<uint16_t>(std::lround(f * 256.0));
    }
    const double dayFrom = std::sin(kTwilightElevations[0]) + perDevicePixel;

    // Per pixel the table index is base + span · cosHourAngle[x], with base
    // and span from the row's latitude.
    const int width = picture.width();
    const double scale = (entries - 1) / 2.0;
    std::vector<float> cosHourAngle(width);
    for (int x = 0; x < width; ++x) {
        const double lon = view.centreLongitude() + ((x + 0.5) / ratio - view.width() / 2) / view.pixelsPerRadian();
        cosHourAngle[x] = static_cast<float>(std::cos(lon - subsolar.longitudeRad));
    }
    const double sinSun = std::sin(subsolar.latitudeRad), cosSun = std::cos(subsolar.latitudeRad);
    inRowBands(picture, [&](int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
        const double lat = view.centreLatitude() - ((y + 0.5) / ratio - view.height() / 2) / view.pixelsPerRadian();
        if (std::fabs(lat) > kPiExact / 2) continue;  // a margin
        const double a = std::sin(lat) * sinSun, b = std::cos(lat) * cosSun;
        if (a - std::fabs(b) >= dayFrom) continue;  // all day
        const float base = static_cast<float>((a + 1.0) * scale + 0.5), span = static_cast<float>(b * scale);
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int index = std::clamp(static_cast<int>(base + span * cosHourAngle[x]), 0, entries - 1);
            const uint32_t f = factor[index];
            if (f >= 256) continue;
            const uint32_t c = row[x];
            row[x] = 0xFF000000u | ((((c & 0xFF00FFu) * f) >> 8) & 0xFF00FFu) | ((((c & 0x00FF00u) * f) >> 8) & 0x00FF00u);
        }
    }
    });
}

void drawFootprints(QPainter& p, const WorldView& view, const std::vector<WorldMapFootprint>& footprints) {
    for (const WorldMapFootprint& f : footprints) {
        p.setPen(f.current ? QPen(QColor(255, 255, 0), 2.0, Qt::SolidLine, Qt::RoundCap)
                           : QPen(QColor(190, 190, 40), 1.2, Qt::SolidLine, Qt::RoundCap));
        drawSegments(p, view, f.outline, 2.0);
    }
}

// Each half in its colour over a dark casing, which keeps the line readable
// on any part of the map as the classic map's shadow does.
void drawTracks(QPainter& p, const WorldView& view, const std::vector<WorldMapTrack>& tracks) {
    for (const WorldMapTrack& t : tracks) {
        p.setPen(QPen(Qt::black, 3.6, Qt::SolidLine, Qt::RoundCap));
        drawSegments(p, view, t.past, 4.0);
        drawSegments(p, view, t.future, 4.0);
        p.setPen(QPen(colourOf(t.pastColour), 1.8, Qt::SolidLine, Qt::RoundCap));
        drawSegments(p, view, t.past, 4.0);
        p.setPen(QPen(colourOf(t.futureColour), 1.8, Qt::SolidLine, Qt::RoundCap));
        drawSegments(p, view, t.future, 4.0);
    }
}

// Small squares on whole pixels, one colour per orbit class, drawn class by
// class: whole-pixel rectangles fill several times quicker than others.
void drawCatalogue(QPainter& p, const WorldView& view, std::span<const CataloguePosition> catalogue) {
    if (catalogue.empty()) return;
    // Kept from one redraw to the next, so that tens of thousands of points
    // do not allocate every time.
    thread_local std::vector<QRect> squares[kOrbitClassCount];
    for (auto& list : squares) list.clear();
    // The projection written out, as it runs for every point: the column
    // taken to the first copy from the left edge on, then every copy across.
    const double ppr = view.pixelsPerRadian(), copyWidth = view.worldWidth();
    const double x0 = view.xOf(0.0), y0 = view.yOf(0.0);
    const double right = view.width() + 2, bottom = view.height() + 2;
    for (const CataloguePosition& c : catalogue) {
        const double y = y0 - c.subPoint.latitudeRad * ppr;
        if (y < -2 || y > bottom) continue;
        double x = x0 + c.subPoint.longitudeRad * ppr;
        x -= std::floor((x + 2) / copyWidth) * copyWidth;
        for (; x < right; x += copyWidth)
            squares[static_cast<int>(c.orbitClass)].push_back(
                QRect(static_cast<int>(std::floor(x)) - 1, static_cast<int>(std::floor(y)) - 1, 3, 3));
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < kOrbitClassCount; ++k) {
        p.setBrush(colourOf(kOrbitClassColours[k]));
        p.drawRects(squares[k].data(), static_cast<int>(squares[k].size()));
    }
    p.restore();
}

// Which colour is which orbit class, and how many of each there are, in the
// bottom left corner above the grid's degrees.
void drawCatalogueKey(QPainter& p, const WorldView& view, std::span<const CataloguePosition> catalogue) {
    if (catalogue.empty()) return;
    int counts[kOrbitClassCount] = {};
    for (const CataloguePosition& c : catalogue) ++counts[static_cast<int>(c.orbitClass)];
    p.save();
    p.setFont(viewFont(11.0));
    const QFontMetricsF metrics(p.font());
    const double line = metrics.height() + 2, padding = 6;
    double width = 0;
    std::vector<QString> texts;
    for (int k = 0; k < kOrbitClassCount; ++k) {
        texts.push_back(QString::fromLatin1(orbitClassName(static_cast<OrbitClass>(k))) + QStringLiteral("  ") +
                        QString::number(counts[k]));
        width = std::max(width, metrics.horizontalAdvance(texts.back()));
    }
    const double bottom = std::min(view.height(), view.yOf(-kPiExact / 2)) - metrics.height() - 6;
    const QRectF box(8, bottom - kOrbitClassCount * line - 2 * padding, width + line + 2 * padding, kOrbitClassCount * line + 2 * padding);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
    p.drawRoundedRect(box, 4, 4);
    for (int k = 0; k < kOrbitClassCount; ++k) {
        const double y = box.top() + padding + k * line;
        p.fillRect(QRectF(box.left() + padding, y + line / 2 - 4, 8, 8), colourOf(kOrbitClassColours[k]));
        p.setPen(QColor(240, 242, 246));
        p.drawText(QPointF(box.left() + padding + line, y + metrics.ascent() + 1), texts[k]);
    }
    p.restore();
}

}  // namespace

WorldMapCache::WorldMapCache(const LandOutlines* land) {
    if (!land) return;
    const auto outline = [](std::span<const MapPoint> points) {
        Outline o;
        o.points.reserve(static_cast<qsizetype>(points.size()));
        for (const MapPoint& m : points) o.points.append(QPointF(m.longitude, m.latitude));
        o.bounds = o.points.boundingRect();
        return o;
    };
    for (int i = 0; i < land->ringCount(); ++i) rings_.push_back(outline(land->ring(i)));
    for (int i = 0; i < land->coastlineCount(); ++i) coastlines_.push_back(outline(land->coastline(i)));
}

void WorldMapCache::paintLand(QImage& target, const QTransform& copy0, double copyWidth,
                              const WorldMapColours& colours) const {
    const double ratio = target.devicePixelRatio();
    uchar* const bits = target.bits();  // detached once, before the threads share it
    inRowBands(target, [&](int firstRow, int endRow) {
        // This band's rows as a picture of their own, in the same memory.
        QImage band(bits + qsizetype{firstRow} * target.bytesPerLine(), target.width(), endRow - firstRow,
                    target.bytesPerLine(), target.format());
        band.setDevicePixelRatio(ratio);
        const double top = firstRow / ratio, bottom = endRow / ratio, right = target.width() / ratio;
        QPainter p(&band);
        const auto each = [&](const std::vector<Outline>& outlines, auto draw) {
            for (const Outline& o : outlines) {
                const QRectF at = copy0.mapRect(o.bounds);
                if (at.bottom() < top || at.top() > bottom) continue;
                const auto [first, last] = copiesMeeting(at.left(), at.right(), copyWidth, 0.0, right);
                for (int k = first; k <= last; ++k) {
                    p.setWorldTransform(copy0 * QTransform::fromTranslate(k * copyWidth, -top));
                    draw(o.points);
                }
            }
        };
        // The land is filled without anti-aliasing, which is several times
        // quicker; the anti-aliased coastline drawn over it follows the same
        // points and covers the fill's stepped edge.
        p.setPen(Qt::NoPen);
        p.setBrush(colourOf(colours.land));
        each(rings_, [&](const QPolygonF& ring) { p.drawPolygon(ring, Qt::WindingFill); });
        p.setRenderHint(QPainter::Antialiasing);
        QPen coast(colourOf(colours.coast), 1.0);
        coast.setCosmetic(true);
        p.setPen(coast);
        p.setBrush(Qt::NoBrush);
        each(coastlines_, [&](const QPolygonF& line) { p.drawPolyline(line); });
    });
}

const QImage& WorldMapCache::globe(const WorldMapScene& scene) {
    const double ratio = scene.view.devicePixelRatio();
    const int width = std::max(2, static_cast<int>(std::lround(scene.view.worldWidth() * ratio / 2)) * 2);
    const GlobeKey key{width, width / 2, ratio, scene.colours};
    if (globeKey_ == key) return globe_;

    globe_ = QImage(key.width, key.height, QImage::Format_RGB32);
    globe_.setDevicePixelRatio(ratio);
    globe_.fill(colourOf(scene.colours.ocean));
    const double logicalWidth = key.width / ratio;
    const double ppr = logicalWidth / (2 * kPiExact);
    paintLand(globe_, QTransform(ppr, 0, 0, -ppr, kPiExact * ppr, kPiExact / 2 * ppr), logicalWidth, scene.colours);
    globeKey_ = key;
    ++globeDraws_;
    return globe_;
}

bool WorldMapCache::backdropStillShows(const WorldMapScene& s) const {
    if (!backdropKey_) return false;
    const BackdropKey& k = *backdropKey_;
    const WorldView& v = s.view;
    if (k.width != v.width() || k.height != v.height() || k.ratio != v.devicePixelRatio() || k.zoom != v.zoom() ||
        k.centreLatitude != v.centreLatitude() || k.centreLongitude != v.centreLongitude() || !(k.colours == s.colours) ||
        k.grid != s.grid || k.subsolar.has_value() != s.subsolar.has_value())
        return false;
    if (!s.subsolar) return true;
    const double moved = std::hypot(wrapLongitude(s.subsolar->longitudeRad - k.subsolar->longitudeRad),
                                    s.subsolar->latitudeRad - k.subsolar->latitudeRad);
    return moved * v.pixelsPerRadian() < 0.2;
}

const QImage& WorldMapCache::backdrop(const WorldMapScene& scene) {
    if (!backdropStillShows(scene)) drawBackdrop(scene);
    return backdrop_;
}

void WorldMapCache::drawBackdrop(const WorldMapScene& scene) {
    const WorldView& view = scene.view;
    const double ratio = view.devicePixelRatio();
    backdrop_ = QImage(view.deviceWidth(), view.deviceHeight(), QImage::Format_RGB32);
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(colourOf(scene.colours.margin));

    const double top = view.yOf(kPiExact / 2);
    const bool hasLand = !rings_.empty() || !coastlines_.empty();
    const bool wholeGlobe = view.worldWidth() * view.worldHeight() * ratio * ratio <= kGlobePictureMaxPixels;
    {
        QPainter p(&backdrop_);
        p.fillRect(QRectF(0, top, view.width(), view.worldHeight()), colourOf(scene.colours.ocean));
        if (hasLand && wholeGlobe) {
            // Copies of the globe's picture, placed on whole device pixels.
            const QImage& picture = globe(scene);
            const double left = std::round(view.xOf(-kPiExact) * ratio), y = std::round(top * ratio) / ratio;
            const auto [first, last] = copiesMeeting(left, left + picture.width(), picture.width(), 0, backdrop_.width());
            for (int k = first; k <= last; ++k) p.drawImage(QPointF((left + k * picture.width()) / ratio, y), picture);
        }
    }
    if (hasLand && !wholeGlobe) paintLand(backdrop_, viewTransform(view), view.worldWidth(), scene.colours);
    if (scene.grid) {
        QPainter p(&backdrop_);
        drawGrid(p, view, scene.colours);
    }
    if (scene.subsolar) shadeNight(backdrop_, view, *scene.subsolar);

    backdropKey_ = BackdropKey{view.width(), view.height(), ratio, view.zoom(), view.centreLatitude(),
                               view.centreLongitude(), scene.colours, scene.grid, scene.subsolar};
    ++backdropDraws_;
}

void drawWorldMap(QPainter& painter, const WorldMapScene& scene, WorldMapCache& cache) {
    const WorldView& view = scene.view;
    painter.save();
    painter.drawImage(QPointF(0, 0), cache.backdrop(scene));
    painter.setClipRect(QRectF(0, 0, view.width(), view.height()));
    painter.setRenderHint(QPainter::Antialiasing);

    // Names keep clear of the Sun, the Moon and the observer too: they are
    // marks without a name.
    std::vector<NamedMark> named;
    const auto symbol = [&](const std::optional<GeoPoint>& place, double radius, auto draw) {
        if (!place) return;
        forEachCopy(view, *place, radius, [&](QPointF at) {
            draw(painter, at);
            named.push_back({{at.x(), at.y()}, {}, radius, false});
        });
    };
    symbol(scene.subsolar, 11, drawSunSymbol);
    symbol(scene.sublunar, 7, drawMoonSymbol);
    drawFootprints(painter, view, scene.footprints);
    drawTracks(painter, view, scene.tracks);
    drawCatalogue(painter, view, scene.catalogue);
    symbol(scene.observer, 8, drawObserverSymbol);

    drawCatalogueKey(painter, view, scene.catalogue);

    // The current satellite's name first, then in the scene's order.
    MarkPictures& marks = cache.marks();
    for (const WorldMapSatellite& s : scene.satellites)
        forEachCopy(view, s.subPoint, 10, [&](QPointF at) {
            marks.drawSatellite(painter, at, s.sunlit, s.current);
            named.push_back({{at.x(), at.y()}, s.name, satelliteSymbolRadius(s.current), s.current});
        });
    std::stable_partition(named.begin(), named.end(), [](const NamedMark& m) { return m.current; });  // keeps the rest's order
    marks.drawLabels(painter, named, view.width(), view.height());
    painter.restore();
}

}  // namespace orbilo
