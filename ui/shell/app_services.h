#pragma once
// What the shell asks of parts of the program that are not its own: the
// tracking engine and the magnetic model, the dialogs of other pages, and
// the element-file import. One place to wire them; tests install their own
// to watch the calls.
#include <string>

class QWidget;

namespace orbilo {

class AppServices {
public:
    virtual ~AppServices() = default;

    // Storage of the magnetic model and the tracking engine's slots.
    virtual void allocateEngines();
    virtual void releaseEngines();

    // Restarts the tracked set from the current satellite and the selection.
    virtual void rebuildTrackedSet();

    // Dialogs of other parts, modal over parent.
    virtual void openObserverLocationDialog(QWidget* parent);
    virtual void openPreferencesDialog(QWidget* parent, int tab);

    // "Update Elements...": asks whether to add new satellites, downloads the
    // element sources with a progress dialog and applies what they give.
    virtual void updateElements(QWidget* parent);

    // Adds the satellites of a three-line element file, all selected, names
    // kept; the count and each failed group go to standard error. False when
    // the file cannot be read.
    virtual bool importElementFile(const std::string& path);
};

AppServices& appServices();
// nullptr restores the program's own.
void setAppServices(AppServices* services);

}  // namespace orbilo
