#pragma once
// The passes view: the upcoming passes of the selected satellites over the
// span the user picks, searched in the background, counted down, the pass
// under way highlighted with its progress. Double-click plots a pass;
// Export writes the shown passes as CSV, JSON or iCalendar. It also sends
// the pass alerts, when they are on.
#include <QWidget>
#include <memory>
#include <string>

#include "store/settings_types.h"

#include "ui/desktop/desktop_notifier.h"
#include "ui/desktop/desktop_window.h"
#include "ui/desktop/pass_alerts.h"

class QComboBox;
class QLabel;
class QTableView;

namespace orbilo {

class PassesTableModel;

// The note beside the span: a search under way, or why the list is empty.
std::string passesNote(bool searching, int shown, const std::string& span, PassMode mode);

class CPassesView : public QWidget, public DesktopView {
    Q_OBJECT
public:
    CPassesView(CDesktopWindow& window, PassesTableModel& passes);

    void showAt(JulianDate now) override;
    bool busy() const override;
    // Selects the pass of the shown list and scrolls to it.
    void selectPass(int index);
    // The pass plot of a shown pass, sized for the view's screen.
    void plotPass(int index);
    // The plot of a satellite's next pass, if one is shown.
    void plotNextPass(int32_t noradId);
    QTableView& table() { return *table_; }

signals:
    void passSelected(int index);

private:
    void exportPasses();

    CDesktopWindow& window_;
    PassesTableModel& passes_;
    QTableView* table_;
    QComboBox* span_;
    QLabel* searching_;
    DesktopNotifier notifier_;
    PassAlerts alerts_;
};

}  // namespace orbilo
