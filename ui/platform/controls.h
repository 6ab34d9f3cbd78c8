#pragma once
// The controls of dialogs and pages. Every control carries its numeric id as
// its object name ("1015"), so that code and tests find it by that id.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace orbilo {

void setControlId(QWidget* control, int id);
// The control's id, or -1 when it has none.
int controlId(const QWidget* control);

template <class T = QWidget>
T* findControl(const QWidget* dialog, int id) {
    return dialog->findChild<T*>(QString::number(id));
}

// A push button that can be drawn colour-inverted over its whole area (the
// clock buttons show this when program time is not real time) and that can
// be shown held down (the active field of the time dialog).
class PushButton : public QPushButton {
    Q_OBJECT
public:
    PushButton(const QString& text, QWidget* parent);
    void setInverted(bool inverted);
    bool isInverted() const { return inverted_; }
    void setPressedLook(bool pressed);
    bool hasPressedLook() const { return isChecked(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}  // only setPressedLook changes the look

private:
    bool inverted_ = false;
};

// An edit for a short typed field such as an hour or a digit: entering it,
// by a click or from the keyboard, selects its text, so that typing replaces
// it, and reports that it was entered.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    FieldEdit(QWidget* parent, int maxLength);

signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Geometry is in pixels of the unscaled layout (see dluRect).
PushButton* addPushButton(QWidget* parent, int id, const QString& text, const QRect& rect);
QLineEdit* addEdit(QWidget* parent, int id, const QRect& rect, bool readOnly = false);
FieldEdit* addFieldEdit(QWidget* parent, int id, const QRect& rect, int maxLength);
QComboBox* addDropDown(QWidget* parent, int id, const QRect& rect);
QCheckBox* addCheckBox(QWidget* parent, int id, const QString& text, const QRect& rect);
QLabel* addLabel(QWidget* parent, const QString& text, const QRect& rect, int id = -1);
QGroupBox* addGroupBox(QWidget* parent, const QString& title, const QRect& rect);

}  // namespace orbilo
