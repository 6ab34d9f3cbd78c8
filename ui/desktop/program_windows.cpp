/*
 * Keeps at most one of two top-level windows alive over one shared program state and swaps them on
 * request. Each show call hands over and retires the other window if it exists, saves the new
 * choice, then makes its own window if there is none; otherwise it returns the one it has. Each
 * window's request signal leads to the other's show call.
 */
#include "ui/desktop/program_windows.h"

#include "ui/desktop/desktop_views.h"
#include "ui/desktop/desktop_window.h"

namespace orbilo {

ProgramWindows::ProgramWindows(ProgramState& state, DesktopSettings& settings, PageFactory pages)
    : state_(state), settings_(settings), pages_(std::move(pages)) {}

ProgramWindows::~ProgramWindows() = default;

QWidget* ProgramWindows::shown() const {
    if (desktop_) return desktop_.get();
    return classic_.get();
}

void ProgramWindows::retire(std::unique_ptr<QWidget> window) {
    if (!window) return;
    window->hide();
    // The window may be the one whose menu asked for the switch.
    window.release()->deleteLater();
}

CMainFrame& ProgramWindows::showClassic() {
    if (desktop_) {
        desktop_->handOver();
        // Moving the pointer out leaves desktop_ null before the classic window is made, so
        // shown() cannot pick the window that is going away.
        retire(std::move(desktop_));
        settings_.setWindow(WindowChoice::Classic);
        settings_.save();
    }
    if (!classic_) {
        classic_ = std::make_unique<CMainFrame>(state_, pages_);
        connect(classic_.get(), &CMainFrame::desktopWindowRequested, this, [this] { showDesktop(); });
        classic_->create();
        classic_->show();
    }
    return *classic_;
}

CDesktopWindow& ProgramWindows::showDesktop() {
    if (classic_) {
        classic_->handOver();
        retire(std::move(classic_));
        settings_.setWindow(WindowChoice::Desktop);
        settings_.save();
    }
    if (!desktop_) {
        desktop_ = std::make_unique<CDesktopWindow>(state_, settings_);
        connect(desktop_.get(), &CDesktopWindow::classicWindowRequested, this, [this] { showClassic(); });
        addDesktopViews(*desktop_);
        desktop_->restoreLayout();
        desktop_->show();
        desktop_->tick();
    }
    return *desktop_;
}

void ProgramWindows::exitProgram() {
    if (QWidget* window = shown()) window->close();
}

}  // namespace orbilo
