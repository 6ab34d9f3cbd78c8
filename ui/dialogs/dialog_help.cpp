#include "ui/dialogs/dialog_help.h"

#include <QKeyEvent>

#include "ui/shell/main_frame.h"

namespace orbilo {

bool openHelpOnF1(QKeyEvent* event, const char* anchor) {
    if (event->key() != Qt::Key_F1) return false;
    if (CMainFrame* frame = mainFrame()) frame->showHelp(anchor);
    return true;
}

}  // namespace orbilo
