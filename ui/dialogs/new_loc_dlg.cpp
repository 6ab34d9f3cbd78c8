/*
 * Asks for a location name and closes with OK once the caller's check raises no problem. The name
 * is read from the field on demand, both for the check and by the caller after the dialog has
 * closed.
 */
#include "ui/dialogs/new_loc_dlg.h"

#include "engine/message_box.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

CNewLocDlg::CNewLocDlg(QWidget* parent, NameCheck check)
    : ModalDialog(parent, kDialogId, "New Location", QSize(160, 48)), check_(std::move(check)) {
    addLabel(this, "Name:", dluRect(4, 8, 24, 10));
    nameField_ = addEdit(this, kIdName, dluRect(30, 6, 126, 13));
    nameField_->setMaxLength(kMaxNameLength);
    nameField_->setText("New Location");
    // With the suggested name selected, the first key typed replaces it.
    nameField_->selectAll();
    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(30, 28, 46, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(84, 28, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CNewLocDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

std::u16string CNewLocDlg::name() const { return nameField_->text().toStdU16String(); }

void CNewLocDlg::onOk() {
    // An empty check_ accepts every name; calling an empty std::function would throw.
    if (const auto problem = check_ ? check_(name()) : std::nullopt) {
        showMessage({"Error", *problem, MessageIcon::Error});
        return;
    }
    done(kResultOk);
}

}  // namespace orbilo
