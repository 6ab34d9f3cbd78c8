#include "app/orbilo/program_main.h"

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
#include "ui/shell/unattended.h"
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
void prepareToolkit(const ProgramOptions& o) {
    if (!o.screenshotFile.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whole-number scaling: every layout pixel becomes scale x scale pixels,
    // pictures without smoothing.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(o.scale));
}

// An unattended run: after the first timer tick the --press ids are used in
// order, each in its own turn of the event loop, so that a press that opens
// a modal dialog lets the next one work that dialog. With --screenshot, once
// the presses are done and the given number of ticks has passed, the window
// and its open dialogs are saved as a picture and the program ends the
// normal way.
class UnattendedRun {
public:
    UnattendedRun(CMainFrame& frame, const ProgramOptions& o, int& exitCode)
        : frame_(frame), presses_(o.presses), file_(QString::fromStdString(o.screenshotFile)), exitCode_(exitCode) {
        pressesDone_ = presses_.empty();
        if (!file_.isEmpty()) {
            // Presses wait for the first tick, and so does a picture of them.
            const int ticks = presses_.empty() ? o.ticks : std::max(o.ticks, 1);
            targetTick_ = frame.ticksDelivered() + static_cast<uint64_t>(ticks);
        }
        if (!pressesDone_)
            // Not inside the tick itself: the frame's timer does not fire
            // again until its handler returns, and a press may open a
            // modal dialog that needs the ticks.
            QObject::connect(
                &frame, &CMainFrame::tickDelivered, &frame,
                [this] { QTimer::singleShot(0, &frame_, [this] { pressFrom(0); }); }, Qt::SingleShotConnection);
        if (file_.isEmpty()) return;
        if (targetTick_ == frame.ticksDelivered())
            QTimer::singleShot(0, &frame, [this] { takeWhenDue(); });
        else
            QObject::connect(&frame, &CMainFrame::tickDelivered, &frame, [this] { takeWhenDue(); });
    }

private:
    void pressFrom(size_t i) {
        if (i + 1 < presses_.size())
            QTimer::singleShot(0, &frame_, [this, i] { pressFrom(i + 1); });
        else
            QTimer::singleShot(0, &frame_, [this] { pressesDone_ = true; takeWhenDue(); });
        if (!frame_.isShutDown() && !pressControl(frame_, presses_[i])) exitCode_ = 1;
    }

    void takeWhenDue() {
        if (file_.isEmpty() || taken_ || !pressesDone_ || frame_.ticksDelivered() < targetTick_ ||
            frame_.isShutDown())
            return;
        taken_ = true;
        if (!screenshotWithDialogs(frame_).save(file_)) {
            std::fprintf(stderr, "orbilo: cannot write %s\n", file_.toLocal8Bit().constData());
            exitCode_ = 1;
        }
        // Modal dialogs close first, so that the code that opened them
        // carries on before the frame shuts down.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog) break;
            dialog->reject();
        }
        QTimer::singleShot(0, &frame_, [this] {
            frame_.exitProgram();
            QCoreApplication::quit();
        });
    }

    CMainFrame& frame_;
    std::vector<int> presses_;
    QString file_;
    int& exitCode_;
    uint64_t targetTick_ = 0;
    bool pressesDone_ = true;
    bool taken_ = false;
};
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
    prepareToolkit(o);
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

    CMainFrame frame(state, pages);
    frame.view().mapZoom = o.mapZoom;
    frame.create();
    endOnTerminationSignals(frame);
    if (!o.importFile.empty()) {
        if (!importElementFileFromCommandLine(state.satDb(), o.importFile))
            std::fprintf(stderr, "orbilo: no satellites imported from %s\n", o.importFile.c_str());
        frame.switchPage(PageId::SatList);  // a fresh list shows the new satellites
    }
    frame.show();
    switchFromViewTab(frame, PageId::SatList, o.page);

    int exitCode = 0;
    std::unique_ptr<UnattendedRun> unattended;
    if (!o.screenshotFile.empty() || !o.presses.empty()) unattended = std::make_unique<UnattendedRun>(frame, o, exitCode);
    const int appResult = app.exec();
    frame.shutDown();
    return exitCode != 0 ? exitCode : appResult;
}

}  // namespace orbilo
