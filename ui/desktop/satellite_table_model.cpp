/*
 * Presents the satellite table through Qt's item-view protocol: table_ holds the rows and makes
 * the cell texts, and this model adds roles, flags and change signals. Select, unselect and delete
 * go to the database; when at least one satellite changed, satellitesChanged is emitted, and the
 * model's own reload() is connected to it, so the new state comes back from the database. reload()
 * and tick() both set now_, the program time data() formats with, so the cells agree on one moment
 * between refreshes.
 */
#include "ui/desktop/satellite_table_model.h"

#include <QColor>
#include <QPalette>
#include <iterator>

#include "ui/state/program_state.h"

namespace orbilo {
namespace {

const char* const kHeadings[] = {"", "Name", "Number", "Age (d)", "Elevation", "Azimuth", "Range (km)",
                                 "Range rate (km/s)", "Sunlit", "Next rise"};
// A column added to SatColumn without a heading stops the build here. Only the counts are compared
// (10 and 10), so the headings must be kept in the enum's order by hand.
static_assert(std::size(kHeadings) == static_cast<size_t>(SatColumn::Count));

SatColumn columnOf(const QModelIndex& index) { return static_cast<SatColumn>(index.column()); }

}  // namespace

SatelliteTableModel::SatelliteTableModel(ProgramState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {
    // A change of satellites can alter which rows exist, so it needs a full reload; a new place or
    // time only alters the live columns, for which tick() is enough.
    connect(&state_, &ProgramState::satellitesChanged, this, &SatelliteTableModel::reload);
    connect(&state_, &ProgramState::locationChanged, this, &SatelliteTableModel::tick);
    connect(&state_, &ProgramState::timeChanged, this, &SatelliteTableModel::tick);
    reload();
}

// The table is flat: Qt also asks for the children of a cell, and a valid parent must get 0.
int SatelliteTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int SatelliteTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(SatColumn::Count);
}

QVariant SatelliteTableModel::data(const QModelIndex& index, int role) const {
    // The row is tested against the filtered count because SatelliteTable::row() indexes without a
    // check.
    if (!index.isValid() || index.row() >= table_.rowCount()) return {};
    const SatColumn c = columnOf(index);
    const SatelliteRow& row = table_.row(index.row());
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(table_.text(index.row(), c, now_));
    case Qt::CheckStateRole:
        if (c == SatColumn::Selected) return row.selected ? Qt::Checked : Qt::Unchecked;
        // An empty variant means no check box at all, whereas Qt::Unchecked would draw one in the
        // cell.
        return {};
    case Qt::ForegroundRole:
        if (c == SatColumn::Age && row.stale) return QPalette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
        if (c != SatColumn::Name && c != SatColumn::Selected)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        if (c == SatColumn::Age && row.stale) return QStringLiteral("The elements are more than 14 days old");
        return {};
    default: return {};
    }
}

QVariant SatelliteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(SatColumn::Count))
        return {};
    return QString::fromUtf8(kHeadings[section]);
}

Qt::ItemFlags SatelliteTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without this flag the view shows the check box but a click does not toggle it.
    if (index.isValid() && columnOf(index) == SatColumn::Selected) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool SatelliteTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || columnOf(index) != SatColumn::Selected) return false;
    const bool select = value.toInt() == Qt::Checked;
    // The member setSelection() emits satellitesChanged on a change, which resets the model, so
    // index must not be used after this call. The reset also redraws the box, so no dataChanged is
    // sent here.
    setSelection({table_.row(index.row()).noradId}, select ? SelectOp::Set : SelectOp::Clear);
    return true;
}

void SatelliteTableModel::sort(int column, Qt::SortOrder order) {
    // Qt passes -1 when a view's sorting is cleared; the last order then stays.
    if (column < 0 || column >= static_cast<int>(SatColumn::Count)) return;
    emit layoutAboutToBeChanged();
    table_.sortBy(static_cast<SatColumn>(column), order == Qt::AscendingOrder);
    emit layoutChanged();
}

void SatelliteTableModel::setFilter(const QString& text) {
    beginResetModel();
    table_.setFilter(text.toStdString());
    endResetModel();
}

void SatelliteTableModel::reload() {
    beginResetModel();
    // Ages count from the device clock, the live look from program time. load() comes first
    // because updateLive() fills the rows it has just made, and both stay inside the reset so that
    // a view does not read half-built rows.
    table_.load(state_.satDb(), state_.deviceTime());
    now_ = state_.now();
    table_.updateLive(state_.observer.location.place, now_);
    endResetModel();
}

void SatelliteTableModel::tick() {
    now_ = state_.now();
    table_.updateLive(state_.observer.location.place, now_);
    // With no rows the lower corner would be row -1, an invalid index.
    if (table_.rowCount() > 0)
        emit dataChanged(index(0, static_cast<int>(SatColumn::Elevation)),
                         index(table_.rowCount() - 1, static_cast<int>(SatColumn::Count) - 1), {Qt::DisplayRole});
}

void SatelliteTableModel::setNextRises(const std::vector<std::pair<int32_t, JulianDate>>& rises) {
    table_.setNextRises(rises);
    if (table_.rowCount() > 0)
        emit dataChanged(index(0, static_cast<int>(SatColumn::NextRise)),
                         index(table_.rowCount() - 1, static_cast<int>(SatColumn::NextRise)), {Qt::DisplayRole});
}

std::vector<int32_t> SatelliteTableModel::noradIdsOf(const QModelIndexList& rows) const {
    std::vector<int32_t> ids;
    for (const QModelIndex& i : rows)
        if (i.isValid() && i.row() < table_.rowCount()) ids.push_back(table_.row(i.row()).noradId);
    return ids;
}

void SatelliteTableModel::setSelection(const std::vector<int32_t>& noradIds, SelectOp op) {
    // The qualified name is needed because the member hides the free function of the same name.
    if (orbilo::setSelection(state_.satDb(), noradIds, op) > 0) emit state_.satellitesChanged();
}

void SatelliteTableModel::deleteSatellites(const std::vector<int32_t>& noradIds) {
    if (orbilo::deleteSatellites(state_.satDb(), noradIds) > 0) {
        // A declined deletion returns 0 and so neither saves nor reloads.
        state_.satDb().save();
        emit state_.satellitesChanged();
    }
}

}  // namespace orbilo
