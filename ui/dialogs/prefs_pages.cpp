/*
 * Builds the Qt controls of the five preferences tabs and moves values between them and a
 * PrefsFields. Each constructor places its controls at fixed dialog units, fill() puts the fields
 * into them, and take() copies the current state back without checking it, which is left to
 * storePrefsFields(). The pages keep no copy of the values, so an edit lives only in the widgets
 * until take(). Each page touches only its own members, so the pages can be taken into one
 * PrefsFields in any order.
 */
#include "ui/dialogs/prefs_pages.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {

// Adds the entries in array order, so the drop-down's current index is the index into the array:
// "Zulu Time (GMT)" is 2. Reordering an array would change the meaning of values already stored.
template <size_t N>
QComboBox* addList(QWidget* page, int id, const QRect& rect, const std::array<const char*, N>& entries) {
    QComboBox* list = addDropDown(page, id, rect);
    for (const char* entry : entries) list->addItem(entry);
    return list;
}

// Replaces the whole text, as a user selecting all of it and typing would.
void setEditText(QLineEdit* edit, const std::string& text) {
    // The selection makes insert() replace the text instead of adding to it: filling "10" over "5"
    // without it would give "510". insert() also obeys the edit's validator, so a number edit
    // refuses a text with anything but digits.
    edit->selectAll();
    edit->insert(QString::fromStdString(text));
}

std::string editText(const QLineEdit* edit) { return edit->text().toStdString(); }

// A number edit takes digits only, as typed; an empty one still fails its check.
QLineEdit* addNumberEdit(QWidget* page, int id, const QRect& rect) {
    QLineEdit* edit = addEdit(page, id, rect);
    // The validator matches the pattern against the whole text, so it needs no anchors, and the
    // star lets the user clear the field before typing a new number. The edit is the validator's
    // parent and deletes it, since setValidator() takes no ownership.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}

// Label column and control column of the pages with one row per field.
constexpr int kLabelX = 4;
// Labels span 4 to 66, which leaves a gap of 2 before the field column at 68.
constexpr int kLabelWidth = 62;
constexpr int kFieldX = 68;

// y is the top of the row's control; the label sits 2 units lower to line up with the text inside
// it.
QLabel* addRowLabel(QWidget* page, const char* text, int y) {
    return addLabel(page, text, dluRect(kLabelX, y + 2, kLabelWidth, 10));
}

}  // namespace

CPrefsPage::CPrefsPage(QWidget* parent, int dialogId) : QWidget(parent), dialogId_(dialogId) {
    setControlId(this, dialogId);
}

// Keys that the focused control leaves unhandled come up to the page. Accepting Enter and Escape
// here ends their way; passed on, they would reach the dialog, where Qt presses the default button
// or rejects. Key_Enter is the one on the keypad.
void CPrefsPage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: event->accept(); return;
        default: QWidget::keyPressEvent(event);
    }
}

// ---- App

CPrefsAppPage::CPrefsAppPage(QWidget* parent) : CPrefsPage(parent, kDialogId) {
    // Rows are 18 units apart, at 6, 24, 42 and 60.
    addRowLabel(this, "North:", 6);
    north_ = addList(this, kIdNorth, dluRect(kFieldX, 6, 74, 13), kNorthEntries);
    addRowLabel(this, "Displayed Sats:", 24);
    trackedSats_ = addNumberEdit(this, kIdTrackedSats, dluRect(kFieldX, 24, 24, 13));
    addRowLabel(this, "Calc Interval:", 42);
    calcInterval_ = addNumberEdit(this, kIdCalcInterval, dluRect(kFieldX, 42, 24, 13));
    addLabel(this, "secs", dluRect(kFieldX + 28, 44, 24, 10));
    addRowLabel(this, "(X) Button:", 60);
    xButton_ = addList(this, kIdXButton, dluRect(kFieldX, 60, 74, 13), kXButtonEntries);
}

// The indexes must lie within the entry arrays: for any other value Qt selects no entry, and
// take() would then hand back -1.
void CPrefsAppPage::fill(const PrefsFields& f) {
    north_->setCurrentIndex(f.northRef);
    setEditText(trackedSats_, f.trackedSats);
    setEditText(calcInterval_, f.calcInterval);
    xButton_->setCurrentIndex(f.xButton);
}

void CPrefsAppPage::take(PrefsFields& f) const {
    f.northRef = north_->currentIndex();
    f.trackedSats = editText(trackedSats_);
    f.calcInterval = editText(calcInterval_);
    f.xButton = xButton_->currentIndex();
}

// ---- Clock

CPrefsClockPage::CPrefsClockPage(QWidget* parent) : CPrefsPage(parent, kDialogId) {
    // A zone block is 39 units high, its offset edit ending at y + 39, so the second block at 44
    // starts 3 units below the first, which ends at 41.
    sys_ = addZone("System Clock Time Zone:", 2, kIdSysMode, kIdSysOffsetLabel, kIdSysOffset);
    disp_ = addZone("Displayed Time Zone:", 44, kIdDispMode, kIdDispOffsetLabel, kIdDispOffset);
}

