/*
 * Connects the radio logic to widgets. User actions change the logic first, and the controls are
 * then set from what the logic holds, so a request it turned down shows as not done. Each window
 * tick gathers the clock, the current satellite and the place into the inputs, runs the logic and
 * refreshes the controls the same way. Because that refresh writes to widgets whose signals lead
 * back into the logic, it blocks their signals while it does so. Changed addresses, settings and
 * transmitter choices are copied back into the window's settings.
 */
#include "ui/desktop/radio_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "engine/message_box.h"
#include "ui/desktop/transmitter_commands.h"
#include "ui/dialogs/radio_settings_dlg.h"
#include "ui/dialogs/transmitter_form.h"
#include "ui/dialogs/transmitters_dlg.h"
#include "ui/draw/draw_radio_panel.h"
#include "ui/platform/help_window.h"
#include "ui/platform/modal_dialog.h"

namespace orbilo {

namespace {

// One step is a thousandth of the passband: 100 Hz in one that is 100 kHz wide.
constexpr int kSliderSteps = 1000;

QString q(const std::string& text) { return QString::fromStdString(text); }

// The system zone's offset in force at a moment (UTC), in hours east.
double systemZoneHours(JulianDate utc) {
    // 2440587.5 is the Julian date of the Unix epoch, so 2440588.5 gives one day, 86400000 ms. The
    // offset is looked up for that moment, which makes summer time count; 7200 s comes out as 2.0
    // hours.
    const qint64 ms = std::llround((utc - 2440587.5) * 86400000.0);
    return QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)) / 3600.0;
}

}  // namespace

// The drawn part: paints the logic's scene at the widget's size.
class RadioPanelWidget : public QWidget {
public:
    explicit RadioPanelWidget(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    void setScene(RadioPanelScene scene) {
        scene_ = std::move(scene);
        fitHeight();
        update();
    }
    QSize sizeHint() const override { return {620, radioPanelHeight(scene_, 620)}; }

protected:
    // The height the texts and the dial need depends on the width.
    void resizeEvent(QResizeEvent*) override { fitHeight(); }
    // Runs on a new scene and on a resize, as both can change the height needed. Setting the
    // minimum only when it differs avoids asking for a new layout on each tick.
    void fitHeight() {
        const int height = radioPanelHeight(scene_, std::max(width(), 300));
        if (height != minimumHeight()) setMinimumHeight(height);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawRadioPanel(p, rect(), scene_, palette());
    }

private:
    RadioPanelScene scene_;
};

CRadioView::CRadioView(CDesktopWindow& window, LinkTimeouts timeouts)
    : window_(window), logic_(std::make_unique<RadioLogic>(window.settings().station(), timeouts)) {
    setObjectName("radioView");
    std::string problem;
    if (!logic_->transmitters().load(problem))
        showMessage({"Transmitters", problem + "\nThe list starts empty; the file was kept aside.", MessageIcon::Warning});
    // No satellite is set yet, so this only stores the map; the first tick with a satellite picks
    // from it.
    logic_->setChoiceBySatellite(window.settings().chosenTransmitters());
    buildControls();

    QAction* import = window.addFileCommand("Import &Transmitters...");
    QAction* update = window.addFileCommand("Update T&ransmitters...");
    QAction* edit = window.addFileCommand("&Edit Transmitters...");
    connect(import, &QAction::triggered, this, &CRadioView::importTransmitters);
    connect(update, &QAction::triggered, this, &CRadioView::updateTransmitters);
    connect(edit, &QAction::triggered, this, &CRadioView::editTransmitters);
}

CRadioView::~CRadioView() = default;

// The panel scrolls when the view is short; the choice above it and the
// device rows below stay in place, so that a button does not move under the
// pointer while the panel's command log grows.
void CRadioView::buildControls() {
    auto* column = new QVBoxLayout(this);

    auto* choice = new QHBoxLayout;
    auto* label = new QLabel("&Transmitter:");
    transmitter_ = new QComboBox;
    transmitter_->setObjectName("transmitter");
    transmitter_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    transmitter_->setMinimumContentsLength(24);
    label->setBuddy(transmitter_);
    // activated comes only from the user's own pick, not from setCurrentIndex(). The "none" entry
    // does no harm either: with an empty list the logic turns down index 0.
    connect(transmitter_, &QComboBox::activated, this, [this](int index) {
        logic_->choose(index);
        keepSettings();
        showControls();
    });
    auto* edit = new QPushButton("&Edit...");
    edit->setToolTip("Add, edit or delete the current satellite's transmitters");
    connect(edit, &QPushButton::clicked, this, &CRadioView::editTransmitters);
    choice->addWidget(label);
    choice->addWidget(transmitter_, 1);
    choice->addWidget(edit);
    column->addLayout(choice);

    passband_ = new QSlider(Qt::Horizontal);
    passband_->setObjectName("passband");
    passband_->setRange(0, kSliderSteps);
    passband_->setToolTip("Where to listen in the transponder's passband; the uplink follows");
    // The handler uses panel_, which is made further down, so the slider's value must not change
    // before then. It also fires on setValue(), which is why showControls() blocks it.
    connect(passband_, &QSlider::valueChanged, this, [this](int value) {
        logic_->setPassbandPosition(static_cast<double>(value) / kSliderSteps);
        panel_->setScene(logic_->scene());
    });
    column->addWidget(passband_);

    auto* content = new QWidget;
    auto* panelColumn = new QVBoxLayout(content);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panel_ = new RadioPanelWidget(content);
    panelColumn->addWidget(panel_);
    panelColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);

