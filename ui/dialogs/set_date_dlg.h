#pragma once
// "Set Date" (dialog 138): picks a date on a month calendar. The owner sets
// the date before opening; after "OK" it holds the chosen date, after
// "Cancel" still the one it was given.
#include <cstdint>

#include "ui/platform/modal_dialog.h"

class QCalendarWidget;

namespace orbilo {

class CSetDateDlg : public ModalDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 138;
    static constexpr int kIdCalendar = 1021;

    explicit CSetDateDlg(QWidget* parent);
    void onInitDialog() override;
    void onOk() override;

    int16_t year = 2000;
    int16_t month = 1;
    int16_t day = 1;

private:
    QCalendarWidget* calendar_;
};

}  // namespace orbilo
