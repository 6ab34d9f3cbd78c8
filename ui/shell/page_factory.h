#pragma once
// Creates the page object of a page index; tests may put their own pages in.
#include <functional>

namespace orbilo {

class CMainFrame;
class CPageDlg;

// The page for index 0..3 as a child of the frame, not yet initialised.
CPageDlg* createPage(int index, CMainFrame& frame);

using PageFactory = std::function<CPageDlg*(int index, CMainFrame& frame)>;
// An empty factory restores the program's pages.
void setPageFactory(PageFactory factory);

}  // namespace orbilo
