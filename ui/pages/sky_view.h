#pragma once
// The sky page (page 2, dialog 152): a polar plot of the observer's sky with
// the tracked satellites, drawn on the tab strip. The widget forwards ticks,
// keys and taps; SkyLogic decides, drawSky paints.
#include "ui/draw/sprite.h"
#include "ui/draw/surface.h"
#include "ui/pages/sky_logic.h"
#include "ui/shell/page_dlg.h"

namespace orbilo {

class CSkyView : public CPageDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 152;
    explicit CSkyView(CMainFrame& frame);

    void onInitDialog() override;
    void tick(uint32_t timerId) override;
    void onHotKey(int key) override;
    void onTabTap(uint32_t flags, int x, int y) override;

    // The picture as last drawn.
    const Surface& skySurface() const { return skySurface_; }
    bool redrawPending() const { return logic_.redrawPending(); }

private:
    // The settings for program time now, with the declination refreshed.
    SkySettings settingsAt(JulianDate now);
    void redraw(JulianDate now);

    SkyLogic logic_;
    Surface skySurface_{kSkySurfaceSize, kSkySurfaceSize};
    Sprite satSprite_;
    bool spriteLoaded_ = false;
    TabControl* tabStrip_ = nullptr;
};

}  // namespace orbilo
