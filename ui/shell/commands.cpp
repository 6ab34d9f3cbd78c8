/*
 * Builds the menus of a page's menu bar afresh on each call, pairing the item texts with the
 * command ids that a chosen item reports.
 */
#include "ui/shell/commands.h"

namespace orbilo {

std::vector<Menu> pageMenus(int menuId) {
    std::vector<Menu> menus;
    // The order of the pushes is the order in the bar, so Select comes first; an id other than
    // kMenuSatList, even an unknown one, gets Tools and Help.
    if (menuId == kMenuSatList) {
        menus.push_back({"Select",
                         {{"Select All", kCmdSelectAll},
                          {"Select None", kCmdSelectNone},
                          {"Invert Selection", kCmdInvertSelection},
                          {"Select Above Horizon", kCmdSelectAboveHorizon},
                          menuSeparator(),
                          {"Delete Selected", kCmdDeleteSelected}}});
    }
    menus.push_back({"Tools",
                     {{"Observer Location...", kCmdObserverLocation},
                      {"Preferences...", kCmdPreferences},
                      {"Update Elements...", kCmdUpdateElements},
                      menuSeparator(),
                      {"Desktop Window", kCmdDesktopWindow},
                      {"Exit", kCmdExit}}});
    menus.push_back({"Help", {{"About Orbilo+...", kCmdAbout}, {"Help...", kCmdHelp}}});
    return menus;
}

}  // namespace orbilo
