/*
 * Picks the page object for an index: a factory set through setPageFactory goes first, otherwise
 * the built-in class is created.
 */
#include "ui/shell/page_factory.h"

#include "ui/pages/map_view.h"
#include "ui/pages/pass_list_view.h"
#include "ui/pages/sat_list_view.h"
#include "ui/pages/sky_view.h"
#include "ui/shell/main_frame.h"

namespace orbilo {

namespace {
PageFactory& factory() {
    static PageFactory f;
    return f;
}
}  // namespace

CPageDlg* createPage(int index, CMainFrame& frame) {
    if (factory()) return factory()(index, frame);
    switch (index) {
        case CMainFrame::kPageMap: return new CMapView(frame);
        case CMainFrame::kPageSky: return new CSkyView(frame);
        case CMainFrame::kPagePassList: return new CPassListView(frame);
        // Index 0 and any index outside 1 to 3 end here, so the built-in branch always yields a
        // page.
        default: return new CSatListView(frame);
    }
}

void setPageFactory(PageFactory f) { factory() = std::move(f); }

}  // namespace orbilo
