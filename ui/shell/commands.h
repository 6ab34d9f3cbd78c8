#pragma once
// Command ids of the page menus and the menus themselves.
#include <vector>

#include "ui/platform/menu_bar.h"

namespace orbilo {

constexpr int kCmdSelectAll = 32779;
constexpr int kCmdSelectNone = 32780;
constexpr int kCmdInvertSelection = 32786;
constexpr int kCmdSelectAboveHorizon = 32781;
constexpr int kCmdDeleteSelected = 32787;
constexpr int kCmdObserverLocation = 32774;
constexpr int kCmdPreferences = 32775;
constexpr int kCmdUpdateElements = 32799;
constexpr int kCmdExit = 32798;
constexpr int kCmdDesktopWindow = 32800;
constexpr int kCmdAbout = 57664;
constexpr int kCmdHelp = 32788;

// Menu bars of the pages.
constexpr int kMenuSatList = 132;
constexpr int kMenuMap = 155;
constexpr int kMenuSky = 156;
constexpr int kMenuPassList = 158;

// The menus of a page's menu bar: "Select" (satellite list only), "Tools", "Help".
std::vector<Menu> pageMenus(int menuId);

}  // namespace orbilo
