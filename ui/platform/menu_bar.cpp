/*
 * Turns menu descriptions into a Qt menu bar whose actions pass their command id to one shared
 * handler.
 */
#include "ui/platform/menu_bar.h"

#include <QMenu>
#include <QMenuBar>

namespace orbilo {

QMenuBar* buildMenuBar(QWidget* parent, const std::vector<Menu>& menus, CommandHandler onCommand) {
    auto* bar = new QMenuBar(parent);
    // Keeps the bar inside the window on platforms that would move it to a system-wide one.
    bar->setNativeMenuBar(false);
    for (const Menu& menu : menus) {
        QMenu* popup = bar->addMenu(menu.title);
        for (const MenuItem& item : menu.items) {
            if (item.text.isEmpty()) {
                popup->addSeparator();
                continue;
            }
            QAction* action = popup->addAction(item.text);
            action->setObjectName(QString::number(item.command));
            const int command = item.command;
            // The handler is copied into the connection, which ends with the bar.
            QObject::connect(action, &QAction::triggered, bar, [onCommand, command] { onCommand(command); });
        }
    }
    return bar;
}

}  // namespace orbilo
