/*
 * Takes a run from the command line to its exit code. Options, data folder and system services
 * come first, then either the element update without a window or the frame with its event loop.
 * Refusals come before the QApplication is made and return 2, so a bad argument never opens a
 * window. The order matters throughout: the toolkit's environment before the application object,
 * the frame before clock, import and page, and the screenshot arranged just before the loop
 * starts.
 */
#include "ui/shell/program_main.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <cstdio>
#include <fstream>

#include "engine/system_services.h"
#include "engine/time_text.h"
#include "engine/version.h"
#include "store/data_folder.h"
#include "ui/platform/app_look.h"
#include "ui/platform/qt_message_box.h"
#include "ui/shell/app_services.h"
#include "ui/shell/display_check.h"
#include "ui/shell/element_update_command.h"
#include "ui/shell/exit_signals.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/program_icon.h"
#include "ui/shell/program_options.h"
#include "ui/shell/view_tab_ctrl.h"

namespace orbilo {

namespace {
// Empty when the picture format that the file name asks for can be written.
std::string screenshotFormatProblem(const std::string& file) {
    // Only the part after the last dot counts, in lower case: "a.b.PNG" gives "png". A name
    // without a dot gives an empty suffix, which matches no format.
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
void prepareToolkit(const ProgramOptions& o) {
    // A platform the user has set in the environment is kept; offscreen is only the choice for a
    // screenshot run without one.
    if (!o.screenshotFile.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whole-number scaling: every layout pixel becomes scale x scale pixels,
    // pictures without smoothing.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(o.scale));
}

// After the given number of ticks, saves the window as a picture and ends
// the program the normal way.
void arrangeScreenshot(CMainFrame& frame, const ProgramOptions& o, int& exitCode) {
    const QString file = QString::fromStdString(o.screenshotFile);
    // Holds the caller's exit code by reference, so that variable must live until the event loop
    // has returned.
    auto takeAndExit = [&frame, file, &exitCode] {
        if (frame.isShutDown()) return;
        if (!frame.grab().save(file)) {
            std::fprintf(stderr, "orbilo: cannot write %s\n", file.toLocal8Bit().constData());
            exitCode = 1;
        }
        frame.exitProgram();
        QCoreApplication::quit();
    };
    if (o.ticks == 0) {
        // Queued so that it runs inside app.exec(): a quit() before the loop has started would
        // have no effect.
        QMetaObject::invokeMethod(&frame, takeAndExit, Qt::QueuedConnection);
        return;
    }
    // Counts from the ticks already delivered: with 3 behind it and --ticks 20 the picture is
    // taken at 23. Testing for equality keeps later ticks from taking it again.
    const uint64_t target = frame.ticksDelivered() + static_cast<uint64_t>(o.ticks);
    QObject::connect(&frame, &CMainFrame::tickDelivered, &frame, [&frame, target, takeAndExit] {
        if (frame.ticksDelivered() == target) takeAndExit();
    });
}
}  // namespace

int runOrbilo(int argc, char** argv, const PageFactory& pages) {
    const ParsedOptions parsed = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "orbilo: %s\n%s", parsed.error.c_str(), kProgramUsage);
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
    // Declared after system and so destroyed before it: on each return below, the global pointer
    // is cleared while the object still exists. The frame, declared later still, is gone by then.
    struct RestoreSystemServices {
        ~RestoreSystemServices() { setSystemServices(nullptr); }
    } restoreSystemServices;
    if (o.update) {
        DownloadLimits limits;
        // Seconds to whole milliseconds: the default 300.0 becomes 300000, and the parser's upper
        // limit of 3600 still fits an int.
        limits.timeoutMs = static_cast<int>(o.updateTimeoutSeconds * 1000.0);
        return runElementUpdateCommand(argc, argv, o.updateAdd, limits);
    }
    // Opens the file only to see that it can be read; the import itself has to wait for the frame.
    if (!o.importFile.empty() && !std::ifstream(o.importFile)) return fail("cannot read " + o.importFile);

    if (!o.screenshotFile.empty()) {
        if (const std::string problem = screenshotFormatProblem(o.screenshotFile); !problem.empty())
            return fail(problem);
    }
    prepareToolkit(o);
    if (const std::string problem = displayProblem(); !problem.empty()) return fail(problem);
    QApplication app(argc, argv);
    applyAppLook(app);
    app.setWindowIcon(programIcon());
    // Unattended runs answer message boxes with their default button and
    // write their texts to standard error.
    if (o.screenshotFile.empty()) installWindowMessageBoxes();

    CMainFrame frame(pages);
    frame.create();
    endOnTerminationSignals(frame);
    // A start time sets the clock even at the default rate. A rate alone keeps the present program
    // time, and a rate of exactly 1 leaves the clock untouched.
    if (o.startTime) frame.clock().set(o.rate, *o.startTime);
    else if (o.rateGiven && o.rate != 1.0) frame.clock().set(o.rate, frame.clock().now());
    if (!o.importFile.empty()) {
        // An import that brings nothing is reported but does not end the run.
        if (!appServices().importElementFile(o.importFile))
            std::fprintf(stderr, "orbilo: no satellites imported from %s\n", o.importFile.c_str());
        frame.switchPage(PageId::SatList);  // a fresh list shows the new satellites
    }
    frame.show();
    switchFromViewTab(frame, PageId::SatList, o.page);

    int exitCode = 0;
    if (!o.screenshotFile.empty()) arrangeScreenshot(frame, o, exitCode);
    const int appResult = app.exec();
    frame.shutDown();
    // A failed picture leaves 1 in exitCode, which outranks the 0 that quit() makes exec return.
    return exitCode != 0 ? exitCode : appResult;
}

}  // namespace orbilo
