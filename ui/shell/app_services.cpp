#include "ui/shell/app_services.h"

namespace orbilo {

namespace {
AppServices* installed = nullptr;
}  // namespace

AppServices& appServices() {
    static AppServices own;
    return installed ? *installed : own;
}

void setAppServices(AppServices* services) { installed = services; }

// Not yet on main: the tracking engine, the magnetic model, the observer
// location and preferences dialogs and the element-file reader. Until they
// are, these do nothing.
void AppServices::allocateEngines() {}
void AppServices::releaseEngines() {}
void AppServices::rebuildTrackedSet() {}
void AppServices::openObserverLocationDialog(QWidget*) {}
void AppServices::openPreferencesDialog(QWidget*, int) {}
bool AppServices::importElementFile(const std::string&) { return false; }

}  // namespace orbilo
