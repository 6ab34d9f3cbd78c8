#pragma once
// The map page (page 1, dialog 131): a window of the world map centred on
// the current satellite with the observer, the footprint, the ground tracks
// and the tracked satellites, drawn on the tab strip, and a two-row panel
// under it. It drives the tracking engine from its tick and redraws only when
// the engine computed something. The decisions live in MapLogic, the
// painting in drawMap; this class wires them to the controls.
#include <vector>

#include "tracking/track_slot.h"
#include "ui/draw/draw_map.h"
#include "ui/pages/map_logic.h"
#include "ui/shell/page_dlg.h"

namespace orbilo {

class TrackingEngine;

class CMapView : public CPageDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 131;
    static constexpr int kIdZoomIn = 1004;
    static constexpr int kIdZoomOut = 1005;
    static constexpr int kIdPrevious = 1006;
    static constexpr int kIdNext = 1007;
    static constexpr int kIdInfoMode = 1008;

    explicit CMapView(CMainFrame& frame);

    void onInitDialog() override;
    void tick(uint32_t timerId) override;
    void onHotKey(int key) override;
    void onTabTap(uint32_t flags, int x, int y) override;

    // The tab strip's picture as last drawn, and the map's state.
    const Surface& stripSurface() const { return strip_; }
    const MapLogic& logic() const { return logic_; }

private:
    void loadPictures();
    void redraw(const TrackingEngine& engine);

    TabControl* tabs_ = nullptr;
    MapLogic logic_;
    MapPictures pictures_;
    Surface strip_;  // what the tab strip shows inside its tab band
    Surface map_;    // the map rectangle, composed off screen
};

}  // namespace orbilo
