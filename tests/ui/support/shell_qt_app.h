#pragma once
// The application object the widget tests need, created on first use, and
// small helpers to work widgets as a user would.
#include <QApplication>
#include <QPoint>

class QWidget;

namespace orbilo::test {

QApplication& qtApp();

// A base for fixtures whose members are widgets: makes sure the application
// object exists before they are built.
struct UsesQtApp {
    UsesQtApp() { qtApp(); }
};

// Presses and releases the left button at a point of the widget.
void tapAt(QWidget* widget, const QPoint& point);
// Presses and releases a key on the widget that has the keyboard focus
// (or on the given widget when nothing has it).
void pressKey(QWidget* fallback, int key);
// Runs the deletions that widgets asked for with deleteLater.
void runDeferredDeletes();

}  // namespace orbilo::test
