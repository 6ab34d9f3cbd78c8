#pragma once
// The satellites view's model: the rows of SatelliteTable for a Qt view,
// with a check box per satellite for its selection. The view's widget
// forwards the filter text, the sort, the once-a-second tick and the
// context-menu actions; the model reloads itself when the satellites change.
#include <QAbstractTableModel>
#include <vector>

#include "ui/desktop/satellite_table_logic.h"

namespace orbilo {

class ProgramState;

class SatelliteTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SatelliteTableModel(ProgramState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The check box of the first column selects or unselects the satellite.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;

    void setFilter(const QString& text);
    // The rows again from the database (after an import, a deletion, ...).
    void reload();
    // Once a second: the live columns at program time.
    void tick();
    // The next rise of each selected satellite, from the passes view.
    void setNextRises(const std::vector<std::pair<int32_t, JulianDate>>& rises);

    // The catalogue numbers of shown rows, for the context menu's actions.
    std::vector<int32_t> noradIdsOf(const QModelIndexList& rows) const;
    // Select, Unselect (SelectOp::Set, Clear) and Delete (asks first) on those.
    void setSelection(const std::vector<int32_t>& noradIds, SelectOp op);
    void deleteSatellites(const std::vector<int32_t>& noradIds);

    const SatelliteTable& table() const { return table_; }

private:
    ProgramState& state_;
    SatelliteTable table_;
    JulianDate now_ = 0.0;
};

}  // namespace orbilo
