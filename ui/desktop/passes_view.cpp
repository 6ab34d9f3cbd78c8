/*
 * Shows the passes model as a table, with a span choice, an export button and a plot of a chosen
 * pass, and raises the alerts. The window calls showAt on each tick; it first moves the model on,
 * then takes the note and the alerts from the refreshed rows. Options shared with the window are
 * copied, changed and handed back whole through setViewOptions. Row numbers hold only until the
 * model next rebuilds its list, so they are used at once and not kept.
 */
#include "ui/desktop/passes_view.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "engine/message_box.h"
#include "passes/pass_db.h"
#include "ui/desktop/passes_table_model.h"
#include "ui/desktop/system_zone.h"
#include "ui/desktop/table_columns.h"
#include "ui/dialogs/pass_plot_dlg.h"
#include "ui/platform/file_dialog.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

namespace {

struct SpanChoice {
    const char* text;
    int hours;
};
// The hours become each item's data. The constructor falls back on index 2, the 24 hours, so a
// change of order here must be followed there.
constexpr SpanChoice kSpans[] = {{"6 hours", 6}, {"12 hours", 12}, {"24 hours", 24}, {"2 days", 48}, {"7 days", 168}};

// The pass under way: a bar of its progress under the start cell's text.
class ProgressDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QVariant progress = index.data(PassesTableModel::kProgressRole);
        if (!progress.isValid() || index.column() != static_cast<int>(PassColumn::Start)) return;
        const QRectF cell = option.rect;
        // The full bar leaves 2 pixels at each side: at progress 0.5 a cell 204 wide gets a bar of
        // 100.
        const QRectF bar(cell.left() + 2, cell.bottom() - 4, (cell.width() - 4) * progress.toDouble(), 3);
        // The painter is shared with the cells drawn next, so its pen and brush must be put back.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(option.palette.color(QPalette::Highlight));
        painter->drawRoundedRect(bar, 1.5, 1.5);
        painter->restore();
    }
};

}  // namespace

std::string passesNote(bool searching, int shown, const std::string& span, PassMode mode) {
    // Comes first: while a search runs, an empty table does not yet mean that there are no passes.
    if (searching) return "searching...";
    if (shown > 0) return {};
    if (mode == PassMode::VisibleOnly)
        return "No visible passes in the next " + span + " (Preferences, Pass tab: All passes lists every pass)";
    return "No passes in the next " + span;
}

CPassesView::CPassesView(CDesktopWindow& window, PassesTableModel& passes)
    : window_(window),
      passes_(passes),
      alerts_(notifier_, [this](JulianDate t) {
          // Read at each call, so alerts follow a later change of the time display.
          return desktopTimeText(t, window_.viewOptions().timeDisplay, localOffsetHours);
      }) {
    span_ = new QComboBox;
    span_->setObjectName("passSpan");
    for (const SpanChoice& c : kSpans) span_->addItem(c.text, c.hours);
    const int shownSpan = span_->findData(window.viewOptions().passSpanHours);
    span_->setCurrentIndex(shownSpan >= 0 ? shownSpan : 2);
    // The model began with its own default span; this searches again with the saved one.
    passes_.setSpanDays(span_->currentData().toInt() / 24.0);
    // activated comes only from the user's choice, so setting the index above does not write the
    // options back.
    connect(span_, &QComboBox::activated, this, [this] {
        const int hours = span_->currentData().toInt();
        passes_.setSpanDays(hours / 24.0);
        DesktopViewOptions o = window_.viewOptions();
        o.passSpanHours = hours;
        window_.setViewOptions(o);
    });
    searching_ = new QLabel;
    auto* exportButton = new QPushButton("Export...");
    exportButton->setObjectName("exportPasses");
    connect(exportButton, &QPushButton::clicked, this, &CPassesView::exportPasses);

    table_ = new QTableView;
    table_->setObjectName("passTable");
    table_->setModel(&passes_);
    // The table does not own its delegate; the parent given here deletes it.
    table_->setItemDelegate(new ProgressDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(static_cast<int>(PassColumn::Start),
                           fontMetrics().horizontalAdvance("2026-11-10 21:34:05 +01:00  in 12 h 30 min") + 12);
    table_->setColumnWidth(static_cast<int>(PassColumn::Satellite), fontMetrics().horizontalAdvance("ISS (ZARYA) XX"));
    fitColumnsToCaptions(*table_);
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { plotPass(index.row()); });
    // Has to follow setModel, which gives the table a new selection model. With no current row the
    // index is invalid and -1 is sent.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit passSelected(current.row()); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("Next"));
    bar->addWidget(span_);
    bar->addWidget(searching_, 1);
    bar->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(table_);
    connect(&window_, &CDesktopWindow::viewOptionsChanged, this,
            [this] { passes_.setTimeDisplay(window_.viewOptions().timeDisplay); });
    // The signal tells only of later changes, so the present choice is passed on once here.
    passes_.setTimeDisplay(window.viewOptions().timeDisplay);
}

