#pragma once
// "New Location" (dialog 135): asks the name of a new location. "OK" with a
// name the owner refuses shows why and keeps the dialog open.
#include <functional>
#include <optional>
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

    // The reason a name cannot be taken, or nothing when it can.
    using NameCheck = std::function<std::optional<std::string>(const std::u16string& name)>;

    CNewLocDlg(QWidget* parent, NameCheck check);
    std::u16string name() const;
    void onOk() override;

private:
    NameCheck check_;
    QLineEdit* nameField_;
};

}  // namespace orbilo
