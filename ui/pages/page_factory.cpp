/*
 * Maps a page id to a newly allocated page object that is built on the given frame.
 */
#include "ui/pages/page_factory.h"

#include "ui/pages/map_view.h"
#include "ui/pages/pass_list_view.h"
#include "ui/pages/sat_list_view.h"
#include "ui/pages/sky_view.h"

namespace orbilo {

CPageDlg* createProgramPage(PageId page, CMainFrame& frame) {
    switch (page) {
        case PageId::Map: return new CMapView(frame);
        case PageId::Sky: return new CSkyView(frame);
        case PageId::PassList: return new CPassListView(frame);
        case PageId::SatList: break;
    }
    // SatList and any unlisted value end here; no id yields null.
    return new CSatListView(frame);
}

}  // namespace orbilo
