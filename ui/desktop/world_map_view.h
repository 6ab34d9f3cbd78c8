#pragma once
// The world map view: the whole globe at the view's size, zoomed with the
// wheel about the pointer and panned by dragging, the selected satellites
// with their names, the current one's footprint and ground track, day and
// night, the Sun and the Moon, the observer, and on request the whole
// database as points. Clicking a satellite makes it current; hovering over
// one tells where it is.
#include <QWidget>
#include <memory>
#include <optional>

#include "tracking/catalogue_positions.h"
#include "tracking/land_outlines.h"
#include "tracking/world_view.h"
#include "ui/desktop/desktop_window.h"
#include "ui/draw/draw_world_map.h"

namespace orbilo {

class DesktopSatellites;

class CWorldMapView : public QWidget, public DesktopView {
    Q_OBJECT
public:
    CWorldMapView(CDesktopWindow& window, DesktopSatellites& satellites);

    void showAt(JulianDate now) override;
    const WorldView& view() const { return view_; }
    // The scene the next paint draws, for tests and pictures.
    WorldMapScene scene() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override { return {960, 480}; }

private:
    void follow();
    void showHover(const QPoint& at, const QPoint& global);

    CDesktopWindow& window_;
    DesktopSatellites& satellites_;
    WorldView view_;
    LandOutlines land_;
    std::unique_ptr<WorldMapCache> cache_;
    CataloguePositions catalogue_;
    bool catalogueLoaded_ = false;
    JulianDate catalogueTime_ = 0.0;
    JulianDate now_ = 0.0;
    std::optional<QPointF> dragFrom_;
    bool dragged_ = false;
};

}  // namespace orbilo
