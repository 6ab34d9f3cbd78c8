#pragma once
// The program's four pages, handed to the frame as its page factory.
#include "store/page_id.h"

namespace orbilo {

class CMainFrame;
class CPageDlg;

// The page object of the page as a child of the frame, before its onInitDialog.
CPageDlg* createProgramPage(PageId page, CMainFrame& frame);

}  // namespace orbilo
