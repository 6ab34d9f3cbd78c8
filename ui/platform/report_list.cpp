/*
 * Paints and scrolls a list whose rows are drawn by a callback, with optional column headings. The
 * vertical scroll bar counts pixels, not rows, and its value is the one scroll position: rowRect
 * and cellRect subtract it to get viewport coordinates, and rowAt adds it back. Changes to the row
 * count, row height or widget size go through updateScrollRange to keep the bar's limits right.
 * Clicks are turned into row and column numbers and sent out as signals.
 */
#include "ui/platform/report_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/platform/controls.h"

namespace orbilo {

namespace {
constexpr int kHeaderHeight = 18;
}

// The column headings above the rows; a tap reports the column.
class ReportListHeader : public QWidget {
public:
    explicit ReportListHeader(ReportList* list) : QWidget(list), list_(list) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        // The same running sum of widths as in columnAt, so that a tap finds the heading drawn
        // under it.
        int x = 0;
        for (const ReportColumn& c : list_->columns()) {
            const QRect cell(x, 0, c.width, height());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            p.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | c.alignment, c.heading);
            x += c.width;
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        const int column = list_->columnAt(event->position().toPoint().x());
        if (column >= 0) emit list_->headerClicked(column);
    }

private:
    ReportList* list_;
};

ReportList::ReportList(QWidget* parent, int id, const QRect& rect, bool withHeader) : QAbstractScrollArea(parent) {
    setControlId(this, id);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    if (withHeader) {
        header_ = new ReportListHeader(this);
        // Frees a strip above the viewport, where resizeEvent puts the header, so rows are not
        // drawn beneath it.
        setViewportMargins(0, kHeaderHeight, 0, 0);
    }
    setGeometry(rect);
}

void ReportList::setColumns(std::vector<ReportColumn> columns) {
    columns_ = std::move(columns);
    if (header_) header_->update();
    viewport()->update();
}

void ReportList::setRowHeight(int pixels) {
    // At least 1, since rowAt and paintEvent divide by it.
    rowHeight_ = std::max(1, pixels);
    updateScrollRange();
}

void ReportList::setItemCount(int count) {
    itemCount_ = std::max(0, count);
    updateScrollRange();
    viewport()->update();
}

int ReportList::firstVisiblePixel() const { return verticalScrollBar()->value(); }

void ReportList::ensureVisible(int row) {
    if (row < 0 || row >= itemCount_) return;
    const int top = row * rowHeight_;
    const int bottom = top + rowHeight_;
    // The viewport gets its size only when the list is first laid out; the
    // list's own geometry says what it will be.
    const int visible = contentsRect().height() - headerHeight();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls by the least amount needed. With 16-pixel rows, 200 visible pixels and the bar at 0,
    // row 20 spans 320 to 336, so the bar goes to 136.
    if (top < bar->value()) bar->setValue(top);
    else if (bottom > bar->value() + visible) bar->setValue(bottom - visible);
}

void ReportList::scrollByPixels(int dy) { verticalScrollBar()->setValue(verticalScrollBar()->value() + dy); }

void ReportList::redrawRow(int row) {
    if (row >= 0) viewport()->update(rowRect(row));
}

void ReportList::redrawAll() { viewport()->update(); }

QRect ReportList::rowRect(int row) const {
    int width = 0;
    for (const ReportColumn& c : columns_) width += c.width;
    // Stretched to the viewport when the columns are narrower, so the painter can fill the whole
    // row.
    return QRect(0, row * rowHeight_ - firstVisiblePixel(), std::max(width, viewport()->width()), rowHeight_);
}

QRect ReportList::cellRect(int row, int column) const {
    int x = 0;
    for (int i = 0; i < column && i < static_cast<int>(columns_.size()); ++i) x += columns_[i].width;
    const int width = column < static_cast<int>(columns_.size()) ? columns_[column].width : 0;
    return QRect(x, row * rowHeight_ - firstVisiblePixel(), width, rowHeight_);
}

int ReportList::rowAt(const QPoint& p) const {
    if (p.y() < 0) return -1;
    // Scrolled by 40 with 16-pixel rows, y = 10 gives 50 / 16 = row 3. A negative y is refused
    // first, as division rounding toward zero could make it row 0.
    const int row = (p.y() + firstVisiblePixel()) / rowHeight_;
    return row < itemCount_ ? row : -1;
}

int ReportList::columnAt(int x) const {
    int left = 0;
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        if (x >= left && x < left + columns_[i].width) return i;
        left += columns_[i].width;
    }
    return -1;
}

int ReportList::headerHeight() const { return header_ ? kHeaderHeight : 0; }

void ReportList::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.fillRect(event->rect(), palette().base());
    if (!rowPainter_) return;
    // Limits the work to rows that meet the area to repaint; with no rows, last is -1 and the loop
    // does not run.
    const int first = std::max(0, (event->rect().top() + firstVisiblePixel()) / rowHeight_);
    const int last = std::min(itemCount_ - 1, (event->rect().bottom() + firstVisiblePixel()) / rowHeight_);
    for (int row = first; row <= last; ++row) {
        p.save();
        rowPainter_(p, row, rowRect(row));
        p.restore();
    }
}

void ReportList::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos);
    // Right of the last column the row is still reported, with column -1.
    if (row >= 0) emit rowClicked(row, columnAt(pos.x()));
    QAbstractScrollArea::mousePressEvent(event);
}

void ReportList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (header_) {
        const QRect r = viewport()->geometry();
        header_->setGeometry(r.left(), r.top() - kHeaderHeight, r.width(), kHeaderHeight);
    }
    updateScrollRange();
}

// Repaints the whole viewport; rows are placed from the bar's value, so the distances are not
// needed.
void ReportList::scrollContentsBy(int, int) { viewport()->update(); }

void ReportList::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int content = itemCount_ * rowHeight_;
    // 100 rows of 16 pixels in a 200-pixel viewport give 0 to 1400; a list that fits gives 0 to 0.
    bar->setRange(0, std::max(0, content - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(rowHeight_);
}

}  // namespace orbilo
