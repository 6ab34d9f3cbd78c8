#pragma once
// The whole-globe map, painted from a WorldMapScene with a painter in its
// logical pixels (a QImage or any other paint device, at any device pixel
// ratio), anti-aliased.
#include <QImage>
#include <QPolygonF>
#include <optional>
#include <vector>

#include "ui/draw/view_symbols.h"
#include "ui/draw/world_map_scene.h"

class QPainter;

namespace orbilo {

class LandOutlines;

// What the map keeps from one redraw to the next, so that a redraw is mostly
// copies:
// - the land: the whole globe drawn once at the view's scale (while that
//   picture stays within kGlobePictureMaxPixels; zoomed in further, the land
//   is drawn for the view alone);
// - the backdrop: margins, ocean, land, coastlines, grid and the shading of
//   the twilights and the night, drawn again when the view, the colours or
//   the grid change, or when the Sun has moved a fifth of a pixel;
// - the satellites' symbols and name labels.
class WorldMapCache {
public:
    static constexpr double kGlobePictureMaxPixels = 4096.0 * 2048.0;

    // Without land (none, or outlines that did not load) the globe is all ocean.
    explicit WorldMapCache(const LandOutlines* land = nullptr);

    // The backdrop for the scene, in device pixels with the view's ratio.
    const QImage& backdrop(const WorldMapScene& scene);
    MarkPictures& marks() { return marks_; }

    // How often the backdrop and the globe's land were drawn, for tests of
    // when they are kept.
    int backdropDraws() const { return backdropDraws_; }
    int globeDraws() const { return globeDraws_; }

private:
    struct Outline {
        QPolygonF points;  // radians: longitude right, latitude up
        QRectF bounds;
    };
    struct BackdropKey {
        double width, height, ratio, zoom, centreLatitude, centreLongitude;
        WorldMapColours colours;
        bool grid;
        std::optional<GeoPoint> subsolar;
    };
    struct GlobeKey {
        int width, height;
        double ratio;
        WorldMapColours colours;
        bool operator==(const GlobeKey&) const = default;
    };

    bool backdropStillShows(const WorldMapScene& scene) const;
    void drawBackdrop(const WorldMapScene& scene);
    const QImage& globe(const WorldMapScene& scene);
    // The land and coastlines over the target for a transform of copy 0
    // (radians to logical pixels), one copy every copyWidth pixels.
    void paintLand(QImage& target, const QTransform& copy0, double copyWidth, const WorldMapColours& colours) const;

    std::vector<Outline> rings_;
    std::vector<Outline> coastlines_;
    std::optional<BackdropKey> backdropKey_;
    QImage backdrop_;
    std::optional<GlobeKey> globeKey_;
    QImage globe_;
    MarkPictures marks_;
    int backdropDraws_ = 0;
    int globeDraws_ = 0;
};

// The whole redraw: the backdrop, then the Sun and the Moon, footprints,
// tracks, the whole database's points, the observer and the satellites with
// their names.
void drawWorldMap(QPainter& painter, const WorldMapScene& scene, WorldMapCache& cache);

}  // namespace orbilo
