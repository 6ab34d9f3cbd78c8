#pragma once
// "Satellite Details" (dialog 159): the orbit of one satellite, its name
// editable. "OK" stores a changed name, "Delete" removes the satellite after
// asking (the dialog then ends with kResultDeleted), "Cancel" changes nothing.
#include "engine/time_base.h"
#include "store/sat_db.h"
#include "ui/platform/modal_dialog.h"

class QLineEdit;

namespace orbilo {

class CSatDetDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 159;
    static constexpr int kIdName = 1044;
    static constexpr int kIdNoradId = 1045;
    static constexpr int kIdDesignation = 1046;
    static constexpr int kIdInclination = 1047;
    static constexpr int kIdPeriod = 1048;
    static constexpr int kIdSemiMajorAxis = 1049;
    static constexpr int kIdEccentricity = 1050;
    static constexpr int kIdAge = 1051;
    static constexpr int kIdDelete = 1043;
    static constexpr int kResultDeleted = 1001;
    static constexpr const char* kHelpAnchor = "satdet";

    // nowUtc is the device clock in UTC, for the age of the elements.
    CSatDetDlg(QWidget* parent, SatDBInterface& db, const SatRecord& record, JulianDate nowUtc);
    void onInitDialog() override;
    void onOk() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void deleteSatellite();

    SatDBInterface& db_;
    SatRecord record_;
    JulianDate nowUtc_;
    QLineEdit* name_ = nullptr;
};

}  // namespace orbilo
