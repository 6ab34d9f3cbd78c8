/*
 * Creates the controls of dialogs and pages and gives them their behaviour. The add functions pass
 * each new control through place, which sets its id and geometry; setControlId and controlId write
 * and read that id as the object name. PushButton adds the inverted and held-down looks, and
 * FieldEdit selects its text when entered.
 */
#include "ui/platform/controls.h"

#include <QPainter>

namespace orbilo {

void setControlId(QWidget* control, int id) { control->setObjectName(QString::number(id)); }

// An empty or non-numeric object name, such as that of a control placed without an id, gives -1.
int controlId(const QWidget* control) {
    bool ok = false;
    const int id = control->objectName().toInt(&ok);
    return ok ? id : -1;
}

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Qt makes buttons inside a dialog auto-default, which would let Enter press whichever one has
    // the focus.
    setAutoDefault(false);
}

void PushButton::setInverted(bool inverted) {
    // Returning early on no change avoids a needless repaint.
    if (inverted_ == inverted) return;
    inverted_ = inverted;
    update();
}

void PushButton::setPressedLook(bool pressed) {
    // A button must be checkable before setChecked has an effect. Clicks do not toggle it, because
    // nextCheckState is overridden to do nothing.
    setCheckable(true);
    setChecked(pressed);
}

void PushButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!inverted_) return;
    QPainter painter(this);
    // Difference with white turns each colour channel c into 255 - c, so a light 240 becomes 15.
    // It works on what the base class has just painted, so it must come after that call.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(rect(), Qt::white);
}

FieldEdit::FieldEdit(QWidget* parent, int maxLength) : QLineEdit(parent) {
    setMaxLength(maxLength);
    setAlignment(Qt::AlignCenter);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // A click that also brings the focus sends entered twice, here and from mousePressEvent, so
    // receivers must cope with a repeat.
    emit entered();
}

// A click places the cursor first; the whole text is selected after it.
void FieldEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    selectAll();
    emit entered();
}

namespace {
// Shared last step of the add functions. A negative id leaves the object name unset, so
// findControl cannot find that control by number.
template <class T>
T* place(T* control, int id, const QRect& rect) {
    if (id >= 0) setControlId(control, id);
    control->setGeometry(rect);
    return control;
}
}  // namespace

// The parent given to the constructor owns the control, as usual in Qt, so callers do not delete
// the returned pointer.
PushButton* addPushButton(QWidget* parent, int id, const QString& text, const QRect& rect) {
    return place(new PushButton(text, parent), id, rect);
}

QLineEdit* addEdit(QWidget* parent, int id, const QRect& rect, bool readOnly) {
    auto* edit = place(new QLineEdit(parent), id, rect);
    edit->setReadOnly(readOnly);
    return edit;
}

FieldEdit* addFieldEdit(QWidget* parent, int id, const QRect& rect, int maxLength) {
    return place(new FieldEdit(parent, maxLength), id, rect);
}

QComboBox* addDropDown(QWidget* parent, int id, const QRect& rect) { return place(new QComboBox(parent), id, rect); }

QCheckBox* addCheckBox(QWidget* parent, int id, const QString& text, const QRect& rect) {
    return place(new QCheckBox(text, parent), id, rect);
}

QLabel* addLabel(QWidget* parent, const QString& text, const QRect& rect, int id) {
    return place(new QLabel(text, parent), id, rect);
}

QGroupBox* addGroupBox(QWidget* parent, const QString& title, const QRect& rect) {
    return place(new QGroupBox(title, parent), -1, rect);
}

}  // namespace orbilo
