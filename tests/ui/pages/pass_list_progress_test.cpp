// The progress dialog of a calculation run: its areas and its bar.
#include "ui/dialogs/calc_progress_dlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "ui/support/shell_qt_app.h"
#include "ui/platform/controls.h"

namespace orbilo {
namespace {

// At 210 by 114 the sides lie at one and nine tenths of the width, 21 and 189. The heights are 20,
// 40, 50 and 60 percent of 114, cut to whole pixels: 22.8 gives 22 and 45.6 gives 45.
TEST(ProgressAreas, TenthsOfTheWidthAndPercentagesOfTheHeight) {
    const ProgressAreas a = progressAreas(210, 114);
    EXPECT_EQ(a.name, (PixelRect{21, 22, 189, 45}));
    EXPECT_EQ(a.bar, (PixelRect{21, 57, 189, 68}));
    // The bar is 168 wide, so 50 percent fills 84 pixels and ends at 21 + 84 = 105.
    EXPECT_EQ(progressBarFill(a.bar, 50), (PixelRect{21, 57, 105, 68}));
    EXPECT_EQ(progressBarFill(a.bar, 0).width(), 0);
    EXPECT_EQ(progressBarFill(a.bar, 100), a.bar);
    EXPECT_EQ(progressBarFill(a.bar, 250), a.bar);
}

TEST(ProgressDialog, FillsTheBarUpToThePercentAndCancelAsksTheOwner) {
    test::qtApp();
    int cancels = 0;
    CCalcProgressDlg dialog(nullptr, [&] { ++cancels; });
    EXPECT_EQ(dialog.windowTitle(), "Calculation Progress");
    dialog.showSatellite("HST");
    dialog.showProgress(50);
    const QImage shot = dialog.grab().toImage();
    const PixelRect bar = dialog.areas().bar;
    const int y = (bar.top + bar.bottom) / 2;
    const QRgb filled = shot.pixel(bar.left + 1, y);
    // The fill must end at the middle: one pixel before it has the filled colour, one pixel after
    // it does not.
    EXPECT_EQ(shot.pixel(bar.left + bar.width() / 2 - 1, y), filled);
    EXPECT_NE(shot.pixel(bar.left + bar.width() / 2 + 1, y), filled);
    EXPECT_NE(shot.pixel(bar.right - 2, y), filled);

    findControl<QPushButton>(&dialog, CCalcProgressDlg::kIdCancel)->click();
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace orbilo
