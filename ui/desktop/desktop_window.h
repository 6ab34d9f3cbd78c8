#pragma once
// The desktop window: a resizable main window whose views (the world map,
// the sky, and the others) are dock widgets the user arranges, hides and
// brings back. It borrows the program state; its own settings (layout, view
// options, time display) live in the desktop settings file.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

#include "ui/desktop/desktop_settings.h"
#include "ui/desktop/desktop_status.h"
#include "ui/state/program_state.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orbilo {

// A view of the window: a widget in a dock that is told the moment to show.
class DesktopView {
public:
    virtual ~DesktopView() = default;
    // Program time now, read once for the whole window's tick.
    virtual void showAt(JulianDate now) = 0;
    // Still working towards what it shows (a search in the background).
    virtual bool busy() const { return false; }
};

class CDesktopWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTickMs = 200;

    // The state, loaded, outlives the window.
    CDesktopWindow(ProgramState& state, DesktopSettings& settings);
    ~CDesktopWindow() override;

    ProgramState& state() { return state_; }
    DesktopSettings& settings() { return settings_; }
    const DesktopViewOptions& viewOptions() const { return options_; }
    // Options the views change themselves (the sky's rotation, the passes'
    // span); announced as the menu's are.
    void setViewOptions(const DesktopViewOptions& options);

    // The current satellite's catalogue number, 0 for none.
    int32_t currentSatellite() const { return current_; }
    void setCurrentSatellite(int32_t noradId);

    // Adds a view in a dock of its own, named for the View menu and the
    // saved layout (objectName).
    QDockWidget* addView(const QString& title, const QString& name, QWidget* widget, Qt::DockWidgetArea area);
    // Adds a view's command to the File menu, before Exit.
    QAction* addFileCommand(const QString& text);
    // A part without a dock that is told the moment too, before the views
    // that come after it (what several views share).
    void addTicking(DesktopView* part) { views_.push_back(part); }

    // The window's size and its views' arrangement as last saved, once the
    // views are added; the first time, the default arrangement is taken as
    // soon as the window has its size.
    void restoreLayout();
    // How the views share the window when nothing was saved: set by whoever
    // adds the views, applied with applyDefaultLayout.
    void setDefaultLayout(std::function<void()> arrange) { defaultLayout_ = std::move(arrange); }
    void applyDefaultLayout();
    bool usesDefaultLayout() const { return usesDefaultLayout_; }
    // Runs one tick at once: the views, the time and the status bar.
    void tick();
    // Whether a view is still working towards what it shows.
    bool busy() const;
    // Saves the layout and the options, leaving the program state alone
    // (the window is about to be replaced by the classic one).
    void handOver();

signals:
    // View > Classic Window: the owner shows the classic window instead.
    void classicWindowRequested();
    void currentSatelliteChanged(int32_t noradId);
    void viewOptionsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void fillLocations();
    void chooseLocation(int index);
    void typeTime();
    void setRate(int index);
    void setViewOption(bool DesktopViewOptions::*option, bool on);
    void setTimeDisplay(TimeDisplay display);
    void showTime(JulianDate now);
    void showStatus(JulianDate now);
    void openHelp();
    void importElements();
    void saveSettings();
    void pickCurrentSatellite();

    ProgramState& state_;
    DesktopSettings& settings_;
    DesktopViewOptions options_;
    int32_t current_ = 0;
    int32_t chosen_ = 0;  // the current satellite the user chose last
    bool handedOver_ = false;
    bool usesDefaultLayout_ = false;
    bool shownOnce_ = false;
    std::function<void()> defaultLayout_;

    QTimer* timer_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* fileEnd_ = nullptr;  // the views' File commands go before it
    QMenu* viewMenu_ = nullptr;
    QAction* viewsEnd_ = nullptr;  // the View menu's dock entries go before it
    QAction* utcAction_ = nullptr;
    QAction* localAction_ = nullptr;
    QLineEdit* timeEdit_ = nullptr;
    QComboBox* rateList_ = nullptr;
    QComboBox* locations_ = nullptr;
    QLabel* statusTime_ = nullptr;
    QLabel* statusObserver_ = nullptr;
    QLabel* statusWarning_ = nullptr;
    QPushButton* updateButton_ = nullptr;
    std::string shownTime_;
    std::vector<DesktopView*> views_;
};

}  // namespace orbilo
