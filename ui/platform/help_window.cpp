#include "ui/platform/help_window.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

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

QTextBrowser* helpWindow() { return window(); }

void closeHelpWindow() { delete window().data(); }

}  // namespace orbilo
