/*
 * Draws a strip of tabs along one side of a widget and tracks which one is current. itemRect is
 * the common measure: painting, hit-testing and the body area are derived from it. Mouse and
 * keyboard go through selectByUser, which emits selectionChanging before and selectionChanged
 * after the switch, while insertItem, deleteItem and setCurrentIndex alter the selection silently.
 * current_ goes to -1 when the sole remaining tab is deleted.
 */
#include "ui/platform/tab_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/platform/controls.h"

namespace orbilo {

namespace {
constexpr int kDefaultTabHeight = 20;
constexpr int kTextPadding = 12;
constexpr int kFirstTabOffset = 2;
}  // namespace

TabControl::TabControl(QWidget* parent, int id, const QRect& rect, TabSide side) : QWidget(parent), side_(side) {
    setControlId(this, id);
    setFocusPolicy(Qt::TabFocus);
    setGeometry(rect);
}

int TabControl::insertItem(int index, const QString& text) {
    // Out-of-range positions go to the nearest end.
    index = std::clamp(index, 0, itemCount());
    texts_.insert(index, text);
    // The first tab becomes current. Later, a tab put at or before the current one pushes it
    // along: with 1 current, inserting at 0 makes it 2, so the same tab stays selected.
    if (current_ < 0) current_ = 0;
    else if (index <= current_ && itemCount() > 1) ++current_;
    update();
    return index;
}

bool TabControl::deleteItem(int index) {
    if (index < 0 || index >= itemCount()) return false;
    texts_.removeAt(index);
    // Deleting the current tab selects the one that slides into its place, or the one before when
    // it was last: of three tabs with 2 current, deleting 2 leaves 1.
    if (current_ >= itemCount() || (index < current_)) --current_;
    if (itemCount() == 0) current_ = -1;
    update();
    return true;
}

void TabControl::setItemSize(const QSize& size) {
    itemSize_ = size;
    update();
}

QRect TabControl::itemRect(int index) const {
    if (index < 0 || index >= itemCount()) return {};
    const bool horizontal = side_ == TabSide::Top || side_ == TabSide::Bottom;
    int offset = kFirstTabOffset;
    QSize size;
    // Runs through index itself to get that tab's size, but adds up the extents of the tabs before
    // it. With a set size of 50 by 20 on top, tab 2 starts at 2 + 50 + 50 = 102.
    for (int i = 0; i <= index; ++i) {
        if (itemSize_.isValid() && !itemSize_.isEmpty()) size = itemSize_;
        else size = QSize(fontMetrics().horizontalAdvance(texts_[i]) + kTextPadding, kDefaultTabHeight);
        if (i < index) offset += horizontal ? size.width() : size.height();
    }
    switch (side_) {
        case TabSide::Top: return QRect(offset, 0, size.width(), size.height());
        case TabSide::Bottom: return QRect(offset, height() - size.height(), size.width(), size.height());
        case TabSide::Left: return QRect(0, offset, size.width(), size.height());
        case TabSide::Right: return QRect(width() - size.width(), offset, size.width(), size.height());
    }
    return {};
}

int TabControl::setCurrentIndex(int index) {
    if (index < 0 || index >= itemCount()) return -1;
    const int previous = current_;
    current_ = index;
    update();
    return previous;
}

QRect TabControl::bodyRect() const {
    const QRect tab = itemRect(0);
    QRect body = rect();
    if (tab.isNull()) return body;
    switch (side_) {
        case TabSide::Top: body.setTop(tab.height()); break;
        // QRect's bottom is inclusive, hence the - 1: height 100 with 20-pixel tabs gives bottom
        // 79.
        case TabSide::Bottom: body.setBottom(height() - tab.height() - 1); break;
        case TabSide::Left: body.setLeft(tab.width()); break;
        case TabSide::Right: body.setRight(width() - tab.width() - 1); break;
    }
    return body;
}

void TabControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect body = bodyRect();
    p.fillRect(rect(), palette().window());
    p.fillRect(body, palette().base());
    // Drawn before the border and the tabs, which therefore cover whatever reaches into them.
    if (bodyPainter_) {
        p.save();
        bodyPainter_(p);
        p.restore();
    }
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    for (int i = 0; i < itemCount(); ++i) {
        const QRect tab = itemRect(i).adjusted(0, 0, -1, -1);
        const bool selected = i == current_;
        p.fillRect(tab, selected ? palette().base() : palette().button());
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(tab);
        if (selected) {
            // Open the selected tab towards the body so that they read as one.
            p.setPen(palette().color(QPalette::Base));
            switch (side_) {
                case TabSide::Top: p.drawLine(tab.bottomLeft() + QPoint(1, 0), tab.bottomRight() - QPoint(1, 0)); break;
                case TabSide::Bottom: p.drawLine(tab.topLeft() + QPoint(1, 0), tab.topRight() - QPoint(1, 0)); break;
                case TabSide::Left: p.drawLine(tab.topRight() + QPoint(0, 1), tab.bottomRight() - QPoint(0, 1)); break;
                case TabSide::Right: p.drawLine(tab.topLeft() + QPoint(0, 1), tab.bottomLeft() - QPoint(0, 1)); break;
            }
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(tab, Qt::AlignCenter, texts_[i]);
        if (selected && hasFocus()) p.drawRect(tab.adjusted(2, 2, -2, -2));
    }
}

void TabControl::selectByUser(int index) {
    // Arrow keys at either end pass an index out of range and stop here, so the selection does not
    // wrap.
    if (index < 0 || index >= itemCount() || index == current_) return;
    // Has to come before the assignment: listeners read the old index now and the new one at
    // selectionChanged.
    emit selectionChanging();
    current_ = index;
    update();
    emit selectionChanged();
}

void TabControl::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    for (int i = 0; i < itemCount(); ++i) {
        if (itemRect(i).contains(pos)) {
            selectByUser(i);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TabControl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) selectByUser(current_ - 1);
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) selectByUser(current_ + 1);
    else QWidget::keyPressEvent(event);
}

QRect placePageRect(const QSize& client, TabSide side, const QSize& itemSize, int rows) {
    const int w = client.width();
    const int h = client.height();
    switch (side) {
        case TabSide::Top:
        case TabSide::Bottom: {
            // A 300 by 200 client with one row of 20-pixel tabs on top gives band 20 and a page at
            // (4, 24) of 292 by 172, which leaves 4 pixels around it.
            const int band = rows * itemSize.height();
            const int y = side == TabSide::Bottom ? 4 : band + 4;
            return QRect(4, y, w - 8, h - band - 8);
        }
        case TabSide::Left:
        case TabSide::Right: {
            // Side tabs take their band from the width: 60-pixel tabs on the left of a 300-pixel
            // client give x 64 and width 232.
            const int band = rows * itemSize.width();
            const int x = side == TabSide::Right ? 4 : band + 4;
            return QRect(x, 4, w - band - 8, h - 8);
        }
    }
    return {};
}

}  // namespace orbilo
