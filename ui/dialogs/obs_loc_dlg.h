#pragma once
// "Observer Location" (dialog 133): picks the current location from the
// location list and edits the selected one. The list is read when the
// dialog opens and written back however it closes; "OK" makes the selected
// location the observer's and restarts the tracked set.
#include <memory>

#include "ui/dialogs/obs_loc_logic.h"
#include "ui/platform/modal_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orbilo {

class FileLocDB;
class ProgramState;

class CObsLocDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 133;
    static constexpr int kIdLocation = 1005;
    static constexpr int kIdTimeZone = 1006;
    static constexpr int kIdHalfHour = 1007;
    static constexpr int kIdLatDegrees = 1008;
    static constexpr int kIdLonDegrees = 1009;
    static constexpr int kIdAltitude = 1010;
    static constexpr int kIdLatMinutes = 1011;
    static constexpr int kIdLonMinutes = 1012;
    static constexpr int kIdLatHemisphere = 1013;
    static constexpr int kIdLonHemisphere = 1014;
    static constexpr int kIdOk = kResultOk;
    static constexpr int kIdCancel = kResultCancel;
    static constexpr int kIdNew = 3;
    static constexpr int kIdDelete = 4;
    static constexpr const char* kHelpAnchor = "obslocdlg";

    // OK makes the chosen location the state's observer and announces it.
    CObsLocDlg(QWidget* parent, ProgramState& state);
    ~CObsLocDlg() override;

    void onInitDialog() override;
    void onOk() override { applyOk(); }
    // Every way of closing ends here: the location list is saved and released.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct AngleControls {
        QLineEdit* degrees;
        QLineEdit* minutes;
        QComboBox* hemisphere;
    };
    AngleControls addAngle(const char* caption, int y, int degreesId, int minutesId, int hemisphereId,
                           const char* positive, const char* negative);

    void fillList();
    void showSelected();
    LocationFields shownFields() const;
    void changeSelection(int index);
    void addLocation();
    void deleteLocation();
    void applyOk();
    void closeList();

    QComboBox* locationList_;
    AngleControls latitude_;
    AngleControls longitude_;
    QLineEdit* altitude_;
    QComboBox* timeZone_;
    QCheckBox* halfHour_;

    ProgramState& state_;
    std::unique_ptr<FileLocDB> db_;
    std::unique_ptr<ObsLocSession> session_;
};

}  // namespace orbilo
