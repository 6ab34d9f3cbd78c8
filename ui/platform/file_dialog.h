#pragma once
// The file-open and file-save dialogs, behind handlers so that tests choose
// the file.
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace orbilo {

// filter as "Text|pattern|Text|pattern||", e.g. "All Files (*.*)|*.*||".
using FileOpenHandler = std::function<std::optional<std::string>(const std::string& filter)>;

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> askOpenFileName(QWidget* parent, const std::string& filter);
// An empty handler restores the dialog of the toolkit.
void setFileOpenHandler(FileOpenHandler handler);

// The file-save dialog: the chosen path, or nothing when the user cancelled.
// The same kind of handler answers it in tests.
std::optional<std::string> askSaveFileName(QWidget* parent, const std::string& filter);
void setFileSaveHandler(FileOpenHandler handler);

// The filter in the toolkit's form: "All Files (*)" for "All Files (*.*)|*.*||".
std::string toolkitFileFilter(const std::string& filter);

}  // namespace orbilo