CPrefsClockPage::ZoneControls CPrefsClockPage::addZone(const char* caption, int y, int modeId, int labelId,
                                                        int offsetId) {
    // Three rows: the caption, the drop-down and the manual offset.
    addLabel(this, caption, dluRect(kLabelX, y, 140, 10));
    ZoneControls zone;
    zone.mode = addList(this, modeId, dluRect(kLabelX, y + 10, 100, 13), kTzModeEntries);
    zone.offsetLabel = addLabel(this, "GMT Offset:", dluRect(kLabelX + 8, y + 28, 44, 10), labelId);
    zone.offset = addEdit(this, offsetId, dluRect(kLabelX + 54, y + 26, 32, 13));
    // The lambda copies the three pointers, because the local zone is gone once addZone() returns.
    // For the same reason the connection comes after all of them are set.
    connect(zone.mode, &QComboBox::currentIndexChanged, this, [zone] { showOffsetFor(zone); });
    // The entries were added before the connection existed, so no signal has set the visibility
    // yet. The first entry is current at this point, which hides the offset.
    showOffsetFor(zone);
    return zone;
}

void CPrefsClockPage::showOffsetFor(const ZoneControls& zone) {
    const bool manual = showsManualOffset(zone.mode->currentIndex());
    zone.offsetLabel->setVisible(manual);
    zone.offset->setVisible(manual);
}

void CPrefsClockPage::fill(const PrefsFields& f) {
    sys_.mode->setCurrentIndex(f.sysTzMode);
    setEditText(sys_.offset, f.sysTzOffset);
    disp_.mode->setCurrentIndex(f.dispTzMode);
    setEditText(disp_.offset, f.dispTzOffset);
    // setCurrentIndex() signals only when the index changes, so the visibility is set directly to
    // fit the mode in either case.
    showOffsetFor(sys_);
    showOffsetFor(disp_);
}

// The offsets are read even while hidden, so a typed offset is kept when another mode is chosen.
void CPrefsClockPage::take(PrefsFields& f) const {
    f.sysTzMode = sys_.mode->currentIndex();
    f.sysTzOffset = editText(sys_.offset);
    f.dispTzMode = disp_.mode->currentIndex();
    f.dispTzOffset = editText(disp_.offset);
}

// ---- Map and Sky

CPrefsCheckPage::CPrefsCheckPage(QWidget* parent, int dialogId, std::initializer_list<Check> checks)
    : CPrefsPage(parent, dialogId) {
    int y = 6;
    for (const Check& check : checks) {
        // The list of checks lives only as long as the constructor call, so each box is stored
        // together with its member pointer for fill() and take() to use later.
        boxes_.emplace_back(addCheckBox(this, check.id, check.text, dluRect(kLabelX, y, 140, 12)), check.flag);
        y += 16;
    }
}

void CPrefsCheckPage::fill(const PrefsFields& f) {
    // f.*flag is the bool of this very PrefsFields that the box stands for, so one loop serves
    // every page of check boxes.
    for (const auto& [box, flag] : boxes_) box->setChecked(f.*flag);
}

void CPrefsCheckPage::take(PrefsFields& f) const {
    for (const auto& [box, flag] : boxes_) f.*flag = box->isChecked();
}

// Another check box needs only an id, a bool in PrefsFields and an entry here; the base class
// places it 16 units below the last one, fills it and reads it back.
CPrefsMapPage::CPrefsMapPage(QWidget* parent)
    : CPrefsCheckPage(parent, kDialogId,
                      {{kIdOrbitCurrentOnly, "Only plot orbit for current sat", &PrefsFields::mapOrbitCurrentOnly},
                       {kIdFootprint, "Plot visibility footprint", &PrefsFields::mapFootprint}}) {}

CPrefsSkyPage::CPrefsSkyPage(QWidget* parent)
    : CPrefsCheckPage(parent, kDialogId,
                      {{kIdInvertEW, "Invert plot E/W", &PrefsFields::skyInvertEW},
                       {kIdTrackCurrentOnly, "Only plot track for current sat", &PrefsFields::skyTrackCurrentOnly}}) {}

// ---- Pass

CPrefsPassPage::CPrefsPassPage(QWidget* parent) : CPrefsPage(parent, kDialogId) {
    addRowLabel(this, "Search for:", 6);
    search_ = addList(this, kIdSearch, dluRect(kFieldX, 6, 74, 13), kPassSearchEntries);
    addRowLabel(this, "Min Culmination:", 24);
    // Unlike the number edits of the "App" page, this one has no validator and takes any text.
    minCulmination_ = addEdit(this, kIdMinCulmination, dluRect(kFieldX, 24, 24, 13));
    addLabel(this, "Deg", dluRect(kFieldX + 28, 26, 24, 10));
    // The longest twilight needs more than the field column: its drop-down
    // goes under its label, as the time zones' do.
    addRowLabel(this, "Twilight:", 40);
    twilight_ = addList(this, kIdTwilight, dluRect(kLabelX, 54, 100, 13), kTwilightEntries);
    alwaysClear_ = addCheckBox(this, kIdAlwaysClear, "Always clear pass list", dluRect(kLabelX, 72, 140, 12));
}

void CPrefsPassPage::fill(const PrefsFields& f) {
    search_->setCurrentIndex(f.passSearch);
    setEditText(minCulmination_, f.minCulmination);
    // The index passes through unconverted here and in take(): "Nautical (12 deg)" is 1 in the
    // fields and 2 in the stored preferences.
    twilight_->setCurrentIndex(f.twilight);
    alwaysClear_->setChecked(f.alwaysClearPasses);
}

void CPrefsPassPage::take(PrefsFields& f) const {
    f.passSearch = search_->currentIndex();
    f.minCulmination = editText(minCulmination_);
    f.twilight = twilight_->currentIndex();
    f.alwaysClearPasses = alwaysClear_->isChecked();
}

}  // namespace orbilo
