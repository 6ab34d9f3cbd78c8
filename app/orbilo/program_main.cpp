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
#include <memory>
#include <cstdio>
#include <fstream>

#include "engine/system_services.h"
#include "engine/time_text.h"
#include "engine/version.h"
#include "store/data_folder.h"
#include "ui/platform/app_look.h"
#include "ui/platform/qt_message_box.h"
#include "ui/shell/display_check.h"
#include "ui/shell/element_update_command.h"
#include "ui/shell/exit_signals.h"
#include "ui/shell/import_command.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/program_options.h"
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
    if (o.update) {
        DownloadLimits limits;
        limits.timeoutMs = static_cast<int>(o.updateTimeoutSeconds * 1000.0);
        return runElementUpdateCommand(argc, argv, o.updateAdd, limits);
    }
    if (!o.importFile.empty() && !std::ifstream(o.importFile)) return fail("cannot read " + o.importFile);

    if (!o.screenshotFile.empty()) {
        if (const std::string problem = screenshotFormatProblem(o.screenshotFile); !problem.empty())
            return fail(problem);
    }
    DesktopSettings settings(folder);
    const WindowChoice window = windowToOpen(o, settings);
    prepareToolkit(o, window);
    if (const std::string problem = displayProblem(); !problem.empty()) return fail(problem);
    QApplication app(argc, argv);
    applyAppLook(app);
    app.setWindowIcon(programIcon());
    // Unattended runs answer message boxes with their default button and
    // write their texts to standard error.
    if (o.screenshotFile.empty() && o.presses.empty()) installWindowMessageBoxes();

    ProgramState state;
    state.load();
    if (o.startTime) state.startClock(o.rate, *o.startTime);
    else if (o.rateGiven && o.rate != 1.0) state.startClock(o.rate, state.now());

    ProgramWindows windows(state, settings, pages);
    endOnTerminationSignals(&windows, [&windows] {
        windows.exitProgram();
        // Also ends the loops of modal dialogs that are open.
        QCoreApplication::exit(0);
    });
    int exitCode = 0;
    std::unique_ptr<UnattendedRun> unattended;
    if (window == WindowChoice::Classic) {
        CMainFrame& frame = windows.showClassic();
        frame.view().mapZoom = o.mapZoom;
        if (!o.importFile.empty()) {
            if (!importElementFileFromCommandLine(state.satDb(), o.importFile))
                std::fprintf(stderr, "orbilo: no satellites imported from %s\n", o.importFile.c_str());
            frame.switchPage(PageId::SatList);  // a fresh list shows the new satellites
        }
        switchFromViewTab(frame, PageId::SatList, o.page);
        if (!o.screenshotFile.empty() || !o.presses.empty())
            unattended = std::make_unique<UnattendedRun>(frame, o, exitCode);
    } else {
        CDesktopWindow& desktop = windows.showDesktop();
        if (o.width > 0) desktop.resize(o.width, o.height);
        if (!o.importFile.empty()) {
            if (!importElementFileFromCommandLine(state.satDb(), o.importFile))
                std::fprintf(stderr, "orbilo: no satellites imported from %s\n", o.importFile.c_str());
            emit state.satellitesChanged();
        }
        if (!o.screenshotFile.empty()) takeDesktopScreenshot(desktop, o, exitCode);
    }
    const int appResult = app.exec();
    state.shutDown();
    return exitCode != 0 ? exitCode : appResult;
}

}  // namespace orbilo
