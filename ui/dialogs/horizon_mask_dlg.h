#pragma once
// "Horizon Mask": the least elevation by azimuth for one location, edited
// as a table of points. OK with a bad row says which and stays open.
#include <string>

#include "store/horizon_mask.h"
#include "ui/platform/modal_dialog.h"

class QTableWidget;

namespace orbilo {

class CHorizonMaskDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 300;

    CHorizonMaskDlg(QWidget* parent, const std::string& locationName, const HorizonMask& mask);

    // The mask as accepted (valid after OK).
    const HorizonMask& mask() const { return mask_; }
    QTableWidget* table() const { return table_; }

    void onOk() override;

private:
    void addRow(const QString& azimuth, const QString& elevation);

    QTableWidget* table_;
    HorizonMask mask_;
};

}  // namespace orbilo
