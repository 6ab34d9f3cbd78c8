// A shell file that names a page.
#include "ui/pages/map_view.h"
#include "ui/shell/page_dlg.h"
