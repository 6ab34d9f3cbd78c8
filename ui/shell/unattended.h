#pragma once
// Working the program without a person, for scripted checks and pictures of
// the documentation: pressing controls and menu commands by their ids, and a
// picture of the frame with the dialogs open over it.
#include <QPixmap>

namespace orbilo {

class CMainFrame;

// Clicks control id on the topmost open dialog, or else on the shown page,
// as a tap would; failing both, runs menu command id of the page's menu bar.
// False, with a line on standard error, when there is nothing of that id.
bool pressControl(CMainFrame& frame, int id);

// The frame as it looks, with the open dialogs drawn over it (each under a
// caption bar with its title), modeless ones below modal ones.
QPixmap screenshotWithDialogs(CMainFrame& frame);

}  // namespace orbilo
