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

// The program's font: the dialog font everywhere, as the classic window and
// the tests have it, or the system's own, which the desktop window takes
// (the classic window's frame and dialogs keep the dialog font).
enum class AppFont { Dialog, System };

void applyAppLook(QApplication& app, AppFont font = AppFont::Dialog);

}  // namespace orbilo
