/*
 * Shows the satellite database as a list and turns taps, keys, buttons and menu commands into
 * calls that change it. The usual path is a change made by sat_list_logic or the database itself,
 * then a redraw: single rows for a tap or a typed name, fill for changes that can alter the rows
 * or their order. Rows are read from the database as they are painted, so the widget is told only
 * their number. db() can return null, so handlers test it before use.
 */
#include "ui/pages/sat_list_view.h"

#include <cstdio>

#include <QKeyEvent>
#include <QPainter>
#include <cmath>
#include <tuple>

#include "engine/message_box.h"
#include "engine/system_services.h"
#include "store/element_import.h"
#include "store/sat_db.h"
#include "ui/dialogs/sat_det_dlg.h"
#include "ui/draw/sat_list_rows.h"
#include "ui/platform/arrow_hot_keys.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/modal_dialog.h"
#include "ui/platform/report_list.h"
#include "ui/shell/commands.h"
#include "ui/shell/import_command.h"
#include "ui/shell/main_frame.h"

namespace orbilo {

namespace {

constexpr double kAgeRedrawDays = 1.0 / 1440.0;  // ages are drawn again once a minute


}  // namespace

CSatListView::CSatListView(CMainFrame& frame)
    : CPageDlg(frame, {PageId::SatList, kDialogId, kMenuSatList, kHelpSatList, kPrefsTabApp}) {}

SatDB* CSatListView::db() const { return frame().satDb(); }

void CSatListView::onInitDialog() {
    CPageDlg::onInitDialog();
    addViewTabs(false);

    list_ = new ReportList(this, kIdList, dluRect(4, 4, 152, 126));
    list_->setColumns({{QString(), kSatListColumnWidths[0]},
                       {"Name", kSatListColumnWidths[1]},
                       {"ID", kSatListColumnWidths[2]},
                       {"Age", kSatListColumnWidths[3]}});
    list_->setRowHeight(kRowHeight);
    list_->setRowPainter([this](QPainter& p, int row, const QRect& rect) { paintRow(p, row, rect); });
    // Keys reach the list, not the page, so the page watches them there for type-ahead.
    list_->installEventFilter(this);
    connect(list_, &ReportList::rowClicked, this, &CSatListView::onRowTapped);
    connect(list_, &ReportList::headerClicked, this, &CSatListView::onHeadingTapped);

    const std::tuple<int, const char*, void (CSatListView::*)()> buttons[] = {
        {kIdDetails, "Details", &CSatListView::showDetails},
        {kIdImport, "Import", &CSatListView::importElements},
        {kIdEdit, "Edit", &CSatListView::edit},
    };
    int x = 4;
    for (const auto& [id, text, action] : buttons) {
        PushButton* button = addPushButton(this, id, text, dluRect(x, 133, 46, 13));
        connect(button, &QPushButton::clicked, this, action);
        // The buttons start at 4, 57 and 110, each 46 wide with 7 between; the last ends at 156,
        // level with the list's right edge.
        x += 53;
    }
    addClockButtons();

    // Set before the first fill, because paintRow reckons the ages from it.
    ageNowUtc_ = frame().state().deviceTime();
    fill();
    showClock(true);
    // Focus given to the page goes to the list, where typing finds names.
    setFocusProxy(list_);
}

void CSatListView::tick(uint32_t) {
    showClock(false);
    const JulianDate now = frame().state().deviceTime();
    // The absolute difference also catches a device clock that was set back.
    if (std::fabs(now - ageNowUtc_) >= kAgeRedrawDays) {
        ageNowUtc_ = now;
        list_->redrawAll();
    }
}

void CSatListView::onHotKey(int key) {
    if (const int pixels = listScrollPixels(key, list_->viewport()->height())) list_->scrollByPixels(pixels);
}

void CSatListView::onTabTap(uint32_t, int, int) {}

void CSatListView::onCommand(int command) {
    SatDB* sats = db();
    if (!sats) return CPageDlg::onCommand(command);
    switch (command) {
        case kCmdSelectAll: selectEvery(*sats, SelectOp::Set); break;
        case kCmdSelectNone: selectEvery(*sats, SelectOp::Clear); break;
        case kCmdInvertSelection: selectEvery(*sats, SelectOp::Toggle); break;
        // Judged at state().now(), not at the deviceTime() that the ages use.
        case kCmdSelectAboveHorizon: selectAboveHorizon(*sats, frame().observer().location.place, frame().state().now()); break;
        case kCmdDeleteSelected:
            // Deletes only after the confirmation, and saves only when something was deleted. The
            // selection commands above do not save.
            if (confirmDeletion() && deleteSelected(*sats) > 0) sats->save();
            break;
        // Commands not handled here go to the base class and skip the fill below.
        default: return CPageDlg::onCommand(command);
    }
    fill();
}

void CSatListView::fill() {
    SatDB* sats = db();
    // A missing database shows as an empty list.
    list_->setItemCount(sats ? sats->count() : 0);
    if (sats) list_->ensureVisible(sats->current());
    list_->redrawAll();
}

void CSatListView::showEvent(QShowEvent* event) {
    CPageDlg::showEvent(event);
    // The list knows its height only once it is shown; only then can the
    // current row be brought into sight.
    if (SatDB* sats = db()) list_->ensureVisible(sats->current());
}

void CSatListView::paintRow(QPainter& painter, int row, const QRect& rect) {
    SatDB* sats = db();
    if (!sats) return;
    const QPalette& colours = list_->palette();
    const SatListRow content = satListRow(*sats, static_cast<int16_t>(row), ageNowUtc_);
    paintRowThrough(painter, rect, rowSurface_, list_->font(), [&](Surface& target, const PixelRect& at) {
        drawSatListRow(target, at, kSatListColumnWidths, content,
                       {colours.color(QPalette::Base), colours.color(QPalette::Text), kGreyTextColour});
    });
}

void CSatListView::onRowTapped(int row, int column) {
    SatDB* sats = db();
    if (!sats) return;
    // Must be read before tapRow, which moves the current row.
    const int16_t previous = sats->current();
    if (tapRow(*sats, static_cast<int16_t>(row), column).currentMoved) list_->redrawRow(previous);
    // Redrawn in any case, as the tap may have toggled the box without moving the current row.
    list_->redrawRow(row);
}

void CSatListView::onHeadingTapped(int column) {
    SatDB* sats = db();
    if (sats && tapHeading(*sats, column)) fill();
}

void CSatListView::typeAhead(char c) {
    SatDB* sats = db();
    if (!sats) return;
    const int16_t found = typeAhead_.type(c, systemServices().tickCount(), *sats);
    // Nothing found, or already there: the current row stays and nothing is redrawn.
    if (found < 0 || found == sats->current()) return;
    const int16_t previous = sats->current();
    sats->setCurrent(found);
    list_->redrawRow(previous);
    list_->redrawRow(found);
    list_->ensureVisible(found);
}

bool CSatListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Shift and keypad keys still count as typing; with Ctrl, Alt or Meta held the key passes
        // on to the base class.
        const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (plain && text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() <= 126) {
            typeAhead(static_cast<char>(text[0].unicode()));
            // Swallows the key, so the list does not act on a typed character as well.
            return true;
        }
    }
    return CPageDlg::eventFilter(watched, event);
}

void CSatListView::showDetails() {
    SatDB* sats = db();
    SatRecord record;
    // moveCurrentToSelected also fills in record for the dialog; when it fails, no dialog opens.
    if (!sats || !sats->moveCurrentToSelected(record)) return;
    fill();  // the satellite shown is now the current one
    CSatDetDlg dialog(this, *sats, record, frame().state().deviceTime());
    // The dialog reports a deletion through its result, and the page does the saving.
    if (runModal(dialog) == CSatDetDlg::kResultDeleted) sats->save();
    fill();
}

void CSatListView::importElements() {
    if (!db()) return;  // the program is ending
    const std::optional<std::string> path = askOpenFileName(this, kImportFilter);
    // No path, as when the choice is cancelled, ends the import before the database is touched.
    if (!path) return;
    importElementFileWithMessages(frame().state(), *path);
    // Runs whatever the import did, as its outcome is not examined here.
    fill();
}

void CSatListView::edit() {
    MessageRequest request;
    request.caption = "Oops";
    request.text = "This function is not implemented yet";
    showMessage(request);
}

}  // namespace orbilo
