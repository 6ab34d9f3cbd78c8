// The pass details dialog paints the current pass, or nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "engine/constants.h"
#include "passes/pass_db.h"
#include "ui/support/shell_qt_app.h"
#include "store/sat_db.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/pass_det_dlg.h"

namespace orbilo {
namespace {

// Rows with something drawn on them, from the top of the dialog down to the
// OK button.
int inkedRows(const QImage& shot, int bottom) {
    const QRgb background = shot.pixel(1, 1);
    int rows = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != background) {
                ++rows;
                break;
            }
    return rows;
}

TEST(PassDetailsDialog, PaintsTheCurrentPassOrNothing) {
    test::qtApp();
    ProgramState state;
    SatDB satellites;
    PassDB passes;
    PassRecord p;
    p.noradId = 33591;
    for (int i = 0; i < kPassSamples; ++i) p.samples[i] = {2461354.5 + i / 1440.0, 20 * kDegree, 90 * kDegree, 0, 1};
    ASSERT_TRUE(passes.insertSorted(p));

    CPassDetDlg dialog(nullptr, state, passes, satellites);
    EXPECT_EQ(dialog.windowTitle(), "Pass Details");
    dialog.resize(dialog.size());
    const int okTop = 200;
    const QImage shown = dialog.grab().toImage();
    EXPECT_GT(inkedRows(shown, okTop), 9 * 8);  // the header, the line and nine rows of text

    passes.setCurrent(0);
    passes.clear();
    const QImage empty = dialog.grab().toImage();
    EXPECT_EQ(inkedRows(empty, okTop), 0);
}

}  // namespace
}  // namespace orbilo
