/*
 * Creates the views, puts each in a dock and connects them with one another. The map and the sky
 * draw from one shared set of satellites, which is registered for ticks ahead of them so that it
 * is up to date when they draw. The satellite list, the passes and the timeline work on one common
 * passes model. The default sizes are handed to the window as a function, because they depend on
 * the size it has later.
 */
#include "ui/desktop/desktop_views.h"

#include <QAction>
#include <algorithm>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>

#include "engine/message_box.h"
#include "store/horizon_mask.h"
#include "ui/desktop/desktop_satellites.h"
#include "ui/desktop/desktop_window.h"
#include "ui/desktop/passes_table_model.h"
#include "ui/desktop/passes_view.h"
#include "ui/desktop/radio_view.h"
#include "ui/desktop/satellites_view.h"
#include "ui/desktop/sky_plot_view.h"
#include "ui/desktop/timeline_view.h"
#include "ui/desktop/world_map_view.h"
#include "ui/dialogs/horizon_mask_dlg.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

namespace {

// The selected satellites that the map and the sky view show, brought up to
// program time once per tick before either draws.
class SharedSatellites : public QObject, public DesktopView {
public:
    // The window is the Qt parent and deletes this object. The first reload is made by hand, since
    // satellitesChanged only reports changes that come later.
    explicit SharedSatellites(CDesktopWindow& window) : QObject(&window), window_(window) {
        connect(&window.state(), &ProgramState::satellitesChanged, this, [this] { reload(); });
        connect(&window, &CDesktopWindow::currentSatelliteChanged, this, [this](int32_t id) {
            satellites_.setCurrent(id);
            window_.tick();
        });
        reload();
    }
    DesktopSatellites& satellites() { return satellites_; }

    void showAt(JulianDate now) override {
        const ProgramState& state = window_.state();
        if (state.isShutDown()) return;
        // One set serves both views, so the other satellites' tracks are needed as soon as either
        // preference is 0.
        const bool otherTracks = state.prefs.mapOrbitCurrentOnly == 0 || state.prefs.skyTrackCurrentOnly == 0;
        const GeoPoint& place = state.observer.location.place;
        // The question takes the same arguments as the update, so a tick with nothing due skips
        // the calculation.
        if (satellites_.due(place, now, otherTracks)) satellites_.update(place, now, otherTracks);
    }

private:
    // The current satellite is set after the satellites, so that the window's choice applies to
    // the new set.
    void reload() {
        if (window_.state().isShutDown()) return;
        satellites_.setSatellites(window_.state().satDb());
        satellites_.setCurrent(window_.currentSatellite());
    }

    CDesktopWindow& window_;
    DesktopSatellites satellites_;
};

// Finds the menu by its visible text, ampersand included, so the text must match the one in
// CDesktopWindow::buildMenus. Without a match the result is null and the Horizon Mask command is
// left out.
QMenu* toolsMenu(CDesktopWindow& window) {
    for (QAction* a : window.menuBar()->actions())
        if (a->text() == "&Tools") return a->menu();
    return nullptr;
}

// Tools > Horizon Mask...: the current location's mask, kept in its own file.
void addHorizonMaskCommand(CDesktopWindow& window, PassesTableModel& passes, CSkyPlotView& sky) {
    QMenu* tools = toolsMenu(window);
    if (!tools) return;
    tools->addAction("&Horizon Mask...", &window, [&window, &passes, &sky] {
        ProgramState& state = window.state();
        const std::string location = QString::fromStdU16String(locationName(state.observer.location)).toStdString();
        // The masks are read anew at each opening, and only the location's name, not its position,
        // tells which mask is meant.
        HorizonMasks masks = loadHorizonMasks();
        CHorizonMaskDlg dialog(&window, location, masks.of(location));
        if (runModal(dialog) != kResultOk) return;
        masks.set(location, dialog.mask());
        // A failed save is reported, but the passes and the sky still get the new masks.
        if (!saveHorizonMasks(masks))
            showMessage({"Horizon Mask", "The horizon masks could not be saved.", MessageIcon::Error});
        passes.setHorizonMasks(masks);
        sky.setHorizonMasks(masks);
    });
}

}  // namespace

