#pragma once
// "Set Program Time/Date" (dialog 136): edits program time field by field
// with a spin control, picks its date on a calendar, and chooses the clock
// rate. "Done" sets the program clock, "Realtime" returns it to real time,
// "Cancel" and the dialog's own OK leave it alone.
#include <array>
#include <cstdint>

#include "engine/time_base.h"
#include "ui/platform/modal_dialog.h"

class QComboBox;

namespace orbilo {

class ProgramState;
class PushButton;

class CSetTimeDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 136;
    static constexpr int kIdDate = 1006;
    static constexpr int kIdHour = 1004;
    static constexpr int kIdMinuteTens = 1005;
    static constexpr int kIdMinuteUnits = 1007;
    static constexpr int kIdSecondTens = 1008;
    static constexpr int kIdSecondUnits = 1009;
    static constexpr int kIdSpin = 1018;
    static constexpr int kIdRate = 1019;
    static constexpr int kIdDone = 1017;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdRealtime = 3;

    // The clock rates of the "Clock Rate:" list, in list order.
    static constexpr std::array<double, 11> kRates = {-60, -30, -10, -2, -1, 0, 1, 2, 10, 30, 60};
    static constexpr int kRateOneIndex = 6;
    // The list entry a clock running at rate opens on.
    static int rateIndexFor(double rate);

    // "Done" and "Realtime" set the state's clock and announce the change.
    CSetTimeDlg(QWidget* parent, ProgramState& state);
    void onInitDialog() override;

    JulianDate editTime = 0.0;
    int16_t activeField = kIdHour;

private:
    void showFields();
    void setActiveField(int16_t id);
    void spin(int delta);
    void pickDate();
    void applyDone();
    void applyRealtime();

    ProgramState& state_;
    PushButton* dateButton_;
    std::array<PushButton*, 5> fieldButtons_{};
    QComboBox* rateList_;
};

}  // namespace orbilo
