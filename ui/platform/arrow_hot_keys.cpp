/*
 * Catches arrow key presses through an event filter on the application object and passes their
 * codes to one handler. eventFilter first narrows the event to a plain arrow key, then asks
 * keyBelongsToFocus whether the focused control needs it. A key it takes goes no further; the rest
 * travel on as usual.
 */
#include "ui/platform/arrow_hot_keys.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

namespace orbilo {

ArrowHotKeys::ArrowHotKeys(QWidget* mainWindow, std::function<void(int)> onHotKey)
    : mainWindow_(mainWindow), onHotKey_(std::move(onHotKey)) {
    // A filter on the application object sees events before the filters and handlers of the
    // objects they are sent to.
    qApp->installEventFilter(this);
}

ArrowHotKeys::~ArrowHotKeys() { qApp->removeEventFilter(this); }

int ArrowHotKeys::hotKeyCode(int toolkitKey) {
    switch (toolkitKey) {
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        default: return 0;
    }
}

bool ArrowHotKeys::keyBelongsToFocus() const {
    if (QApplication::activePopupWidget()) return true;
    const QWidget* focus = QApplication::focusWidget();
    // With no focused widget, or with focus in the main window itself, the arrow is a hot key even
    // over an edit or list.
    if (!focus || focus->window() == mainWindow_->window()) return false;
    // Parents are checked too, because focus may lie on an inner part of a list or calendar.
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
            qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
            qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
            return true;
    }
    return false;
}

bool ArrowHotKeys::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the focused widget gets the key; taking it here keeps the
    // widget from acting on it too.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = hotKeyCode(key->key());
    // Arrows on the numeric pad carry KeypadModifier, so that one is ignored. Shift+Left or
    // Ctrl+Left is left to the focused widget.
    if (code == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (keyBelongsToFocus()) return false;
    onHotKey_(code);
    return true;
}

}  // namespace orbilo
