#pragma once
// A report-style list whose rows the owner draws: the list knows only how
// many rows there are and asks for each visible row when it paints, so a
// database of any size is shown without copying it.
#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <vector>

namespace orbilo {

struct ReportColumn {
    QString heading;
    int width = 0;  // pixels
    Qt::Alignment alignment = Qt::AlignLeft;
};

class ReportList : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Draws one row; rowRect is in viewport pixels and spans all columns.
    using RowPainter = std::function<void(QPainter& painter, int row, const QRect& rowRect)>;

    ReportList(QWidget* parent, int id, const QRect& rect, bool withHeader = true);

    void setColumns(std::vector<ReportColumn> columns);
    const std::vector<ReportColumn>& columns() const { return columns_; }
    void setRowPainter(RowPainter painter) { rowPainter_ = std::move(painter); }
    void setRowHeight(int pixels);
    int rowHeight() const { return rowHeight_; }

    void setItemCount(int count);
    int itemCount() const { return itemCount_; }
    void ensureVisible(int row);
    void scrollByPixels(int dy);
    int firstVisiblePixel() const;
    void redrawRow(int row);
    void redrawAll();

    // Viewport geometry of rows and cells; rowAt gives -1 below the last row.
    QRect rowRect(int row) const;
    QRect cellRect(int row, int column) const;
    int rowAt(const QPoint& viewportPoint) const;
    int columnAt(int viewportX) const;
    int headerHeight() const;
    QWidget* header() const { return header_; }  // nullptr without headings

signals:
    void rowClicked(int row, int column);
    void headerClicked(int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class ReportListHeader;
    void updateScrollRange();

    std::vector<ReportColumn> columns_;
    RowPainter rowPainter_;
    int rowHeight_ = 16;
    int itemCount_ = 0;
    QWidget* header_ = nullptr;
};

}  // namespace orbilo
