/*
 * Asks the user for a path to open or to save, through the toolkit's dialogs or through an
 * installed handler that takes their place. Both ways start from the same filter string: a handler
 * gets it unchanged, while a dialog gets it rewritten by toolkitFileFilter. The open and save
 * handlers are separate static objects, so setting one leaves the other as it was.
 */
#include "ui/platform/file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace orbilo {

namespace {
FileOpenHandler& handler() {
    static FileOpenHandler h;
    return h;
}
FileOpenHandler& saveHandler() {
    static FileOpenHandler h;
    return h;
}
}  // namespace

std::string toolkitFileFilter(const std::string& filter) {
    // Dropping empty parts makes the closing "||" yield nothing.
    const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // "*.*" matches every file on the device; here "*" does.
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ').replace("*.*", "*");
        QString label = parts[i];
        label.replace("(*.*)", "(*)");
        // "Text|*.a;*.b||" becomes "Text (*.a *.b)"; a label with a parenthesis is taken to name
        // its patterns already.
        entries << (label.contains('(') ? label : label + " (" + patterns + ")");
    }
    return entries.join(";;").toStdString();
}

std::optional<std::string> askOpenFileName(QWidget* parent, const std::string& filter) {
    if (handler()) return handler()(filter);
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                      QString::fromStdString(toolkitFileFilter(filter)));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void setFileOpenHandler(FileOpenHandler h) { handler() = std::move(h); }

std::optional<std::string> askSaveFileName(QWidget* parent, const std::string& filter) {
    if (saveHandler()) return saveHandler()(filter);
    const QString path = QFileDialog::getSaveFileName(parent, QString(), QString(),
                                                      QString::fromStdString(toolkitFileFilter(filter)));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void setFileSaveHandler(FileOpenHandler h) { saveHandler() = std::move(h); }

}  // namespace orbilo
