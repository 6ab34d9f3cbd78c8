#pragma once
// The timeline view: a strip per selected satellite over the next hours,
// its passes as bars, the current time as a line. Hovering shows a pass;
// clicking one selects it in the passes view.
#include <QWidget>

#include "ui/desktop/desktop_window.h"
#include "ui/draw/timeline_scene.h"

namespace orbilo {

class PassesTableModel;

class CTimelineView : public QWidget, public DesktopView {
    Q_OBJECT
public:
    static constexpr double kHours = 12.0;

    CTimelineView(CDesktopWindow& window, PassesTableModel& passes);

    void showAt(JulianDate now) override;
    // The pass to outline (an index into the passes view's passes), -1 for none.
    void setSelectedPass(int index);
    const TimelineScene& scene() const { return scene_; }

signals:
    void passClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QSize sizeHint() const override;

private:
    void rebuild(JulianDate now);

    CDesktopWindow& window_;
    PassesTableModel& passes_;
    TimelineScene scene_;
    int selected_ = -1;
    JulianDate shownAt_ = 0.0;
};

}  // namespace orbilo
