#pragma once
// A tab control: one band of tabs along one side of its area. It draws the
// tabs itself so that sizes are exact to the pixel (fixed-width tabs of a
// given item size), and it reports a selection change by the user with a
// "changing" signal before and a "changed" signal after.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace orbilo {

enum class TabSide { Top, Bottom, Left, Right };

class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(QWidget* parent, int id, const QRect& rect, TabSide side = TabSide::Top);

    // Inserts before index (clamped to the end); the new index, or -1.
    int insertItem(int index, const QString& text);
    bool deleteItem(int index);
    int itemCount() const { return static_cast<int>(texts_.size()); }
    QString itemText(int index) const { return texts_.value(index); }

    // A non-empty size makes every tab that size; otherwise tabs fit their text.
    void setItemSize(const QSize& size);
    TabSide side() const { return side_; }
    int rowCount() const { return 1; }
    QRect itemRect(int index) const;

    int currentIndex() const { return current_; }
    // Selects without notifications; returns the previous index, or -1 when
    // the index is out of range (nothing changes then).
    int setCurrentIndex(int index);

    // Draws into the area inside the tab band (the map and sky are drawn so).
    using BodyPainter = std::function<void(QPainter& painter)>;
    void setBodyPainter(BodyPainter painter) { bodyPainter_ = std::move(painter); }

signals:
    void selectionChanging();
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectByUser(int index);
    QRect bodyRect() const;

    TabSide side_;
    QStringList texts_;
    QSize itemSize_;
    int current_ = -1;
    BodyPainter bodyPainter_;
};

// Where a page goes inside a tab control's client area of the given size
// with a band of rows tabs of itemSize along side.
QRect placePageRect(const QSize& client, TabSide side, const QSize& itemSize, int rows);

}  // namespace orbilo
