/*
 * Paints one pass as a table of texts. Each paint event reads the current pass from the pass list,
 * looks up its satellite by catalogue number and hands both to passDetails, which does the
 * rounding and the zone and north conversions; the code here only places the resulting strings.
 * The dialog keeps no copy of the pass, so whatever is current at a repaint is what shows.
 */
#include "ui/dialogs/pass_det_dlg.h"

#include <QKeyEvent>
#include <QPainter>

#include "ui/state/program_state.h"
#include "store/declination.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/pass_plot_logic.h"
#include "ui/draw/fonts.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {

constexpr int kTop = 12;
constexpr int kHeaderY = kTop + 20;
// Works out to 56, so the nine rows start at y 56, 72 and so on to 184, clear of the rule drawn at
// y 50.
constexpr int kFirstRowY = kTop + 28 + 16;
constexpr int kRowStep = 16;
constexpr int kLineHeight = 16;

// Texts starting at x, or ending at x.
void textFrom(QPainter& p, int x, int y, const QString& text) {
    p.drawText(QRect(x, y, 1000, kLineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
void textTo(QPainter& p, int x, int y, const QString& text) {
    // The 1000 units are only slack to the left: with x 140 the rectangle runs from -860 to 140,
    // so numbers of different lengths line up on the right.
    p.drawText(QRect(x - 1000, y, 1000, kLineHeight), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

CPassDetDlg::CPassDetDlg(QWidget* parent, ProgramState& state, const PassDBInterface& passes,
                         const SatDBInterface& satellites)
    : ModalDialog(parent, kDialogId, "Pass Details", QSize(160, 150)), state_(state), passes_(passes), satellites_(satellites) {
    PushButton* ok = addPushButton(this, kIdOk, "OK", dluRect(62, 133, 36, 13));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kResultOk); });
}

void CPassDetDlg::paintEvent(QPaintEvent*) {
    PassRecord pass;
    // Without a readable pass the dialog stays empty but for its button, a child widget that
    // paints itself.
    if (!passes_.getAt(pass, passes_.current())) return;
    SatRecord sat;
    // An unknown satellite goes on as null: the title is then empty, but the rows need only the
    // pass and are still painted.
    const bool known = satellites_.getById(sat, satellites_.findById(pass.noradId));
    const double declination = state_.refreshDeclination(false);
    const PassDetails details = passDetails(pass, known ? &sat : nullptr, state_.displayZone(),
                                            northReferenceOf(state_.prefs, declination));

    QPainter p(this);
    p.setFont(infoFont());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect().adjusted(0, kTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
               QString::fromUtf8(details.title.c_str()));
    textFrom(p, 30, kHeaderY, "Time");
    textTo(p, 140, kHeaderY, "Alt");
    textTo(p, 180, kHeaderY, "Azi");
    textFrom(p, 215, kHeaderY, "Vis");
    p.drawLine(5, 50, 235, 50);
    for (int i = 0; i < kPassSamples; ++i) {
        const PassDetailRow& row = details.rows[i];
        const int y = kFirstRowY + i * kRowStep;
        textFrom(p, 5, y, QString::fromStdString(row.time));
        textTo(p, 140, y, QString::fromStdString(row.elevation));
        textTo(p, 180, y, QString::fromStdString(row.azimuth));
        textFrom(p, 220, y, QString(QChar::fromLatin1(row.lighting)));
    }
}

void CPassDetDlg::keyPressEvent(QKeyEvent* event) {
    if (openHelpOnF1(event, kHelpAnchor)) return;
    ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
