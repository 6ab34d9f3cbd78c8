#pragma once
// The four arrow keys as program-wide hot keys: pressed anywhere in the
// program they go to one handler with their key codes (37 left, 38 up,
// 39 right, 40 down), except while a text field or a list inside a dialog
// has the keyboard focus, or a menu is open, so that those still work.
#include <QObject>
#include <functional>

#include "ui/platform/arrow_keys.h"

namespace orbilo {

class ArrowHotKeys : public QObject {
public:
    // mainWindow: arrows typed in its own controls are always hot keys.
    ArrowHotKeys(QWidget* mainWindow, std::function<void(int key)> onHotKey);
    ~ArrowHotKeys() override;

    // The hot-key code of a key of the toolkit, or 0 when it is none.
    static int hotKeyCode(int toolkitKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyBelongsToFocus() const;

    QWidget* mainWindow_;
    std::function<void(int)> onHotKey_;
};

}  // namespace orbilo
