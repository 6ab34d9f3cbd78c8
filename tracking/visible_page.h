#pragma once
// Which page the frame shows. The tracking engine only builds footprints and
// ground tracks while the map is shown, and sky tracks while the sky is; the
// frame window sets the page whenever it switches pages.
#include "store/page_id.h"

namespace orbilo {

PageId visiblePage();
void setVisiblePage(PageId page);

}  // namespace orbilo
