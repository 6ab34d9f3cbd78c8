#include "app/orbilo/unattended_run.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "ui/desktop/desktop_window.h"
#include "ui/platform/picture_file.h"
#include "ui/shell/unattended.h"

namespace orbilo {

namespace {

// Modal dialogs close first, so that the code that opened them carries on
// before the window shuts down.
void closeModalDialogs() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) break;
        dialog->reject();
    }
}

// Written whole or not at all (a full disk leaves no part of a picture), in
// the format its name ends in.
void savePicture(const QPixmap& picture, const QString& file, int& exitCode) {
    const std::string format = QFileInfo(file).suffix().toLower().toStdString();
    const std::string problem = writePictureFile(picture.toImage(), file.toStdString(), format.c_str());
    if (problem.empty()) return;
    std::fprintf(stderr, "orbilo: cannot write %s: %s\n", file.toLocal8Bit().constData(), problem.c_str());
    exitCode = 1;
}

}  // namespace

UnattendedRun::UnattendedRun(CMainFrame& frame, const ProgramOptions& o, int& exitCode)
    : frame_(frame), presses_(o.presses), file_(QString::fromStdString(o.screenshotFile)), exitCode_(exitCode) {
    pressesDone_ = presses_.empty();
    if (!file_.isEmpty()) {
        // Presses wait for the first tick, and so does a picture of them.
        const int ticks = presses_.empty() ? o.ticks : std::max(o.ticks, 1);
        targetTick_ = frame.ticksDelivered() + static_cast<uint64_t>(ticks);
    }
    if (!pressesDone_)
        // Not inside the tick itself: the frame's timer does not fire
        // again until its handler returns, and a press may open a
        // modal dialog that needs the ticks.
        QObject::connect(
            &frame, &CMainFrame::tickDelivered, &frame,
            [this] { QTimer::singleShot(0, &frame_, [this] { pressFrom(0); }); }, Qt::SingleShotConnection);
    if (file_.isEmpty()) return;
    if (targetTick_ == frame.ticksDelivered())
        QTimer::singleShot(0, &frame, [this] { takeWhenDue(); });
    else
        QObject::connect(&frame, &CMainFrame::tickDelivered, &frame, [this] { takeWhenDue(); });
}

void UnattendedRun::pressFrom(size_t i) {
    if (i + 1 < presses_.size())
        QTimer::singleShot(0, &frame_, [this, i] { pressFrom(i + 1); });
    else
        QTimer::singleShot(0, &frame_, [this] {
            pressesDone_ = true;
            takeWhenDue();
        });
    if (!frame_.isShutDown() && !pressControl(frame_, presses_[i])) exitCode_ = 1;
}

void UnattendedRun::takeWhenDue() {
    if (file_.isEmpty() || taken_ || !pressesDone_ || frame_.ticksDelivered() < targetTick_ || frame_.isShutDown())
        return;
    taken_ = true;
    savePicture(screenshotWithDialogs(frame_), file_, exitCode_);
    closeModalDialogs();
    QTimer::singleShot(0, &frame_, [this] {
        frame_.exitProgram();
        QCoreApplication::quit();
    });
}

void takeDesktopScreenshot(CDesktopWindow& window, const ProgramOptions& o, int& exitCode) {
    if (o.width > 0) window.resize(o.width, o.height);
    if (window.usesDefaultLayout()) QTimer::singleShot(0, &window, [&window] { window.applyDefaultLayout(); });
    const QString file = QString::fromStdString(o.screenshotFile);
    // Once the layout has settled at the new size, the views have drawn and
    // their searches have ended (or half a minute has passed).
    auto* waiting = new QTimer(&window);
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(waiting, &QTimer::timeout, &window, [&window, waiting, waited, file, &exitCode] {
        window.tick();
        if (window.busy() && waited->elapsed() < 30000) return;
        waiting->stop();
        delete waited;
        window.tick();
        savePicture(window.grab(), file, exitCode);
        closeModalDialogs();
        window.close();
        QCoreApplication::quit();
    });
    waiting->start(50);
}

}  // namespace orbilo