void addDesktopViews(CDesktopWindow& window) {
    ProgramState& state = window.state();
    auto* shared = new SharedSatellites(window);
    // Has to come before the addView calls: ticks go out in the order of registration.
    window.addTicking(shared);
    auto* passes = new PassesTableModel(state, &window);

    auto* map = new CWorldMapView(window, shared->satellites());
    auto* sky = new CSkyPlotView(window, shared->satellites());
    auto* satellites = new CSatellitesView(window, *passes);
    auto* passList = new CPassesView(window, *passes);
    auto* timeline = new CTimelineView(window, *passes);

    // The map large at the top left with the passes and their timeline
    // under it, the sky and the satellites beside them.
    QDockWidget* mapDock = window.addView("World Map", "mapView", map, Qt::LeftDockWidgetArea);
    QDockWidget* passesDock = window.addView("Passes", "passesView", passList, Qt::LeftDockWidgetArea);
    QDockWidget* timelineDock = window.addView("Timeline", "timelineView", timeline, Qt::LeftDockWidgetArea);
    QDockWidget* skyDock = window.addView("Sky", "skyView", sky, Qt::RightDockWidgetArea);
    QDockWidget* satellitesDock = window.addView("Satellites", "satellitesView", satellites, Qt::RightDockWidgetArea);
    QDockWidget* radioDock = window.addView("Radio and Rotator", "radioView", new CRadioView(window), Qt::RightDockWidgetArea);
    window.splitDockWidget(mapDock, passesDock, Qt::Vertical);
    // Divides the space that the split before it gave to the passes, so the order from the top is
    // map, passes, timeline.
    window.splitDockWidget(passesDock, timelineDock, Qt::Vertical);
    window.splitDockWidget(skyDock, satellitesDock, Qt::Vertical);
    // The radio shares its place with the satellites as a tab; raise puts the satellites in front.
    window.tabifyDockWidget(satellitesDock, radioDock);
    satellitesDock->raise();
    window.setDefaultLayout([&window, mapDock, skyDock, satellitesDock, passesDock, timelineDock] {
        const int width = window.width();
        // For example, a window of 1280 by 800 with a menu bar 24 high leaves 706. The map's width
        // is the smaller of 819 and 770, its height 385 + 24 = 409, the timeline gets 148 and the
        // passes 149. On the right the sky gets 388 and the satellites 318.
        const int height = window.height() - window.menuBar()->height() - 70;  // less the bars
        // The map keeps its 2:1 globe: it takes the most of the left column
        // that leaves room for the passes and the timeline.
        const int mapWidth = std::min(width * 64 / 100, 2 * (height * 58 / 100 - 24));
        // The 24 taken off in the width above comes back here, which keeps the map within 58
        // percent of the height.
        const int map = mapWidth / 2 + 24;
        const int timeline = std::clamp((height - map) / 2, 100, 220);
        window.resizeDocks({mapDock, skyDock}, {mapWidth, width - mapWidth}, Qt::Horizontal);
        window.resizeDocks({mapDock, passesDock, timelineDock}, {map, height - map - timeline, timeline}, Qt::Vertical);
        const int sky = std::min(height * 55 / 100, width - mapWidth + 24);  // a square plot
        window.resizeDocks({skyDock, satellitesDock}, {sky, height - sky}, Qt::Vertical);
    });

    // The passes list is the middle of the exchange: a click on the timeline goes to the list, and
    // the timeline is told which pass the list reports as selected.
    QObject::connect(satellites, &CSatellitesView::plotNextPass, passList, &CPassesView::plotNextPass);
    QObject::connect(timeline, &CTimelineView::passClicked, passList, &CPassesView::selectPass);
    QObject::connect(passList, &CPassesView::passSelected, timeline, &CTimelineView::setSelectedPass);
    addHorizonMaskCommand(window, *passes, *sky);
    // Keeps the focus out of the program time field, which showTime does not refresh while it is
    // focused.
    map->setFocus();
}

}  // namespace orbilo
