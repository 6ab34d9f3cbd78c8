#pragma once
// The desktop window's "Radio and Rotator" view: a thin widget over
// RadioLogic. It builds the controls (the transmitter choice, the passband
// slider, the daemons' addresses, Engage for each device, "Follow program
// time", Settings), forwards what the user does, hands the logic program
// time at every tick of the window and paints what the logic says. Its
// commands for the transmitter list go into the window's File menu.
#include <QWidget>
#include <memory>

#include "ui/desktop/desktop_window.h"
#include "ui/desktop/radio_logic.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace orbilo {

class RadioPanelWidget;

class CRadioView : public QWidget, public DesktopView {
    Q_OBJECT
public:
    explicit CRadioView(CDesktopWindow& window, LinkTimeouts timeouts = {});
    ~CRadioView() override;

    void showAt(JulianDate now) override;
    RadioLogic& logic() { return *logic_; }

    void editTransmitters();
    void importTransmitters();
    void updateTransmitters();
    void openSettings();

protected:
    void keyPressEvent(QKeyEvent* event) override;  // F1: the view's help

private:
    void buildControls();
    void listChanged();
    void fillChoices();
    void typeAddress(Device device);
    void engage(Device device, bool on);
    void showControls();
    void keepSettings();

    CDesktopWindow& window_;
    std::unique_ptr<RadioLogic> logic_;
    QComboBox* transmitter_ = nullptr;
    QSlider* passband_ = nullptr;
    RadioPanelWidget* panel_ = nullptr;
    QLineEdit *rigAddress_ = nullptr, *rotAddress_ = nullptr;
    QPushButton *rigEngage_ = nullptr, *rotEngage_ = nullptr;
    QCheckBox* follow_ = nullptr;
    int32_t shownSatellite_ = -1;
    std::vector<std::string> shownChoices_;
};

}  // namespace orbilo
