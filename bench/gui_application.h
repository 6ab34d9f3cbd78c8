#pragma once
// The benchmarks that draw text need an application object; the offscreen
// platform needs no display.
#include <QGuiApplication>

namespace orbilo::bench {

inline void ensureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orbilo-bench";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives for the process
}

}  // namespace orbilo::bench
