/*
 * Runs fixed-size dialogs, either on screen or through an installed handler that supplies the
 * result.
 */
#include "ui/platform/modal_dialog.h"

#include <QKeyEvent>

#include "ui/platform/app_look.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {
ModalDialogHandler& handler() {
    static ModalDialogHandler h;
    return h;
}
}  // namespace

ModalDialog::ModalDialog(QWidget* parent, int dialogId, const QString& caption, const QSize& sizeInUnits)
    : QDialog(parent), dialogId_(dialogId) {
    setWindowTitle(caption);
    setFont(dialogFont());
    setFixedSize(dluToPixelsX(sizeInUnits.width()), dluToPixelsY(sizeInUnits.height()));
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    // Enter that reaches the dialog runs onOk, which a subclass may override, in place of
    // QDialog's click on the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        onOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

int runModal(ModalDialog& dialog) {
    // Comes before the choice, so a handler finds the dialog filled as a user would.
    dialog.onInitDialog();
    if (handler()) return handler()(dialog);
    return dialog.exec();
}

void setModalDialogHandler(ModalDialogHandler h) { handler() = std::move(h); }

}  // namespace orbilo
