#pragma once
// "Set Program Time/Date" (dialog 136): edits program time field by field,
// typed or with the spin control, picks its date on a calendar, and chooses
// the clock rate. "Done" (the default button, also Enter) sets the program
// clock, "Realtime" returns it to real time, "Cancel" leaves it alone. The
// arithmetic is SetTimeLogic's; the dialog builds the controls and forwards.
#include <array>
#include <optional>

#include "ui/dialogs/set_time_logic.h"
#include "ui/platform/modal_dialog.h"

class QComboBox;
class QLineEdit;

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
    static constexpr const char* kHelpAnchor = "settime";

    // "Done" and "Realtime" set the state's clock and announce the change.
    CSetTimeDlg(QWidget* parent, ProgramState& state);
    void onInitDialog() override;
    void onOk() override { applyDone(); }

    // The edit under way; there from onInitDialog on.
    SetTimeLogic& logic() { return *logic_; }
    // The control id of the field the spin control moves.
    int activeFieldId() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFields(const QLineEdit* keepTyped = nullptr);
    void activate(size_t field);
    void typed(size_t field, const QString& text);
    void spin(int delta);
    void pickDate();
    void applyDone();
    void applyRealtime();

    ProgramState& state_;
    std::optional<SetTimeLogic> logic_;
    PushButton* dateButton_;
    std::array<QLineEdit*, kTimeFields.size()> fieldEdits_{};
    QComboBox* rateList_;
};

}  // namespace orbilo
