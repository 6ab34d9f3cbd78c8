/*
 * Keeps the list of upcoming passes in step with the program state. A change of state leads to
 * research, which hands a request to the background search and starts the poll timer; tick then
 * takes in results, and showCurrent rebuilds shown_ from the passes not yet over. The cells, the
 * next rises and the export all read shown_, while now_, set by tick, is the moment the cells are
 * worked out for.
 */
#include "ui/desktop/passes_table_model.h"

#include <QBrush>
#include <QPalette>
#include <iterator>
#include <unordered_set>

#include "engine/element_set.h"
#include "engine/time_base.h"
#include "passes/pass_search_settings.h"
#include "passes/upcoming_export.h"
#include "store/file_io.h"
#include "store/loc_db.h"
#include "ui/desktop/system_zone.h"
#include "ui/state/program_state.h"

namespace orbilo {
namespace {

const char* const kHeadings[] = {"Start", "Satellite", "Highest", "Duration", "Rises", "Culminates", "Sets",
                                 "Quality"};
// Checks the number of headings only; their order must follow PassColumn by hand.
static_assert(std::size(kHeadings) == static_cast<size_t>(PassColumn::Count));

constexpr int kPollMs = 100;
// Program time this far past the last search's start searches again.
constexpr double kResearchAfter = 1.0 / 24;  // days

std::string utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

}  // namespace

PassesTableModel::PassesTableModel(ProgramState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state), masks_(loadHorizonMasks()) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &PassesTableModel::tick);
    for (auto signal : {&ProgramState::satellitesChanged, &ProgramState::locationChanged,
                        &ProgramState::preferencesChanged, &ProgramState::timeChanged})
        connect(&state_, signal, this, &PassesTableModel::research);
    // Starts the first search without waiting for a signal; masks_ is already loaded, as
    // requestNow needs it.
    research();
}

UpcomingRequest PassesTableModel::requestNow() const {
    UpcomingRequest r;
    const SatDB& db = state_.satDb();
    SatRecord record;
    // Takes only readable, selected records; with nothing selected the request simply holds no
    // satellites.
    for (int16_t i = 0; i < db.count(); ++i)
        if (db.getById(record, i) && record.selected)
            r.satellites.push_back({record.elements.noradId, record.name, record.elements});
    r.observer = state_.observer.location.place;
    r.now = state_.now();
    r.spanDays = spanDays_;
    r.settings = passSearchSettingsFrom(state_.prefs);
    r.mask = masks_.of(utf8(locationName(state_.observer.location)));
    r.threads = threads_;
    return r;
}

void PassesTableModel::research() {
    // shown_ is left as it is, so the old rows stay until tick finds something new.
    upcoming_.start(requestNow());
    poll_.start();
}

void PassesTableModel::setSpanDays(double days) {
    spanDays_ = days;
    research();
}

void PassesTableModel::setTimeDisplay(TimeDisplay display) {
    display_ = display;
    // Only the first column shows a time, so no new search or reset is needed; an empty list has
    // no last row to name.
    if (!shown_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void PassesTableModel::setHorizonMasks(const HorizonMasks& masks) {
    masks_ = masks;
    research();
}

void PassesTableModel::tick() {
    now_ = state_.now();
    // Measured from the moment of the last request: one made at 12:00 is renewed once program time
    // passes 13:00, but not while a search is still running.
    if (!upcoming_.searching() && now_ - upcoming_.request().now > kResearchAfter) research();
    const bool changed = upcoming_.poll();
    // research starts the timer again; until then the view's showAt keeps calling tick.
    if (!upcoming_.searching()) poll_.stop();
    size_t over = 0;  // passes that ended: at the front of start order, or among the first ones
    for (const UpcomingPass& p : shown_)
        if (p.pass.samples[8].time < now_) ++over;
    // A reset makes the table drop its selection, so it is done only when rows change; otherwise
    // just the countdown column is refreshed.
    if (changed || over > 0) {
        showCurrent();
        return;
    }
    if (!shown_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

void PassesTableModel::showCurrent() {
    beginResetModel();
    shown_.clear();
    // Must mirror tick's test: a pass ending exactly at now_ stays here and is not counted as over
    // there, or the model would reset needlessly.
    for (const UpcomingPass& p : upcoming_.passes())
        if (p.pass.samples[8].time >= now_) shown_.push_back(p);
    endResetModel();
    emit passesChanged();
}

int PassesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int PassesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(PassColumn::Count);
}

QVariant PassesTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const UpcomingPass& pass = shown_[static_cast<size_t>(index.row())];
    const PassRowView row = passRowView(pass, state_.prefs.passMode(), now_, display_, localOffsetHours);
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(row.texts[index.column()]);
    case Qt::BackgroundRole:
        if (row.underWay) return QBrush(QPalette().color(QPalette::Highlight).lighter(170));
        return {};
    case kProgressRole:
        if (row.underWay) return row.progress;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() != static_cast<int>(PassColumn::Satellite) &&
            index.column() != static_cast<int>(PassColumn::Start))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant PassesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(PassColumn::Count))
        return {};
    return QString::fromUtf8(kHeadings[section]);
}

std::vector<std::pair<int32_t, JulianDate>> PassesTableModel::nextRises() const {
    std::vector<std::pair<int32_t, JulianDate>> rises;
    // The first row of a satellite wins, which is its next rise because the rows stand in start
    // order.
    std::unordered_set<int32_t> seen;
    for (const UpcomingPass& p : shown_)
        if (seen.insert(p.pass.noradId).second) rises.emplace_back(p.pass.noradId, p.pass.samples[0].time);
    return rises;
}

std::string PassesTableModel::exportText(PassFormat format) const {
    // Observer, mode and start are those of the request, not read anew from the program state.
    const UpcomingRequest& r = upcoming_.request();
    return upcomingPassesText(shown_, format, r.observer, r.settings.mode, r.from());
}

std::string PassesTableModel::exportTo(const std::string& path, PassFormat format) const {
    const std::string text = exportText(format);
    if (!writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end())))
        return "Cannot write the passes to " + path + ".";
    return "";
}

}  // namespace orbilo
