/*
 * Takes F1 out of a dialog's key handling and leaves other keys to the caller.
 */
#include "ui/dialogs/dialog_help.h"

#include <QKeyEvent>

#include "ui/platform/help_window.h"

namespace orbilo {

bool openHelpOnF1(QKeyEvent* event, const char* anchor) {
    if (event->key() != Qt::Key_F1) return false;
    showProgramHelpOrTellWhy(anchor);
    return true;
}

}  // namespace orbilo
