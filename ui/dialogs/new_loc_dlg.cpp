#include "ui/dialogs/new_loc_dlg.h"

#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

CNewLocDlg::CNewLocDlg(QWidget* parent) : ModalDialog(parent, kDialogId, "New Location", QSize(160, 48)) {
    addLabel(this, "Name:", dluRect(4, 8, 24, 10));
    nameField_ = addEdit(this, kIdName, dluRect(30, 6, 126, 13));
    nameField_->setMaxLength(kMaxNameLength);
    nameField_->setText("New Location");
    nameField_->selectAll();
    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(30, 28, 46, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(84, 28, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kResultOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

std::u16string CNewLocDlg::name() const { return nameField_->text().toStdU16String(); }

}  // namespace orbilo
