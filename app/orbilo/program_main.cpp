#include "app/orbilo/program_main.h"

#include "ui/desktop/program_windows.h"
#include "app/orbilo/unattended_run.h"
#include "ui/desktop/desktop_window.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "engine/time_text.h"
#include "engine/version.h"
#include "passes/pass_db.h"
#include "store/data_folder.h"
#include "store/data_folder_lock.h"
#include "store/element_sources.h"
#include "store/horizon_mask.h"
#include "store/loc_db.h"
#include "store/prefs.h"
#include "store/sat_db.h"
#include "store/transmitter_db.h"
#include "ui/platform/app_look.h"
#include "ui/platform/qt_message_box.h"
#include "ui/shell/display_check.h"
#include "ui/shell/element_update_command.h"
#include "ui/shell/exit_signals.h"
#include "ui/shell/import_command.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/program_options.h"
#include "ui/shell/update_handover_server.h"
#include "ui/shell/view_tab_ctrl.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
// Empty when the picture format that the file name asks for can be written.
std::string screenshotFormatProblem(const std::string& file) {
    const std::string suffix = QFileInfo(QString::fromStdString(file)).suffix().toLower().toStdString();
    std::string known;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        if (format.toStdString() == suffix) return {};
        known += (known.empty() ? "" : ", ") + format.toStdString();
    }
    return "--screenshot: cannot write " + (suffix.empty() ? std::string("a file without an ending") : "." + suffix +
                                                                 " pictures") + "; the name may end in " + known;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "orbilo: %s\n", message.c_str());
    return 2;
}

// Everything the toolkit reads from the environment must be set before the
// application object exists.
void prepareToolkit(const ProgramOptions& o, WindowChoice window) {
    if (!o.screenshotFile.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whole-number scaling of the classic window: every layout pixel becomes
    // scale x scale pixels, pictures without smoothing. The desktop window
    // takes the screen's own scale unless --scale asks for more.
    if (window == WindowChoice::Classic || o.scaleGiven) qputenv("QT_SCALE_FACTOR", QByteArray::number(o.scale));
}

// The files of the data folder that saves replace through temporaries.
const std::vector<std::string>& programDataFiles() {
    static const std::vector<std::string> files = {
        kPrefsFileName,          kLocDBFileName,           kSatDBFileName,   kPassDBFileName,
        kElementSourcesFileName, kDesktopSettingsFileName, kHorizonFileName, kTransmitterFileName};
    return files;
}

// Another program has the data folder: said on standard error, and in a
// message box as well when a person started this one and could not see that.
int refuseFolderInUse(const DataFolderLock& lock, const ProgramOptions& o, int argc, char** argv) {
    std::fprintf(stderr, "orbilo: %s\n", lock.problem().c_str());
    if (!o.screenshotFile.empty() || !o.presses.empty() || !windowsAreSeen()) return 1;
    prepareToolkit(o, WindowChoice::Desktop);
    QApplication app(argc, argv);
    applyAppLook(app);
    app.setWindowIcon(programIcon());
    installWindowMessageBoxes();
    std::string text = lock.problem() + ".";
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    showMessage({"Orbilo+", text, MessageIcon::Warning});
    return 1;
}

// orbilo --import: false when a stop cut the file short.
bool importFromCommandLine(ProgramState& state, const std::string& file) {
    const ImportResult result = importElementFileFromCommandLine(state, file);
    if (!result.opened) std::fprintf(stderr, "orbilo: no satellites imported from %s\n", file.c_str());
    return !result.stopped;
}

WindowChoice windowToOpen(const ProgramOptions& o, const DesktopSettings& settings) {
    switch (o.window) {
        case WindowWanted::Desktop: return WindowChoice::Desktop;
        case WindowWanted::Classic: return WindowChoice::Classic;
        case WindowWanted::Remembered: break;
    }
    return settings.window();
}

}  // namespace

