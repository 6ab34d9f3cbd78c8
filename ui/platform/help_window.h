#pragma once
// The program's help window: shows an HTML document at an anchor.
#include <QString>
#include <string>

class QTextBrowser;

namespace orbilo {

// Opens (or raises) the help window on the document at the anchor. A document
// that cannot be read leaves everything as it was; the result says so.
bool showHelpDocument(const QString& path, const QString& anchor);
// The program's help document (found where the program's pictures are) at
// the anchor of a page or dialog; false when it cannot be shown.
bool showProgramHelp(const QString& anchor);
// The same, with a message box that says why when it cannot be shown.
void showProgramHelpOrTellWhy(const QString& anchor);
// Why the help document cannot be shown: unreadable where it was found, or
// in none of the folders searched, which it names.
std::string programHelpMissingText();
// The help window if one has been opened, else nullptr.
QTextBrowser* helpWindow();
// Closes and deletes the help window.
void closeHelpWindow();

}  // namespace orbilo
