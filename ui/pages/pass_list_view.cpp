/*
 * Runs the pass search and shows its results as a list. startRun hands the satellite database, the
 * observer and the stored window to calc_; ticks then move found passes into the frame's pass
 * database, and stopRun winds the run up. The list widget gets no copy of the passes: rows are
 * read from the database as they are painted, and new ones appear once refreshList sets the row
 * count, which stopRun does. While the plot dialog is open, ticks and hot keys go to it instead.
 */
#include "ui/pages/pass_list_view.h"

#include <QHideEvent>
#include <QPainter>

#include "engine/message_box.h"
#include "passes/pass_db.h"
#include "store/sat_db.h"
#include "ui/dialogs/calc_progress_dlg.h"
#include "ui/dialogs/pass_det_dlg.h"
#include "ui/dialogs/pass_plot_dlg.h"
#include "ui/dialogs/pass_time_dlg.h"
#include "ui/draw/pass_list_rows.h"
#include "ui/pages/pass_list_logic.h"
#include "ui/platform/arrow_keys.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/modal_dialog.h"
#include "ui/platform/report_list.h"
#include "ui/shell/commands.h"
#include "ui/shell/main_frame.h"

namespace orbilo {

namespace {

PassWindow storedWindow(const Prefs& prefs) { return {prefs.passFrom, prefs.passThru}; }

ObserverFrame runObserver(const Observer& observer) {
    ObserverFrame o;
    o.place = observer.location.place;
    return o;
}

}  // namespace

CPassListView::CPassListView(CMainFrame& frame)
    : CPageDlg(frame, {PageId::PassList, kDialogId, kMenuPassList, kHelpPassList, kPrefsTabPass}) {}

void CPassListView::onInitDialog() {
    CPageDlg::onInitDialog();
    // Satellites a damaged file lost were not deleted: their passes stay.
    if (frame().satDb()->loadedWhole()) frame().passDb()->purgeOrphans(*frame().satDb());
    addViewTabs(false);

    list_ = new ReportList(this, kIdList, dluRect(4, 4, 152, 112));
    list_->setColumns({{"Time", kPassListColumnWidths[kPassColumnTime], Qt::AlignLeft},
                       {"Sat", kPassListColumnWidths[kPassColumnSatellite], Qt::AlignLeft},
                       {"Qual", kPassListColumnWidths[kPassColumnQuality], Qt::AlignHCenter}});
    list_->setRowPainter([this](QPainter& p, int row, const QRect& r) { paintRow(p, row, r); });
    connect(list_, &ReportList::rowClicked, this, [this](int row, int) { tapRow(row); });

    addLabel(this, "From:", dluRect(6, 122, 20, 10), 1051);
    fromButton_ = addPushButton(this, kIdFromButton, QString(), dluRect(26, 120, 50, 12));
    addLabel(this, "Thru:", dluRect(82, 122, 20, 10), 1052);
    thruButton_ = addPushButton(this, kIdThruButton, QString(), dluRect(102, 120, 50, 12));
    connect(fromButton_, &QPushButton::clicked, this, [this] { editWindowEnd(false); });
    connect(thruButton_, &QPushButton::clicked, this, [this] { editWindowEnd(true); });

    calcButton_ = addPushButton(this, kIdCalcButton, "Calc", dluRect(6, 135, 34, 12));
    PushButton* details = addPushButton(this, kIdDetailsButton, "Details", dluRect(44, 135, 34, 12));
    PushButton* plot = addPushButton(this, kIdPlotButton, "Plot", dluRect(82, 135, 34, 12));
    PushButton* sync = addPushButton(this, kIdSyncButton, "Sync", dluRect(120, 135, 34, 12));
    // One button serves both ways; calc_ decides which, not the text on the button.
    connect(calcButton_, &QPushButton::clicked, this, [this] { calc_.running() ? stopRun() : startRun(); });
    connect(details, &QPushButton::clicked, this, &CPassListView::showDetails);
    connect(plot, &QPushButton::clicked, this, &CPassListView::showPlot);
    connect(sync, &QPushButton::clicked, this, &CPassListView::syncToPass);

    addClockButtons();
    refreshList();
    showWindowTimes();
    showClock(true);
    // Lets eventFilter see the frame's Close event.
    frame().installEventFilter(this);
}

void CPassListView::tick(uint32_t) {
    // While the plot is open the page's clock stands, and what a run finds is left uncollected
    // until it closes.
    if (plotDlg_) {
        plotDlg_->tick();
        return;
    }
    showClock(false);
    if (!calc_.running()) return;
    // The search runs on its own threads; the tick hands what it found to
    // the pass list and shows how far it has come.
    if (calc_.collect(*frame().passDb())) {
        // A true result means that the run is over; stopRun then puts the button, timer and dialog
        // back as for a stop by hand.
        stopRun();
        return;
    }
    showProgress();
}

void CPassListView::showProgress() {
    // The pointer is null outside a run and also once the dialog has been destroyed, since
    // QPointer clears itself.
    if (!progressDlg_) return;
    progressDlg_->showSatellite(QString::fromLocal8Bit(calc_.satelliteName()));
    progressDlg_->showProgress(calc_.percent());
}

void CPassListView::onHotKey(int key) {
    if (plotDlg_) {
        plotDlg_->onHotKey(key);
        return;
    }
    list_->scrollByPixels(listScrollPixels(key, list_->viewport()->height()));
}

void CPassListView::onTabTap(uint32_t, int, int) {}

void CPassListView::startRun() {
    PassDBInterface& passes = *frame().passDb();
    const SatDBInterface& satellites = *frame().satDb();
    // Goes to the first row even when no run follows, which is why the branch below refreshes the
    // list.
    passes.setCurrent(0);
    if (satellites.countSelected() < 1) {
        showMessage({"Orbilo+", "No satellites selected", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
        refreshList();
        return;
    }
    calcButton_->setText("Stop");
    // The preference is tested first, so the question appears only when it is 0. Any answer but
    // Yes skips the clearing, and the run goes on.
    const bool clear = frame().prefs().alwaysClearPasses != 0 ||
                       showMessage({"Orbilo", "Clear Pass List?", MessageIcon::Question, MessageButtons::YesNo,
                                    MessageAnswer::Yes}) == MessageAnswer::Yes;
    if (clear) {
        passes.clear();
        refreshList();
    }
    // On failure there is no progress dialog yet; stopRun gives the button its "Calc" text back.
    if (!calc_.start(satellites, runObserver(frame().observer()), storedWindow(frame().prefs()),
                     passSearchSettingsFrom(frame().prefs()), searchThreads_)) {
        stopRun();
        return;
    }
    frame().startTimer(kRunTimerMs);
    progressDlg_ = new CCalcProgressDlg(this, [this] { stopRun(); });
    showProgress();
    progressDlg_->show();
}

// Reached from the button, the progress dialog, a finished run, a failed start and leave, so it
// must cope with a search that is no longer running. The steps go from the search outwards:
// results, list, timer, button, dialog, and last the message.
void CPassListView::stopRun() {
    calc_.stop();
    // The search is stopped even for a frame that has shut down, but the steps below use its
    // databases.
    if (!frameAlive()) return;
    calc_.collect(*frame().passDb());  // what the search found up to the stop
    refreshList();
    frame().startTimer(-1);
    calcButton_->setText("Calc");
    if (progressDlg_) {
        // May be the dialog whose button led here.
        progressDlg_->hide();
        progressDlg_->deleteLater();
        // deleteLater leaves the object alive until the event loop runs, so the pointer is cleared
        // by hand to keep showProgress and a second stopRun off it.
        progressDlg_ = nullptr;
    }
    // Comes last because the message waits for an answer: by now the run is wound up, and ticks
    // arriving meanwhile find nothing to collect.
    if (calc_.droppedPasses() > 0)
        showMessage({"Orbilo+", droppedPassesText(calc_.droppedPasses()), MessageIcon::Warning, MessageButtons::Ok,
                     MessageAnswer::Ok});
}

bool CPassListView::frameAlive() const { return !frame().isShutDown(); }

void CPassListView::leave() {
    // Without the test each hide would refresh the list and could repeat the dropped passes
    // message.
    if (calc_.running()) stopRun();
}

void CPassListView::hideEvent(QHideEvent* event) {
    CPageDlg::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimising; the run goes on through
    // them.
    if (!event->spontaneous()) leave();
}

bool CPassListView::eventFilter(QObject* watched, QEvent* event) {
    // The frame saves the pass list as it closes: a run ends first, so that
    // what it found is saved with the list.
    if (watched == &frame() && event->type() == QEvent::Close) leave();
    return CPageDlg::eventFilter(watched, event);
}

void CPassListView::refreshList() {
    const PassDBInterface& passes = *frame().passDb();
    // The count comes first, so that the current row exists in the list when it is scrolled to.
    list_->setItemCount(passes.count());
    list_->ensureVisible(passes.current());
    list_->redrawAll();
}

void CPassListView::showWindowTimes() {
    fromButton_->setText(QString::fromStdString(passWindowText(frame().prefs().passFrom, frame().state().displayZone())));
    thruButton_->setText(QString::fromStdString(passWindowText(frame().prefs().passThru, frame().state().displayZone())));
}

void CPassListView::paintRow(QPainter& painter, int row, const QRect& rect) {
    const PassListRow content = passListRow(*frame().passDb(), static_cast<int16_t>(row), *frame().satDb(),
                                            frame().prefs().passMode(), frame().state().displayZone());
    const QPalette& colours = list_->palette();
    paintRowThrough(painter, rect, rowSurface_, list_->font(), [&](Surface& target, const PixelRect& at) {
        drawPassListRow(target, at, kPassListColumnWidths, content,
                        {colours.color(QPalette::Base), colours.color(QPalette::Text), kGreyTextColour});
    });
}

void CPassListView::tapRow(int row) {
    PassDBInterface& passes = *frame().passDb();
    const int old = passes.current();
    if (row == old) return;
    passes.setCurrent(static_cast<int16_t>(row));
    // old was read before setCurrent; both rows are redrawn, one to lose the mark and one to gain
    // it.
    list_->redrawRow(old);
    list_->redrawRow(row);
}

void CPassListView::editWindowEnd(bool isEnd) {
    CPassTimeDlg dialog(this, frame().state());
    dialog.isEnd = isEnd ? 1 : 0;
    // Cancel leaves the window as it was.
    if (runModal(dialog) != kResultOk) return;
    const PassWindow window = isEnd ? windowAfterThruEdit(storedWindow(frame().prefs()), dialog.editTime)
                                    : windowAfterFromEdit(storedWindow(frame().prefs()), dialog.editTime);
    // Both ends are stored, since the edit of one may have moved the other to keep the hour.
    frame().prefs().passFrom = window.from;
    frame().prefs().passThru = window.thru;
    showWindowTimes();
}

void CPassListView::showDetails() {
    if (frame().passDb()->count() < 1) return;
    CPassDetDlg dialog(this, frame().state(), *frame().passDb(), *frame().satDb());
    runModal(dialog);
}

void CPassListView::showPlot() {
    if (frame().passDb()->count() < 1) return;
    QPointer<CPassListView> self(this);
    CPassPlotDlg dialog(this, frame().state(), frame().view().skyRotation, *frame().passDb(), *frame().satDb());
    // Points at a local object, so it must be reset before showPlot returns to a living page.
    plotDlg_ = &dialog;
    runModal(dialog);
    // self is null if the page was destroyed during the modal loop; no member may be touched then,
    // not even plotDlg_.
    if (!self) return;
    plotDlg_ = nullptr;
    // The plot's arrow keys may have moved the current pass.
    if (frameAlive()) refreshList();
}

void CPassListView::syncToPass() {
    const std::optional<SyncTarget> target = syncTarget(*frame().passDb());
    if (!target) return;
    // Satellite and time are both set before timeChanged goes out, so its receivers see them
    // together.
    frame().satDb()->selectAndMakeCurrent(target->noradId);
    frame().state().setTime(0.0, target->time);
    emit frame().state().timeChanged();
    showClock(false);
}

}  // namespace orbilo
