#pragma once
// An up-down (spin) control that reports position changes as deltas:
// the up arrow gives -1 and the down arrow +1, as with a control of the
// default range, so owners move forward by subtracting the delta.
#include <QWidget>

class QToolButton;

namespace orbilo {

class UpDownControl : public QWidget {
    Q_OBJECT
public:
    UpDownControl(QWidget* parent, int id, const QRect& rect);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void positionChanged(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace orbilo
