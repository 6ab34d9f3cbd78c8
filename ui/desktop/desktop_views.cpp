#include "ui/desktop/desktop_views.h"

#include "ui/desktop/desktop_window.h"

namespace orbilo {

void addDesktopViews(CDesktopWindow&) {}

}  // namespace orbilo