    auto* devices = new QGridLayout;
    const struct {
        const char* label;
        Device device;
        QLineEdit** address;
        QPushButton** engage;
        const std::string& text;
    } rows[] = {{"&Radio (rigctld):", Device::Radio, &rigAddress_, &rigEngage_, logic_->settings().rigAddress},
                {"R&otator (rotctld):", Device::Rotator, &rotAddress_, &rotEngage_, logic_->settings().rotAddress}};
    int row = 0;
    for (const auto& r : rows) {
        auto* name = new QLabel(r.label);
        *r.address = new QLineEdit(q(r.text));
        (*r.address)->setObjectName(r.device == Device::Radio ? "rigAddress" : "rotAddress");
        (*r.address)->setToolTip("The daemon's HOST:PORT");
        name->setBuddy(*r.address);
        *r.engage = new QPushButton("Engage");
        (*r.engage)->setObjectName(r.device == Device::Radio ? "rigEngage" : "rotEngage");
        (*r.engage)->setCheckable(true);
        // Copied for the lambdas, which outlive the local table of rows.
        const Device device = r.device;
        connect(*r.address, &QLineEdit::editingFinished, this, [this, device] { typeAddress(device); });
        connect(*r.engage, &QPushButton::toggled, this, [this, device](bool on) { engage(device, on); });
        devices->addWidget(name, row, 0);
        devices->addWidget(*r.address, row, 1);
        devices->addWidget(*r.engage, row, 2);
        ++row;
    }
    devices->setColumnStretch(1, 1);
    column->addLayout(devices);

    auto* bottom = new QHBoxLayout;
    follow_ = new QCheckBox("&Follow program time");
    follow_->setObjectName("followProgramTime");
    follow_->setToolTip("Send commands while program time is not real time (for rehearsals)");
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        logic_->setFollowProgramTime(on);
        panel_->setScene(logic_->scene());
    });
    auto* settings = new QPushButton("&Settings...");
    settings->setToolTip("Interval, tolerances, minimum elevation, lead time, park position and rotator limits");
    connect(settings, &QPushButton::clicked, this, &CRadioView::openSettings);
    bottom->addWidget(follow_);
    bottom->addStretch(1);
    bottom->addWidget(settings);
    column->addLayout(bottom);
}

void CRadioView::showAt(JulianDate now) {
    ProgramState& state = window_.state();
    if (state.isShutDown()) return;
    RadioInputs in;
    in.now = now;
    in.realTime = state.clock.isRealtime();
    in.rate = state.clock.rate;
    const SatDB& db = state.satDb();
    SatRecord record;
    // A satellite that is no longer in the database leaves noradId at 0, which the logic treats as
    // having no current satellite.
    if (const int32_t id = window_.currentSatellite(); id != 0 && db.getById(record, db.findById(id))) {
        in.noradId = id;
        // Record names are in the local 8-bit encoding, while the logic's texts are UTF-8.
        in.satelliteName = QString::fromLocal8Bit(record.name).toStdString();
        in.elements = record.elements;
    }
    in.place = state.observer.location.place;
    in.zoneHours = window_.viewOptions().timeDisplay == TimeDisplay::Local ? systemZoneHours(now) : 0.0;
    logic_->tick(in);
    showControls();
}

