#pragma once
// "Radio and Rotator Settings": how often the devices are stepped, the
// tolerances, the rotator's minimum elevation, lead time, park position and
// limits. OK checks the fields (readRadioSettingsForm) and closes only when
// they can be used; the caller applies settings().
#include "tracking/station_settings.h"
#include "ui/dialogs/radio_settings_form.h"
#include "ui/platform/modal_dialog.h"

class QCheckBox;
class QLineEdit;

namespace orbilo {

class CRadioSettingsDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 182;
    static constexpr int kIdInterval = 1240;
    static constexpr int kIdFrequencyTolerance = 1241;
    static constexpr int kIdMinElevation = 1242;
    static constexpr int kIdLead = 1243;
    static constexpr int kIdRotatorTolerance = 1244;
    static constexpr int kIdParkAt = 1245;
    static constexpr int kIdParkAz = 1246;
    static constexpr int kIdParkEl = 1247;
    static constexpr int kIdLimitsByHand = 1248;
    static constexpr int kIdMinAz = 1249;
    static constexpr int kIdMaxAz = 1250;
    static constexpr int kIdMinEl = 1251;
    static constexpr int kIdMaxEl = 1252;
    static constexpr int kIdFrequencyRanges = 1253;
    static constexpr const char* kHelpAnchor = "radio";

    CRadioSettingsDlg(QWidget* parent, const StationSettings& settings);
    void onInitDialog() override;
    void onOk() override;
    const StationSettings& settings() const { return settings_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enableFields();

    StationSettings settings_;
    QCheckBox *parkAt_ = nullptr, *limitsByHand_ = nullptr;
};

}  // namespace orbilo
