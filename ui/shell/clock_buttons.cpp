#include "ui/shell/clock_buttons.h"

#include "ui/platform/controls.h"
#include "store/program_clock.h"
#include "ui/shell/page_dlg.h"

namespace orbilo {

void showClockOnPage(ProgramClock& clock, QWidget* page, bool force) {
    const ClockButtonTexts state = clock.updateButtonTexts(force);
    if (!state.redraw) return;
    // Only the page's own buttons: a dialog it holds may have buttons of the same ids.
    auto* date = page->findChild<PushButton*>(QString::number(kIdDateButton), Qt::FindDirectChildrenOnly);
    auto* time = page->findChild<PushButton*>(QString::number(kIdTimeButton), Qt::FindDirectChildrenOnly);
    if (date) {
        date->setText(QString::fromStdString(state.dateText));
        date->setInverted(state.inverted);
    }
    if (time) {
        time->setText(QString::fromStdString(state.timeText));
        time->setInverted(state.inverted);
    }
}

}  // namespace orbilo