int runOrbilo(int argc, char** argv, const PageFactory& pages) {
    const ParsedOptions parsed = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orbilo: %s (orbilo --help shows the usage)\n", parsed.error.c_str());
        return 2;
    }
    const ProgramOptions& o = parsed.options;
    if (o.help) {
        std::fputs(kProgramUsage, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("orbilo %s (Bld:%s)\n", kProgramVersion, buildId().c_str());
        return 0;
    }
    std::optional<std::string> dataDir;
    if (!o.dataDir.empty()) dataDir = o.dataDir;
    const std::string folder = chooseDataFolder(dataDir);
    if (folder.empty() || !ensureFolder(folder)) return fail("cannot use the data folder " + folder);
    // The program's own system services, with the chosen data folder, for
    // the whole run.
    OsSystemServices system;
    system.setDataFolder(folder);
    setSystemServices(&system);
    struct RestoreSystemServices {
        ~RestoreSystemServices() { setSystemServices(nullptr); }
    } restoreSystemServices;
    // One program at a time writes the data folder: the lock is taken before
    // anything is read and held for the run. Only its holder may clear away
    // what interrupted saves left.
    const DataFolderLock lock(folder);
    if (lock.held()) removeStaleTemporaries(lock, programDataFiles());
    if (o.update) {
        DownloadLimits limits;
        limits.timeoutMs = static_cast<int>(o.updateTimeoutSeconds * 1000.0);
        return runElementUpdateCommand(argc, argv, lock, o.updateAdd, limits);
    }
    if (!o.importFile.empty() && !std::ifstream(o.importFile)) return fail("cannot read " + o.importFile);

    if (!o.screenshotFile.empty()) {
        if (const std::string problem = screenshotFormatProblem(o.screenshotFile); !problem.empty())
            return fail(problem);
    }
    if (!lock.held()) return refuseFolderInUse(lock, o, argc, argv);
    DesktopSettings settings(folder);
    const WindowChoice window = windowToOpen(o, settings);
    prepareToolkit(o, window);
    if (const std::string problem = displayProblem(); !problem.empty()) return fail(problem);
    QApplication app(argc, argv);
    applyAppLook(app, window == WindowChoice::Classic ? AppFont::Dialog : AppFont::System);
    app.setWindowIcon(programIcon());
    // Unattended runs answer message boxes with their default button and
    // write their texts to standard error.
    if (o.screenshotFile.empty() && o.presses.empty()) installWindowMessageBoxes();

    ProgramState state;
    state.load();
    const ElementUpdateServer updates(state, lock);
    if (!updates.listening())
        std::fprintf(stderr, "orbilo: orbilo --update cannot hand its updates to this program: %s\n",
                     updates.problem().c_str());
    if (o.startTime) state.startClock(o.rate, *o.startTime);
    else if (o.rateGiven && o.rate != 1.0) state.startClock(o.rate, state.now());

    ProgramWindows windows(state, settings, pages);
    endOnTerminationSignals(&windows, [&windows] {
        windows.exitProgram();
        // Also ends the loops of modal dialogs that are open.
        QCoreApplication::exit(0);
    });
    int exitCode = 0;
    bool importWhole = true;
    std::unique_ptr<UnattendedRun> unattended;
    if (window == WindowChoice::Classic) {
        CMainFrame& frame = windows.showClassic();
        frame.view().mapZoom = o.mapZoom;
        if (!o.importFile.empty()) {
            importWhole = importFromCommandLine(state, o.importFile);
            frame.switchPage(PageId::SatList);  // a fresh list shows the new satellites
        }
        switchFromViewTab(frame, PageId::SatList, o.page);
        if (!o.screenshotFile.empty() || !o.presses.empty())
            unattended = std::make_unique<UnattendedRun>(frame, o, exitCode);
    } else {
        CDesktopWindow& desktop = windows.showDesktop();
        if (o.width > 0) desktop.resize(o.width, o.height);
        if (!o.importFile.empty()) {
            importWhole = importFromCommandLine(state, o.importFile);
            emit state.satellitesChanged();
        }
        if (!o.screenshotFile.empty()) takeDesktopScreenshot(desktop, o, exitCode);
    }
    const int appResult = app.exec();
    const bool saved = state.shutDown();
    if (exitCode != 0) return exitCode;
    // Ended by a signal before the import was read whole: the status says
    // so as a shell does for a process the signal ended.
    if (!importWhole) return 128 + (terminationSignal() != 0 ? terminationSignal() : SIGTERM);
    // An import or an update that could not be saved is lost.
    if (!saved) return 1;
    return appResult;
}

}  // namespace orbilo
