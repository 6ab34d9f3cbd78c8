#pragma once
// The program's windows over one program state: the desktop window or the
// classic one, one at a time. Switching replaces one by the other and keeps
// the state; closing the shown one ends the program.
#include <QObject>
#include <memory>

#include "ui/desktop/desktop_settings.h"
#include "ui/shell/main_frame.h"

class QWidget;

namespace orbilo {

class CDesktopWindow;

class ProgramWindows : public QObject {
    Q_OBJECT
public:
    ProgramWindows(ProgramState& state, DesktopSettings& settings, PageFactory pages);
    ~ProgramWindows() override;

    // Makes and shows the window; the one shown before is handed over and
    // deleted once control is back in the event loop.
    CMainFrame& showClassic();
    CDesktopWindow& showDesktop();

    CMainFrame* classic() const { return classic_.get(); }
    CDesktopWindow* desktop() const { return desktop_.get(); }
    QWidget* shown() const;
    // Closes the shown window, which ends the program as its Exit does.
    void exitProgram();

private:
    void retire(std::unique_ptr<QWidget> window);

    ProgramState& state_;
    DesktopSettings& settings_;
    PageFactory pages_;
    std::unique_ptr<CMainFrame> classic_;
    std::unique_ptr<CDesktopWindow> desktop_;
};

}  // namespace orbilo
