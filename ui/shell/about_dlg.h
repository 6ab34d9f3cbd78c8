#pragma once
// The About box (dialog 100): icon, name, version and build. It has no
// buttons; it closes with the window's own close action.
#include <string>

#include "engine/version.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

class CAboutDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 100;
    static constexpr int kIdVersion = 1058;
    static constexpr const char* kVersion = kProgramVersion;

    explicit CAboutDlg(QWidget* parent);
};

// "v1.3  (Bld:03033116)".
std::string versionText(const std::string& version, const std::string& buildId);

}  // namespace orbilo