void CRadioView::fillChoices() {
    std::vector<std::string> texts;
    for (const Transmitter& t : logic_->choices()) texts.push_back(transmitterChoiceText(t));
    if (texts.empty()) texts.push_back("none");
    // Called on each tick, so the entries are rebuilt only when their texts differ; otherwise a
    // list the user has open would be emptied under the pointer.
    if (texts != shownChoices_) {
        const QSignalBlocker quiet(transmitter_);
        transmitter_->clear();
        for (const std::string& text : texts) transmitter_->addItem(q(text));
        shownChoices_ = texts;
    }
    transmitter_->setEnabled(!logic_->choices().empty());
    const QSignalBlocker quiet(transmitter_);
    // With no transmitter the index is -1, and the box then shows "none" at 0.
    transmitter_->setCurrentIndex(std::max(0, logic_->chosenIndex()));
}

void CRadioView::showControls() {
    fillChoices();
    const std::optional<double> position = logic_->passbandPosition();
    passband_->setVisible(position.has_value());
    // While the user holds the slider its position is left alone, so that a tick does not pull it
    // away.
    if (position && !passband_->isSliderDown()) {
        // Unblocked, setting the rounded value would retune the radio: a position of 0.2504
        // becomes step 250, and the handler would write 0.25 back, 40 Hz lower in a passband 100
        // kHz wide.
        const QSignalBlocker quiet(passband_);
        passband_->setValue(static_cast<int>(std::lround(*position * kSliderSteps)));
    }
    // The buttons follow the logic and not the click, so one that was pressed pops out again when
    // no session could be made.
    for (const auto& [device, button] : {std::pair{Device::Radio, rigEngage_}, std::pair{Device::Rotator, rotEngage_}}) {
        const QSignalBlocker quiet(button);
        button->setChecked(logic_->engaged(device));
        button->setText(logic_->engaged(device) ? "Disengage" : "Engage");
    }
    follow_->setVisible(!logic_->programTimeIsReal());
    {
        const QSignalBlocker quiet(follow_);
        // The logic ends the confirmation by itself when real time returns, so the box has to be
        // set from it.
        follow_->setChecked(logic_->followProgramTime());
    }
    panel_->setScene(logic_->scene());
}

void CRadioView::typeAddress(Device device) {
    QLineEdit* edit = device == Device::Radio ? rigAddress_ : rotAddress_;
    const std::string typed = edit->text().trimmed().toStdString();
    const std::string& kept = device == Device::Radio ? logic_->settings().rigAddress : logic_->settings().rotAddress;
    if (typed == kept) return;
    if (const auto message = logic_->setAddress(device, typed)) {
        // Put back before the message opens: losing the focus makes the field report
        // editingFinished again, and that second call then finds the text equal to the kept
        // address and returns. A refused address leaves the settings alone, so kept still holds
        // the old one.
        edit->setText(q(kept));
        showMessage({"Error", *message, MessageIcon::Error});
        return;
    }
    keepSettings();
    showControls();
}

// Taking over a typed address refreshes the controls, which sets the button back to the state
// before the click; the parameter still carries what the user asked for. If the typed address is
// refused, the kept one is used.
void CRadioView::engage(Device device, bool on) {
    typeAddress(device);  // an address typed but not yet confirmed
    logic_->engage(device, on);
    showControls();
}

void CRadioView::keepSettings() {
    window_.settings().setStation(logic_->settings());
    window_.settings().setChosenTransmitters(logic_->choiceBySatellite());
}

void CRadioView::listChanged() {
    logic_->transmittersChanged();
    showControls();
}

void CRadioView::editTransmitters() {
    const int32_t id = window_.currentSatellite();
    SatRecord record;
    const SatDB& db = window_.state().satDb();
    if (id == 0 || !db.getById(record, db.findById(id))) {
        showMessage({"Edit Transmitters", "Choose a current satellite first.", MessageIcon::Information});
        return;
    }
    CTransmittersDlg dialog(this, logic_->transmitters(), id, QString::fromLocal8Bit(record.name).toStdString());
    runModal(dialog);
    // The dialog works on the logic's own list, so what counts is whether it changed something and
    // not how it was closed.
    if (dialog.changed()) listChanged();
}

void CRadioView::importTransmitters() {
    if (importTransmittersWithMessages(this, logic_->transmitters())) listChanged();
}

void CRadioView::updateTransmitters() {
    if (updateTransmittersWithMessages(this, logic_->transmitters(), DownloadLimits{})) listChanged();
}

void CRadioView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        showProgramHelpOrTellWhy("radio");
        return;
    }
    // Other keys go on to the base class, which leaves them to the parent widgets.
    QWidget::keyPressEvent(event);
}

void CRadioView::openSettings() {
    CRadioSettingsDlg dialog(this, logic_->settings());
    if (runModal(dialog) != kResultOk) return;
    // If an address changed as well, an engaged device reconnects here.
    logic_->setSettings(dialog.settings());
    keepSettings();
    showControls();
}

}  // namespace orbilo
