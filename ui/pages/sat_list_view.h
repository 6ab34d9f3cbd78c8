#pragma once
// The satellite list page (page 0, dialog 130): one row per satellite with
// its selection box, sorting by name or catalogue number, the Select menu,
// element import and the satellite details. All its state is in the
// satellite database; the decisions are in sat_list_logic.
#include "engine/time_base.h"
#include "ui/draw/surface.h"
#include "ui/pages/sat_list_logic.h"
#include "ui/shell/page_dlg.h"

class QPainter;

namespace orbilo {

class ReportList;
class SatDB;

class CSatListView : public CPageDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 130;
    static constexpr int kIdList = 1002;
    static constexpr int kIdDetails = 1004;
    static constexpr int kIdImport = 1005;
    static constexpr int kIdEdit = 1006;
    static constexpr int kRowHeight = 16;
    static constexpr const char* kImportFilter = "All Files (*.*)|*.*||";

    explicit CSatListView(CMainFrame& frame);

    void onInitDialog() override;
    void tick(uint32_t timerId) override;
    void onHotKey(int key) override;
    void onTabTap(uint32_t flags, int x, int y) override;
    void onCommand(int command) override;

    // After every change of the database: the row count, the current row in
    // sight, everything drawn again.
    void fill();

    void showDetails();
    void importElements();
    void edit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SatDB* db() const;
    void paintRow(QPainter& painter, int row, const QRect& rect);
    void onRowTapped(int row, int column);
    void onHeadingTapped(int column);
    void typeAhead(char c);

    ReportList* list_ = nullptr;
    TypeAhead typeAhead_;
    Surface rowSurface_;
    JulianDate ageNowUtc_ = 0.0;  // the device clock in UTC that the ages are drawn for
};

}  // namespace orbilo
