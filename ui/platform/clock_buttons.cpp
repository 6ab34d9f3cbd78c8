#include "ui/platform/clock_buttons.h"

#include "ui/platform/controls.h"

namespace orbilo {

void ClockButtonShown::show(QWidget* owner, const ClockButtonTexts& texts, bool force) {
    if (any_ && texts == shown_ && !force) return;
    any_ = true;
    shown_ = texts;
    // Only the owner's own buttons: a dialog it holds may have buttons of the same ids.
    auto* date = owner->findChild<PushButton*>(QString::number(kIdDateButton), Qt::FindDirectChildrenOnly);
    auto* time = owner->findChild<PushButton*>(QString::number(kIdTimeButton), Qt::FindDirectChildrenOnly);
    if (date) {
        date->setText(QString::fromStdString(texts.dateText));
        date->setInverted(texts.inverted);
    }
    if (time) {
        time->setText(QString::fromStdString(texts.timeText));
        time->setInverted(texts.inverted);
    }
}

}  // namespace orbilo
