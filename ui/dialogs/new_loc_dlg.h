#pragma once
// "New Location" (dialog 135): asks the name of a new location.
#include <string>

#include "ui/platform/modal_dialog.h"

class QLineEdit;

namespace orbilo {

class CNewLocDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 135;
    static constexpr int kIdName = 1014;
    static constexpr int kMaxNameLength = 32;

    explicit CNewLocDlg(QWidget* parent);
    std::u16string name() const;

private:
    QLineEdit* nameField_;
};

}  // namespace orbilo
