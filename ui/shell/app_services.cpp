#include "ui/shell/app_services.h"

#include <algorithm>
#include <cstdio>

#include "engine/magnetic_model.h"
#include "store/element_import.h"
#include "tracking/tracking_engine.h"
#include "ui/dialogs/obs_loc_dlg.h"
#include "ui/dialogs/prefs_dlg.h"
#include "ui/shell/element_update_command.h"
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

// A magnetic model that cannot be prepared leaves the declination at 0, so
// magnetic azimuths then equal true ones.
void AppServices::allocateEngines() {
    initMagneticModel();
    trackingEngine().allocate();
    CMainFrame* frame = mainFrame();
    trackingEngine().useDatabase(frame ? frame->satDb() : nullptr);
}

void AppServices::releaseEngines() {
    freeMagneticModel();
    trackingEngine().release();
    trackingEngine().useDatabase(nullptr);
}

void AppServices::rebuildTrackedSet() { trackingEngine().rebuild(); }

void AppServices::openObserverLocationDialog(QWidget* parent) {
    CObsLocDlg dialog(parent);
    runModal(dialog);
}

void AppServices::openPreferencesDialog(QWidget* parent, int tab) {
    CPrefsDlg dialog(parent, tab);
    runModal(dialog);
}

void AppServices::updateElements(QWidget* parent) {
    if (CMainFrame* frame = mainFrame()) runElementUpdateDialogs(*frame, parent, DownloadLimits{});
}

namespace {
// --import reports to standard error, each line of a message on its own
// (blank ones left out).
struct StandardErrorImportMessages : ImportMessages {
    void finished(const ImportResult&, const std::string& text) override {
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            if (end > start) std::fprintf(stderr, "orbilo: %.*s\n", static_cast<int>(end - start), text.data() + start);
            start = end + 1;
        }
    }
    void databaseFull(const ImportResult&, const std::string& text) override {
        std::fprintf(stderr, "orbilo: %s\n", text.c_str());
    }
};
}  // namespace

bool AppServices::importElementFile(const std::string& path) {
    CMainFrame* frame = mainFrame();
    if (!frame || !frame->satDb()) return false;
    StandardErrorImportMessages messages;
    if (!orbilo::importElementFile(*frame->satDb(), path, messages).opened) return false;
    frame->satDb()->save();  // an import is never lost, however the program ends
    return true;
}

}  // namespace orbilo
