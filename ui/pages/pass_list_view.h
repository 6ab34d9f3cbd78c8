#pragma once
// The pass list page (page 3, dialog 157): the predicted passes as a list,
// the pass window buttons "From:" and "Thru:", the calculation run ("Calc",
// "Stop") with its progress dialog, and the pass details, the pass plot and
// "Sync" for the current pass.
#include <QPointer>

#include "passes/parallel_for.h"
#include "passes/pass_calculation.h"
#include "ui/dialogs/calc_progress_dlg.h"
#include "ui/draw/surface.h"
#include "ui/shell/page_dlg.h"

class QPainter;

namespace orbilo {

class CPassPlotDlg;
class PushButton;
class ReportList;

class CPassListView : public CPageDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 157;
    static constexpr int kIdList = 1036;
    static constexpr int kIdCalcButton = 1035;
    static constexpr int kIdDetailsButton = 1004;
    static constexpr int kIdPlotButton = 1039;
    static constexpr int kIdSyncButton = 1040;
    static constexpr int kIdFromButton = 1038;
    static constexpr int kIdThruButton = 1037;
    // While a run goes on, the tick hands its passes to the list and shows
    // its progress this often.
    static constexpr int kRunTimerMs = 20;

    explicit CPassListView(CMainFrame& frame);

    void onInitDialog() override;
    void tick(uint32_t timerId) override;
    void onHotKey(int key) override;
    void onTabTap(uint32_t flags, int x, int y) override;

    void startRun();
    void stopRun();
    void refreshList();
    void showWindowTimes();

    const PassCalculation& calculation() const { return calc_; }
    // The threads a run searches on; the processors of the machine unless set.
    void setSearchThreads(unsigned threads) { searchThreads_ = threads; }
    CCalcProgressDlg* progressDialog() const { return progressDlg_; }
    CPassPlotDlg* plotDialog() const { return plotDlg_; }

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintRow(QPainter& painter, int row, const QRect& rect);
    void showProgress();
    void tapRow(int row);
    void editWindowEnd(bool isEnd);
    void showDetails();
    void showPlot();
    void syncToPass();
    // The page goes away: a run ends as "Stop" ends it.
    void leave();
    // False once the frame has shut down (its databases are gone) or while it
    // is being destroyed.
    bool frameAlive() const;

    ReportList* list_ = nullptr;
    PushButton* fromButton_ = nullptr;
    PushButton* thruButton_ = nullptr;
    PushButton* calcButton_ = nullptr;
    PassCalculation calc_;
    unsigned searchThreads_ = defaultThreadCount();
    QPointer<CCalcProgressDlg> progressDlg_;
    CPassPlotDlg* plotDlg_ = nullptr;
    Surface rowSurface_;
};

}  // namespace orbilo