void CPassesView::showAt(JulianDate now) {
    // Before the note and the alerts, which read the rows this may replace.
    passes_.tick();
    const ProgramState& state = window_.state();
    searching_->setText(QString::fromStdString(passesNote(passes_.searching(), passes_.rowCount(),
                                                          span_->currentText().toStdString(),
                                                          state.prefs.passMode())));
    AlertSettings settings;
    settings.enabled = window_.viewOptions().alerts;
    settings.minutesBefore = window_.viewOptions().alertMinutes;
    settings.visibleOnly = state.prefs.passMode() == PassMode::VisibleOnly;
    settings.minCulmination = state.prefs.minCulmination;
    alerts_.check(passes_.shownPasses(), now, state.clock.isRealtime(), settings);
}

bool CPassesView::busy() const { return passes_.searching(); }

void CPassesView::selectPass(int index) {
    if (index < 0 || index >= passes_.rowCount()) return;
    table_->selectRow(index);
    table_->scrollTo(passes_.index(index, 0));
}

void CPassesView::plotPass(int index) {
    const std::vector<UpcomingPass>& shown = passes_.shownPasses();
    if (index < 0 || index >= static_cast<int>(shown.size())) return;
    ProgramState& state = window_.state();
    if (state.isShutDown()) return;
    // The plot works on a pass list: one of its own, holding this pass.
    PassDB one;
    // A tick may rebuild the shown list while the dialog is open, so shown and index are not used
    // after this line.
    one.insertSorted(shown[static_cast<size_t>(index)].pass);
    one.setCurrent(0);
    DesktopViewOptions options = window_.viewOptions();
    CPassPlotDlg dialog(this, state, options.skyRotation, one, state.satDb());
    runModal(dialog);
    // Whatever rotation the options hold once the dialog has closed goes to the window, which
    // announces it to the other views.
    window_.setViewOptions(options);
}

// Takes the satellite's first row, so a pass under way counts as the next one.
void CPassesView::plotNextPass(int32_t noradId) {
    const std::vector<UpcomingPass>& shown = passes_.shownPasses();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].pass.noradId != noradId) continue;
        selectPass(static_cast<int>(i));
        plotPass(static_cast<int>(i));
        return;
    }
    showMessage({"Plot Next Pass", "No pass of this satellite in the passes view's span.", MessageIcon::Information});
}

void CPassesView::exportPasses() {
    QMenu menu(this);
    struct Choice {
        const char* text;
        PassFormat format;
        const char* filter;
    };
    const Choice choices[] = {{"CSV...", PassFormat::Csv, "CSV Files (*.csv)|*.csv||"},
                              {"JSON...", PassFormat::Json, "JSON Files (*.json)|*.json||"},
                              {"iCalendar...", PassFormat::Ics, "iCalendar Files (*.ics)|*.ics||"}};
    const QAction* chosen = nullptr;
    const Choice* picked = nullptr;
    for (const Choice& c : choices) {
        QAction* action = menu.addAction(c.text);
        // The position in choices travels with the action and picks the format and filter again
        // below.
        action->setData(static_cast<int>(&c - choices));
    }
    chosen = menu.exec(mapToGlobal(rect().topRight()));
    if (!chosen) return;
    picked = &choices[chosen->data().toInt()];
    const std::optional<std::string> path = askSaveFileName(this, picked->filter);
    if (!path) return;
    // Writes the rows shown at this moment, which may differ from those shown when the menu
    // opened.
    const std::string problem = passes_.exportTo(*path, picked->format);
    if (!problem.empty()) showMessage({"Export Passes", problem, MessageIcon::Error});
}

}  // namespace orbilo
