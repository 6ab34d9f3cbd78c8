#pragma once
// The satellites view: the satellite database as a table with a filter box,
// live look angles and the countdown to the next rise of the selected
// satellites. Double-click makes a satellite current; the context menu
// shows its details, plots its next pass, selects, unselects or deletes;
// an element file dropped on the view is imported.
#include <QWidget>

#include "ui/desktop/desktop_window.h"

class QLineEdit;
class QTableView;

namespace orbilo {

class PassesTableModel;
class SatelliteTableModel;

class CSatellitesView : public QWidget, public DesktopView {
    Q_OBJECT
public:
    CSatellitesView(CDesktopWindow& window, PassesTableModel& passes);

    void showAt(JulianDate now) override;
    SatelliteTableModel& model() { return *model_; }
    QTableView& table() { return *table_; }

signals:
    // "Plot Next Pass": the passes view plots it.
    void plotNextPass(int32_t noradId);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::vector<int32_t> chosenSatellites() const;
    void openContextMenu(const QPoint& at);
    void showDetails(int32_t noradId);

    CDesktopWindow& window_;
    PassesTableModel& passes_;
    SatelliteTableModel* model_;
    QLineEdit* filter_;
    QTableView* table_;
    JulianDate lastLive_ = 0.0;
};

}  // namespace orbilo
