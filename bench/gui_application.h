#pragma once
// The benchmarks that draw or use widgets need one application object for
// the whole process, with the program's look; the offscreen platform needs
// no display. Whichever benchmark runs first makes it.
#include <QApplication>

#include "ui/platform/app_look.h"

namespace orbilo::bench {

inline QApplication* ensureGuiApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) return qobject_cast<QApplication*>(existing);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orbilo-bench";
    static char* argv[] = {name, nullptr};
    auto* made = new QApplication(argc, argv);  // lives for the process
    applyAppLook(*made);
    return made;
}

}  // namespace orbilo::bench
