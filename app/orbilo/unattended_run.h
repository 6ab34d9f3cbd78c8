#pragma once
// Runs without a person: the classic window worked by --press ids and saved
// by --screenshot, and a picture of the desktop window.
#include <QString>
#include <cstdint>
#include <vector>

#include "ui/shell/main_frame.h"
#include "ui/shell/program_options.h"

namespace orbilo {

class CDesktopWindow;

// An unattended run: after the first timer tick the --press ids are used in
// order, each in its own turn of the event loop, so that a press that opens
// a modal dialog lets the next one work that dialog. With --screenshot, once
// the presses are done and the given number of ticks has passed, the window
// and its open dialogs are saved as a picture and the program ends the
// normal way.
class UnattendedRun {
public:
    UnattendedRun(CMainFrame& frame, const ProgramOptions& o, int& exitCode);

private:
    void pressFrom(size_t i);
    void takeWhenDue();

    CMainFrame& frame_;
    std::vector<int> presses_;
    QString file_;
    int& exitCode_;
    uint64_t targetTick_ = 0;
    bool pressesDone_ = true;
    bool taken_ = false;
};

// --desktop --screenshot: once the window has drawn its views at the given
// size, a picture of it is saved and the program ends the normal way.
void takeDesktopScreenshot(CDesktopWindow& window, const ProgramOptions& o, int& exitCode);

}  // namespace orbilo
