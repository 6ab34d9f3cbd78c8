#pragma once
// Menu bars described as data: menus of items with command ids. Each action
// carries its command id as its object name.
#include <QString>
#include <functional>
#include <vector>

class QMenuBar;
class QWidget;

namespace orbilo {

struct MenuItem {
    QString text;      // empty for a separator
    int command = 0;
};

struct Menu {
    QString title;
    std::vector<MenuItem> items;
};

inline MenuItem menuSeparator() { return {}; }

using CommandHandler = std::function<void(int command)>;

// A menu bar child of parent whose items call onCommand with their id.
QMenuBar* buildMenuBar(QWidget* parent, const std::vector<Menu>& menus, CommandHandler onCommand);

}  // namespace orbilo
