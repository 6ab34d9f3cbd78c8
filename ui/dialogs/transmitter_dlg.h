#pragma once
// "Transmitter": one transmitter of a satellite typed by hand, new or an
// edit of one in the list. OK checks the fields (readTransmitterForm) and
// closes only when they can be used; the caller stores transmitter().
#include "store/transmitter.h"
#include "ui/dialogs/transmitter_form.h"
#include "ui/platform/modal_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orbilo {

class CTransmitterDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 181;
    static constexpr int kIdDescription = 1220;
    static constexpr int kIdType = 1221;
    static constexpr int kIdMode = 1222;
    static constexpr int kIdUplinkMode = 1223;
    static constexpr int kIdDownlinkLow = 1224;
    static constexpr int kIdDownlinkHigh = 1225;
    static constexpr int kIdUplinkLow = 1226;
    static constexpr int kIdUplinkHigh = 1227;
    static constexpr int kIdCtcss = 1228;
    static constexpr int kIdInvert = 1229;
    static constexpr int kIdActive = 1230;
    static constexpr const char* kHelpAnchor = "radio";

    CTransmitterDlg(QWidget* parent, const Transmitter& transmitter, const QString& caption);
    void onInitDialog() override;
    void onOk() override;
    const Transmitter& transmitter() const { return transmitter_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TransmitterForm typed() const;

    Transmitter transmitter_;
    QLineEdit* description_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit *mode_ = nullptr, *uplinkMode_ = nullptr;
    QLineEdit *downLow_ = nullptr, *downHigh_ = nullptr, *upLow_ = nullptr, *upHigh_ = nullptr;
    QLineEdit* ctcss_ = nullptr;
    QCheckBox *invert_ = nullptr, *active_ = nullptr;
};

}  // namespace orbilo
