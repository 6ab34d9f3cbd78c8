#include "tracking/visible_page.h"

namespace orbilo {

namespace {
PageId shownPage = PageId::SatList;  // start-up shows the satellite list
}

PageId visiblePage() { return shownPage; }
void setVisiblePage(PageId page) { shownPage = page; }

}  // namespace orbilo
