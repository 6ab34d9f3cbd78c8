#pragma once
// The sky view: the observer's sky as a polar plot at the view's size,
// every selected satellite above the horizon with its name, the current
// one's sky track, the Sun and the Moon, the horizon mask of the location,
// turned, mirrored and measured from the north the preferences say. Clicking
// a satellite makes it current; the left and right arrow keys turn the plot
// a quarter.
#include <QWidget>

#include "store/horizon_mask.h"
#include "ui/desktop/desktop_window.h"
#include "ui/draw/sky_contents.h"
#include "ui/draw/view_symbols.h"

namespace orbilo {

class DesktopSatellites;

class CSkyPlotView : public QWidget, public DesktopView {
    Q_OBJECT
public:
    CSkyPlotView(CDesktopWindow& window, DesktopSatellites& satellites);

    void showAt(JulianDate now) override;
    // After the horizon mask dialog.
    void setHorizonMasks(const HorizonMasks& masks);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override { return {420, 420}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

private:
    SkySettings settings(JulianDate now);
    void turn(bool left);

    CDesktopWindow& window_;
    DesktopSatellites& satellites_;
    HorizonMasks masks_;
    MarkPictures marks_;
    JulianDate now_ = 0.0;
};

}  // namespace orbilo
