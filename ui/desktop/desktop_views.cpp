#include "ui/desktop/desktop_views.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "engine/message_box.h"
#include "store/horizon_mask.h"
#include "ui/desktop/desktop_window.h"
#include "ui/desktop/passes_table_model.h"
#include "ui/desktop/passes_view.h"
#include "ui/desktop/satellites_view.h"
#include "ui/desktop/timeline_view.h"
#include "ui/dialogs/horizon_mask_dlg.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

namespace {

QMenu* toolsMenu(CDesktopWindow& window) {
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == "&Tools") return a->menu();
    return nullptr;
}

// Tools > Horizon Mask...: the current location's mask, kept in its own file.
void addHorizonMaskCommand(CDesktopWindow& window, PassesTableModel& passes) {
    QMenu* tools = toolsMenu(window);
    if (!tools) return;
    tools->addAction("&Horizon Mask...", &window, [&window, &passes] {
        ProgramState& state = window.state();
        const std::string location = QString::fromStdU16String(locationName(state.observer.location)).toStdString();
        HorizonMasks masks = loadHorizonMasks();
        CHorizonMaskDlg dialog(&window, location, masks.of(location));
        if (runModal(dialog) != kResultOk) return;
        masks.set(location, dialog.mask());
        if (!saveHorizonMasks(masks))
            showMessage({"Horizon Mask", "The horizon masks could not be saved.", MessageIcon::Error});
        passes.setHorizonMasks(masks);
    });
}

}  // namespace

void addDesktopViews(CDesktopWindow& window) {
    ProgramState& state = window.state();
    auto* passes = new PassesTableModel(state, &window);

    auto* satellites = new CSatellitesView(window, *passes);
    auto* passList = new CPassesView(window, *passes);
    auto* timeline = new CTimelineView(window, *passes);
    window.addView("Satellites", "satellitesView", satellites, Qt::RightDockWidgetArea);
    window.addView("Passes", "passesView", passList, Qt::BottomDockWidgetArea);
    window.addView("Timeline", "timelineView", timeline, Qt::BottomDockWidgetArea);

    QObject::connect(satellites, &CSatellitesView::plotNextPass, passList, &CPassesView::plotNextPass);
    QObject::connect(timeline, &CTimelineView::passClicked, passList, &CPassesView::selectPass);
    QObject::connect(passList, &CPassesView::passSelected, timeline, &CTimelineView::setSelectedPass);
    addHorizonMaskCommand(window, *passes);
}

}  // namespace orbilo
