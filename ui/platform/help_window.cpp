#include "ui/platform/help_window.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "engine/system_services.h"
#include "store/data_folder.h"

namespace orbilo {

namespace {
QPointer<QTextBrowser>& window() {
    static QPointer<QTextBrowser> w;
    return w;
}
}  // namespace

bool showHelpDocument(const QString& path, const QString& anchor) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;
    if (!window()) {
        window() = new QTextBrowser;
        window()->setAttribute(Qt::WA_DeleteOnClose);
        window()->setWindowTitle("Orbilo+ Help");
        window()->setOpenExternalLinks(false);
        window()->resize(360, 480);
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(anchor);
    window()->setSource(url);
    window()->show();
    window()->raise();
    return true;
}

bool showProgramHelp(const QString& anchor) {
    const std::string document = findResource(systemServices().dataFolder(), executableFolder(), "OrbiloRezi.htm");
    return showHelpDocument(QString::fromStdString(document), anchor);
}

QTextBrowser* helpWindow() { return window(); }

void closeHelpWindow() { delete window().data(); }

}  // namespace orbilo
