#pragma once
// F1 in a dialog opens the help document at the dialog's anchor.
class QKeyEvent;

namespace orbilo {

// True when the key was F1 and has been handled.
bool openHelpOnF1(QKeyEvent* event, const char* anchor);

}  // namespace orbilo
