/*
 * Keeps a ready-made scene between paints and rebuilds it when the clock has moved far enough, the
 * passes change or another pass is selected. Painting and mouse handling read that stored scene,
 * so what is hit is what was last built. Pass indices link it to the table model's list, so the
 * two must stay in step: a change in the model triggers a rebuild at the time last shown.
 */
#include "ui/desktop/timeline_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "ui/desktop/passes_table_model.h"
#include "ui/desktop/timeline_logic.h"
#include "ui/draw/draw_timeline.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
// The line moves smoothly enough at one redraw every few seconds of program time.
constexpr double kRedrawStep = 5.0 / 86400.0;
}  // namespace

CTimelineView::CTimelineView(CDesktopWindow& window, PassesTableModel& passes) : window_(window), passes_(passes) {
    setObjectName("timeline");
    setMouseTracking(true);
    setMinimumHeight(80);
    connect(&passes_, &PassesTableModel::passesChanged, this, [this] { rebuild(shownAt_); });
}

QSize CTimelineView::sizeHint() const { return {900, 60 + 22 * static_cast<int>(scene_.strips.size())}; }

void CTimelineView::showAt(JulianDate now) {
    // The absolute difference lets a jump back in time redraw too; shownAt_ starts at 0, so the
    // first real date passes.
    if (std::fabs(now - shownAt_) < kRedrawStep) return;
    rebuild(now);
}

void CTimelineView::setSelectedPass(int index) {
    selected_ = index;
    rebuild(shownAt_);
}

void CTimelineView::rebuild(JulianDate now) {
    shownAt_ = now;
    const ProgramState& state = window_.state();
    std::vector<std::string> names;
    // After shutdown the database is left alone and the scene has no strips.
    if (!state.isShutDown()) {
        const SatDB& db = state.satDb();
        SatRecord record;
        for (int16_t i = 0; i < db.count(); ++i)
            if (db.getById(record, i) && record.selected) names.emplace_back(record.name);
    }
    scene_ = timelineScene(passes_.shownPasses(), names, now, kHours, state.prefs.passMode(), selected_);
    update();
}

void CTimelineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawTimeline(painter, scene_, size(), timelineColoursOf(palette()));
}

void CTimelineView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const std::optional<int> pass = timelinePassAt(scene_, width(), height(), at.x(), at.y());
    const std::vector<UpcomingPass>& shown = passes_.shownPasses();
    // The index comes from the stored scene, so it is checked against the present list before use.
    if (pass && *pass < static_cast<int>(shown.size()))
        QToolTip::showText(event->globalPosition().toPoint(),
                           QString::fromStdString(timelineHoverText(shown[static_cast<size_t>(*pass)])), this);
    else
        QToolTip::hideText();
}

void CTimelineView::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (const std::optional<int> pass = timelinePassAt(scene_, width(), height(), at.x(), at.y())) {
        setSelectedPass(*pass);
        emit passClicked(*pass);
    }
}

}  // namespace orbilo
