#pragma once
// The passes view's model: the upcoming passes of the selected satellites,
// searched in the background again whenever the selection, the observer,
// the preferences, the elements or program time (a jump) change, and every
// hour of program time so that the window keeps its span ahead. Rows that
// ended before program time leave the list; the pass under way is marked
// with its progress.
#include <QAbstractTableModel>
#include <QTimer>
#include <string>
#include <vector>

#include "passes/pass_formats.h"
#include "passes/upcoming_passes.h"
#include "store/horizon_mask.h"
#include "ui/desktop/passes_table_logic.h"

namespace orbilo {

class ProgramState;

class PassesTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Data role of a row's progress through its pass (a double), while under way.
    static constexpr int kProgressRole = Qt::UserRole + 1;

    // Loads the horizon masks of the data folder and starts the first search.
    explicit PassesTableModel(ProgramState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // How far ahead to search (days); default one.
    void setSpanDays(double days);
    // Times in UTC, or in the system's zone with its daylight saving.
    void setTimeDisplay(TimeDisplay display);
    // After the horizon mask dialog: the passes again with the new masks.
    void setHorizonMasks(const HorizonMasks& masks);
    // Threads of the search; 0 (the default) uses every processor.
    void setThreads(unsigned threads) { threads_ = threads; }

    // Starts a new search for the state as it is now.
    void research();
    // Once a second: takes in what the search found, drops passes that are
    // over, moves the countdowns. Also run by the view's poll timer while a
    // search runs.
    void tick();
    bool searching() const { return upcoming_.searching(); }

    const std::vector<UpcomingPass>& shownPasses() const { return shown_; }
    // The next rise (or the rise of the pass under way) of each satellite listed.
    std::vector<std::pair<int32_t, JulianDate>> nextRises() const;
    // The shown passes as orbilo-cli passes writes them for the same inputs.
    std::string exportText(PassFormat format) const;
    // Writes exportText to the file; the message to show, empty on success.
    std::string exportTo(const std::string& path, PassFormat format) const;

signals:
    // The shown rows changed (new passes, or one went over).
    void passesChanged();

private:
    UpcomingRequest requestNow() const;
    void showCurrent();

    ProgramState& state_;
    UpcomingPasses upcoming_;
    HorizonMasks masks_;
    double spanDays_ = 1.0;
    TimeDisplay display_ = TimeDisplay::Utc;
    unsigned threads_ = 0;
    JulianDate now_ = 0.0;
    std::vector<UpcomingPass> shown_;
    QTimer poll_;
};

}  // namespace orbilo
