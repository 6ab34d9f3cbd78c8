#pragma once
// "Set Start Time" / "Set End Time" (dialog 158): one end of the pass window
// in whole hours, typed or with the spin control. The caller sets isEnd,
// runs the dialog and reads editTime.
#include <cstdint>

#include "engine/time_base.h"
#include "ui/platform/modal_dialog.h"

class QLineEdit;

namespace orbilo {

class ProgramState;
class PushButton;

class CPassTimeDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 158;
    static constexpr int kIdDate = 1015;
    static constexpr int kIdHour = 1004;
    static constexpr int kIdSpin = 1018;
    static constexpr int kIdNow = 3;

    CPassTimeDlg(QWidget* parent, const ProgramState& state);
    void onInitDialog() override;

    int32_t isEnd = 0;        // 0 edits passFrom, 1 passThru
    JulianDate editTime = 0.0;

private:
    void showFields();
    void typeHour(const QString& text);
    void spin(int delta);
    void setNow();
    void pickDate();

    const ProgramState& state_;
    PushButton* dateButton_;
    QLineEdit* hourField_;
};

// The whole UTC hour nearest to t, plus half a second.
JulianDate nearestWholeHour(JulianDate t);
// The last (or next) whole UTC hour at or before (after) n, plus half a second.
JulianDate lastWholeHour(JulianDate n);
JulianDate nextWholeHour(JulianDate n);

}  // namespace orbilo
