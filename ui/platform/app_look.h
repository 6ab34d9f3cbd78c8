#pragma once
// The look shared by the program and the tests: one widget style, the
// dialog font and numbers written with ".", so that layouts, pictures and
// texts come out the same everywhere.
#include <QFont>

class QApplication;

namespace orbilo {

// The 8-point dialog font (Arial metrics), sized in pixels so that it does
// not depend on the screen's resolution.
QFont dialogFont();

void applyAppLook(QApplication& app);

}  // namespace orbilo
