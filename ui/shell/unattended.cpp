/*
 * Stands in for a user at the window: pressControl finds a control or menu command by id and sets
 * it off, and screenshotWithDialogs composes one picture of the frame and its dialogs. Both depend
 * on the order openDialogs returns, in which the last dialog counts as the topmost.
 */
#include "ui/shell/unattended.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/draw/fonts.h"
#include "ui/platform/controls.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/page_dlg.h"

namespace orbilo {

namespace {

constexpr int kCaptionHeight = 18;

// The dialogs open over the frame, in the order they were made, modal ones last.
std::vector<QDialog*> openDialogs(CMainFrame& frame) {
    std::vector<QDialog*> dialogs;
    for (QDialog* d : frame.findChildren<QDialog*>())
        if (d->isVisible()) dialogs.push_back(d);
    // A stable partition keeps the order of making within both groups. With modal A made before
    // modeless B the result is B, A, so back() is the modal one.
    std::stable_partition(dialogs.begin(), dialogs.end(), [](QDialog* d) { return !d->isModal(); });
    return dialogs;
}

// A hidden or disabled control counts as absent, and so does a null owner; pressControl then goes
// on to its next place to look.
QWidget* controlOn(QWidget* owner, int id) {
    QWidget* control = owner ? findControl<QWidget>(owner, id) : nullptr;
    return control && control->isVisible() && control->isEnabled() ? control : nullptr;
}

// A pen-down and pen-up in the middle of the control.
void tap(QWidget* control) {
    // Buttons need no position. Other controls, such as a tab strip, get real mouse events because
    // they react to where they are hit.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
        return;
    }
    const QPointF local = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    // The held buttons are those after the event, hence NoButton here but LeftButton for the
    // press.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

}  // namespace

bool pressControl(CMainFrame& frame, int id) {
    const std::vector<QDialog*> dialogs = openDialogs(frame);
    QWidget* control = dialogs.empty() ? nullptr : controlOn(dialogs.back(), id);
    // The page is searched even with a dialog open, provided the topmost dialog has no usable
    // control of that id.
    if (!control) control = controlOn(frame.curPage(), id);
    if (control) {
        tap(control);
        return true;
    }
    if (frame.menuBar()) {
        // Menu actions are found by object name, which must be the id in decimal digits.
        if (QAction* action = frame.menuBar()->findChild<QAction*>(QString::number(id))) {
            action->trigger();
            return true;
        }
    }
    std::fprintf(stderr, "orbilo: --press %d: no such control or menu command here\n", id);
    return false;
}

QPixmap screenshotWithDialogs(CMainFrame& frame) {
    // Dialogs are windows of their own and missing from the frame's picture, so each is painted
    // on, the topmost last.
    QPixmap shot = frame.grab();
    QPainter p(&shot);
    const QSize area = frame.size();
    for (QDialog* dialog : openDialogs(frame)) {
        const QSize size = dialog->size();
        // Where the dialog lies over the frame, kept inside it with its caption.
        QPoint at = frame.mapFromGlobal(dialog->geometry().topLeft());
        // In a frame 240 wide, a dialog of 200 may start at 0 to 40. For one of 300 the inner max
        // gives 0 instead of -60, since clamp needs its upper bound no lower than its lower one.
        at.setX(std::clamp(at.x(), 0, std::max(0, area.width() - size.width())));
        at.setY(std::clamp(at.y(), kCaptionHeight, std::max(kCaptionHeight, area.height() - size.height())));
        const QRect caption(at.x(), at.y() - kCaptionHeight, size.width(), kCaptionHeight);
        p.fillRect(caption, QColor(0, 0, 128));
        QFont font = infoFont();
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, dialog->windowTitle());
        p.drawPixmap(at, dialog->grab());
        p.setPen(Qt::black);
        // An outline drawn by drawRect reaches one pixel beyond the given width and height, hence
        // the -1.
        p.drawRect(QRect(caption.topLeft(), QSize(size.width(), size.height() + kCaptionHeight)).adjusted(0, 0, -1, -1));
    }
    return shot;
}

}  // namespace orbilo
