/*
 * Shows the help document in one shared browser window, created on the first request and reused
 * while it lives. showProgramHelp looks the document up in the data and program folders and hands
 * its path to showHelpDocument, which checks the file before it touches the window. When that
 * fails, showProgramHelpOrTellWhy puts up a message whose text comes from a second lookup.
 */
#include "ui/platform/help_window.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <optional>
#include <vector>

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "store/data_folder.h"

namespace orbilo {

namespace {
constexpr const char* kHelpDocument = "OrbiloRezi.htm";

// Becomes null by itself when the window is deleted, so the next request builds a new one.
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
    // The anchor is set apart from the path, so that a # in a file name is not read as its start.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(anchor);
    window()->setSource(url);
    window()->show();
    window()->raise();
    return true;
}

bool showProgramHelp(const QString& anchor) {
    const std::optional<std::string> document =
        locateResource(systemServices().dataFolder(), systemServices().programFolder(), kHelpDocument);
    return document && showHelpDocument(QString::fromStdString(*document), anchor);
}

void showProgramHelpOrTellWhy(const QString& anchor) {
    if (showProgramHelp(anchor)) return;
    showMessage({"Orbilo+", programHelpMissingText(), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

std::string programHelpMissingText() {
    const std::string data = systemServices().dataFolder(), program = systemServices().programFolder();
    if (const std::optional<std::string> found = locateResource(data, program, kHelpDocument))
        return "Cannot read the help document " + *found + ".";
    const std::vector<std::string> searched = resourceFolders(data, program);
    std::string folders;
    // Three folders read "a, b and c", two read "a and b".
    for (size_t i = 0; i < searched.size(); ++i)
        folders += (i == 0 ? "" : i + 1 == searched.size() ? " and " : ", ") + searched[i];
    return std::string("Cannot find the help document ") + kHelpDocument + " in " + folders + ".";
}

QTextBrowser* helpWindow() { return window(); }

// Deleting null does nothing, so this may be called with no window open.
void closeHelpWindow() { delete window().data(); }

}  // namespace orbilo
