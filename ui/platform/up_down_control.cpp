/*
 * Stacks two auto-repeating arrow buttons and passes each click on as a delta of -1 or +1; it
 * keeps no position, so the owner applies the delta.
 */
#include "ui/platform/up_down_control.h"

#include <QToolButton>

#include "ui/platform/controls.h"

namespace orbilo {

UpDownControl::UpDownControl(QWidget* parent, int id, const QRect& rect)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setControlId(this, id);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { emit positionChanged(-1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit positionChanged(1); });
    setGeometry(rect);
}

void UpDownControl::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: at height 25 the halves are 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace orbilo
