#include "ui/support/draw_test_app.h"

#include <QApplication>

namespace orbilo::test {

void ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends, like the program's own application.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace orbilo::test
