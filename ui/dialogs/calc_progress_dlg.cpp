/*
 * Shows a running calculation's satellite name and progress bar and passes on the wish to cancel.
 * Callers feed it through showSatellite and showProgress, which store the value and mark the
 * matching area for repainting. Cancelling by button, Escape or close box calls onCancel_ and
 * leaves the dialog open, so its owner has to close it.
 */
#include "ui/dialogs/calc_progress_dlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "ui/draw/fonts.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {
constexpr int kWidthUnits = 140;
constexpr int kHeightUnits = 70;

QRect toQRect(const PixelRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
}  // namespace

// Shares of the window: 200 by 100 pixels gives a name area from (20, 20) to (180, 40) and a bar
// from (20, 50) to (180, 60).
ProgressAreas progressAreas(int w, int h) {
    const int left = w / 10, right = w - w / 10;
    return {{left, h * 20 / 100, right, h * 40 / 100}, {left, h * 50 / 100, right, h * 60 / 100}};
}

// The fill is in whole pixels, rounded down: 37 percent of 160 is 59.
PixelRect progressBarFill(const PixelRect& bar, int percent) {
    const int p = std::clamp(percent, 0, 100);
    return {bar.left, bar.top, bar.left + bar.width() * p / 100, bar.bottom};
}

CCalcProgressDlg::CCalcProgressDlg(QWidget* owner, std::function<void()> onCancel)
    : QDialog(owner), onCancel_(std::move(onCancel)) {
    setControlId(this, kDialogId);
    setWindowTitle("Calculation Progress");
    setModal(false);
    setFixedSize(dluToPixelsX(kWidthUnits), dluToPixelsY(kHeightUnits));
    // Computed once, which holds because the size was fixed just before.
    areas_ = progressAreas(width(), height());
    PushButton* cancel = addPushButton(this, kIdCancel, "Cancel", dluRect(45, 50, 50, 14));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (onCancel_) onCancel_();
    });
}

void CCalcProgressDlg::showSatellite(const QString& name) {
    name_ = name;
    update(toQRect(areas_.name));
}

void CCalcProgressDlg::showProgress(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    update(toQRect(areas_.bar));
}

void CCalcProgressDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(toQRect(areas_.name), palette().base());
    p.setFont(infoFont());
    p.setPen(palette().color(QPalette::Text));
    p.drawText(toQRect(areas_.name), Qt::AlignCenter | Qt::TextSingleLine, name_);
    p.fillRect(toQRect(progressBarFill(areas_.bar, percent_)), palette().color(QPalette::WindowText));
}

// Escape and the window's close box cancel the run like "Cancel".
void CCalcProgressDlg::keyPressEvent(QKeyEvent* event) {
    // Returning here keeps QDialog from rejecting, which would hide the dialog while the run goes
    // on.
    if (event->key() == Qt::Key_Escape) {
        if (onCancel_) onCancel_();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCalcProgressDlg::closeEvent(QCloseEvent* event) {
    // The program closing its windows on the way out closes this one too.
    if (!event->spontaneous()) return QDialog::closeEvent(event);
    event->ignore();
    if (onCancel_) onCancel_();
}

}  // namespace orbilo
