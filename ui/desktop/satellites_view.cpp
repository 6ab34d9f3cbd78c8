/*
 * Builds the filter box and table over a SatelliteTableModel and turns user input into actions on
 * it, the window and the program state. Typing goes straight to the model's filter; double-click
 * and the context menu first turn table rows into catalogue numbers, which stay meaningful when
 * the model resets. showAt() drives the live columns, copying the next rises from the passes model
 * before each tick. Details and dropped files change the database elsewhere, so they announce
 * satellitesChanged themselves.
 */
#include "ui/desktop/satellites_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "engine/constants.h"
#include "ui/desktop/passes_table_model.h"
#include "ui/desktop/satellite_table_model.h"
#include "ui/desktop/table_columns.h"
#include "ui/dialogs/sat_det_dlg.h"
#include "ui/platform/modal_dialog.h"
#include "ui/shell/import_command.h"

namespace orbilo {

namespace {
// The live columns move on once a second of program time, or at once after
// a jump.
constexpr double kLiveStep = 1.0 / 86400.0;
}  // namespace

CSatellitesView::CSatellitesView(CDesktopWindow& window, PassesTableModel& passes)
    : window_(window), passes_(passes) {
    // The view takes the drops itself, which is why the table and its viewport refuse them below.
    setAcceptDrops(true);
    model_ = new SatelliteTableModel(window.state(), this);
    filter_ = new QLineEdit;
    filter_->setObjectName("satelliteFilter");
    filter_->setPlaceholderText("Filter by name or catalogue number");
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, model_, &SatelliteTableModel::setFilter);

    table_ = new QTableView;
    table_->setObjectName("satelliteTable");
    // The model must be set before the header and column calls below, since the sections they
    // address exist only once it supplies columns.
    table_->setModel(model_);
    table_->setSortingEnabled(true);
    // Enabling sorting has already sorted by whatever section the header had marked, so the wanted
    // starting order is set after it.
    table_->sortByColumn(static_cast<int>(SatColumn::Number), Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(static_cast<int>(SatColumn::Name), QHeaderView::Interactive);
    table_->setColumnWidth(static_cast<int>(SatColumn::Selected), 28);
    // Room for a long sample name plus 12 pixels, measured in the view's own font.
    table_->setColumnWidth(static_cast<int>(SatColumn::Name), fontMetrics().horizontalAdvance("STARLINK-31234 XX") + 12);
    fitColumnsToCaptions(*table_);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Files dropped on the table reach the view, which imports them.
    table_->setAcceptDrops(false);
    table_->viewport()->setAcceptDrops(false);
    connect(table_, &QWidget::customContextMenuRequested, this, &CSatellitesView::openContextMenu);
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const std::vector<int32_t> ids = model_->noradIdsOf({index});
        if (!ids.empty()) window_.setCurrentSatellite(ids.front());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The filter box and table were made without a parent; adding them to the layout makes them
    // children of this view, which then deletes them.
    layout->addWidget(filter_);
    layout->addWidget(table_);
}

void CSatellitesView::showAt(JulianDate now) {
    // The difference is taken without sign, so a jump backwards refreshes too. lastLive_ moves
    // only on a refresh, so small steps add up: calls at 0, 0.4, 0.8 and 1.2 s refresh at 0 and
    // 1.2. It starts at 0.0, far from a real Julian date, so the first call passes.
    if (std::fabs(now - lastLive_) < kLiveStep) return;
    lastLive_ = now;
    // The rises go in first; tick() then moves the model's time on and repaints the countdown with
    // it.
    model_->setNextRises(passes_.nextRises());
    model_->tick();
}

std::vector<int32_t> CSatellitesView::chosenSatellites() const {
    return model_->noradIdsOf(table_->selectionModel()->selectedRows());
}

void CSatellitesView::openContextMenu(const QPoint& at) {
    const QModelIndex clicked = table_->indexAt(at);
    // A right-click on an unselected row makes that row the choice, while one inside a selection
    // keeps all of it. A click on empty space leaves the selection as it was, and the menu then
    // works on that.
    if (clicked.isValid() && !table_->selectionModel()->isRowSelected(clicked.row(), {}))
        table_->selectRow(clicked.row());
    const std::vector<int32_t> chosen = chosenSatellites();
    if (chosen.empty()) return;
    QMenu menu(this);
    const int32_t first = chosen.front();
    menu.addAction("Make &Current", this, [this, first] { window_.setCurrentSatellite(first); });
    menu.addAction("&Details...", this, [this, first] { showDetails(first); });
    menu.addAction("&Plot Next Pass", this, [this, first] { emit plotNextPass(first); });
    menu.addSeparator();
    // The list is captured by value, as catalogue numbers: the action may reset the model, which
    // drops the table's selection and its indexes.
    menu.addAction("&Select", this, [this, chosen] { model_->setSelection(chosen, SelectOp::Set); });
    menu.addAction("&Unselect", this, [this, chosen] { model_->setSelection(chosen, SelectOp::Clear); });
    menu.addSeparator();
    menu.addAction("De&lete...", this, [this, chosen] { model_->deleteSatellites(chosen); });
    // The position arrives in viewport coordinates, so the viewport has to map it; the table
    // itself would be off by its header.
    menu.exec(table_->viewport()->mapToGlobal(at));
}

void CSatellitesView::showDetails(int32_t noradId) {
    ProgramState& state = window_.state();
    SatDB& db = state.satDb();
    SatRecord record;
    // A satellite no longer in the database opens no dialog.
    if (!db.getById(record, db.findById(noradId))) return;
    CSatDetDlg dialog(this, db, record, state.deviceTime());
    runModal(dialog);
    db.save();  // a name changed or the satellite deleted is kept at once
    emit state.satellitesChanged();
}

void CSatellitesView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CSatellitesView::dropEvent(QDropEvent* event) {
    ProgramState& state = window_.state();
    bool any = false;
    for (const QUrl& url : event->mimeData()->urls()) {
        // The shutdown state is asked again for each file, so the rest are skipped if it sets in
        // during the loop. Web links are passed over here because dragEnterEvent() accepts any
        // URL.
        if (!url.isLocalFile() || state.isShutDown()) continue;
        importElementFileWithMessages(state, url.toLocalFile().toStdString());
        any = true;
    }
    if (any) {
        event->acceptProposedAction();
        // Sent once after the last file, so several files cost one reload of the table.
        emit state.satellitesChanged();
    }
}

}  // namespace orbilo
