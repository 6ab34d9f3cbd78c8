#include "ui/desktop/desktop_views.h"

#include "ui/desktop/desktop_window.h"
#include "ui/desktop/radio_view.h"

namespace orbilo {

void addDesktopViews(CDesktopWindow& window) {
    window.addView("Radio and Rotator", "radioView", new CRadioView(window), Qt::RightDockWidgetArea);
}

}  // namespace orbilo
