#include "ui/shell/app_services.h"

#include <cstdio>

#include "store/element_import.h"
#include "ui/shell/main_frame.h"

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
// location and preferences dialogs. Until they are, these do nothing.
void AppServices::allocateEngines() {}
void AppServices::releaseEngines() {}
void AppServices::rebuildTrackedSet() {}
void AppServices::openObserverLocationDialog(QWidget*) {}
void AppServices::openPreferencesDialog(QWidget*, int) {}
bool AppServices::importElementFile(const std::string& path) {
    CMainFrame* frame = mainFrame();
    if (!frame || !frame->satDb()) return false;
    const ImportResult r = orbilo::importElementFile(*frame->satDb(), path, [](const ElementGroup& g) {
        std::fprintf(stderr, "orbilo: error decoding TLE for %s (line %ld)\n", g.name, g.lineNumber);
    });
    if (r.opened) std::fprintf(stderr, "orbilo: %d records imported\n", r.imported);
    return r.opened;
}

}  // namespace orbilo
