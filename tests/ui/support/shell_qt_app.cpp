#include "ui/support/shell_qt_app.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/platform/app_look.h"

namespace orbilo::test {

namespace {
// The platform must be chosen before the application object exists.
int& preparedArgc() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    return argc;
}
char testName[] = "ui_tests";
char* testArgv[] = {testName, nullptr};
}  // namespace

// Never destroyed: at exit the toolkit's own statics may already be gone,
// and the object stays reachable through the pointer.
QApplication& qtApp() {
    static QApplication* app = [] {
        // Another fixture may have made the application already.
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
            applyAppLook(*existing);
            return existing;
        }
        auto* a = new QApplication(preparedArgc(), testArgv);
        applyAppLook(*a);
        return a;
    }();
    return *app;
}

void tapAt(QWidget* widget, const QPoint& point) {
    const QPointF local(point);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void pressKey(QWidget* fallback, int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace orbilo::test
