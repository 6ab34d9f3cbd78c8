/*
 * Fills the About box: the constructor places the program icon, the name in bold and the version
 * line in dialog units, taking that last line from versionText.
 */
#include "ui/shell/about_dlg.h"

#include <QLabel>
#include <cstdio>

#include "engine/time_text.h"

#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/shell/program_icon.h"

namespace orbilo {

std::string versionText(const std::string& version, const std::string& buildId) {
    // The fixed characters take 9 of the 63 that fit, so version and build id share 54; what goes
    // beyond is cut off.
    char text[64];
    std::snprintf(text, sizeof text, "v%s  (Bld:%s)", version.c_str(), buildId.c_str());
    return text;
}

CAboutDlg::CAboutDlg(QWidget* parent) : ModalDialog(parent, kDialogId, "Orbilo+", QSize(140, 44)) {
    QLabel* icon = addLabel(this, QString(), dluRect(6, 8, 22, 22));
    icon->setPixmap(programIconPixmap());
    QLabel* name = addLabel(this, "Orbilo+", dluRect(34, 8, 100, 12));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    addLabel(this, QString::fromStdString(versionText(kVersion, buildId())), dluRect(34, 22, 100, 10),
             kIdVersion);
}

}  // namespace orbilo
