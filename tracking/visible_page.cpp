#include "tracking/visible_page.h"

namespace orbilo {

namespace {
int32_t shownPage = kListPage;  // start-up shows the satellite list
}

int32_t visiblePage() { return shownPage; }
void setVisiblePage(int32_t pageIndex) { shownPage = pageIndex; }

}  // namespace orbilo
