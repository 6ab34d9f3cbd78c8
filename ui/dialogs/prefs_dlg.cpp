/*
 * Carries the preferences between the program's record and five tab pages by way of a PrefsFields
 * value. On opening, each page is filled from one such value; on "Done", each page writes its part
 * into a fresh one, which storePrefsFields checks and stores. Listeners hear of the change only
 * when every field was accepted.
 */
#include "ui/dialogs/prefs_dlg.h"


#include "engine/message_box.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/prefs_pages.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/state/program_state.h"
#include "ui/platform/page_tab_ctrl.h"

namespace orbilo {

namespace {
// Indexed like pages_, so a title and its page must keep the same position.
constexpr std::array<const char*, 5> kTabTitles = {"App", "Clock", "Map", "Sky", "Pass"};
}  // namespace

CPrefsDlg::CPrefsDlg(QWidget* parent, ProgramState& state, int firstTab)
    : ModalDialog(parent, kDialogId, "Preferences", QSize(160, 128)), state_(state), firstTab_(firstTab) {
    tabs_ = new CPageTabCtrl(this, kIdTabs, dluRect(2, 2, 156, 104));
    // Created in the order App, Map, Sky, Pass, Clock; kept in tab order.
    pages_[0] = std::make_unique<CPrefsAppPage>(this);
    // The unique_ptr members are destroyed before the base class deletes its remaining children,
    // and a deleted widget leaves its parent's list, so no page is deleted twice.
    pages_[2] = std::make_unique<CPrefsMapPage>(this);
    pages_[3] = std::make_unique<CPrefsSkyPage>(this);
    pages_[4] = std::make_unique<CPrefsPassPage>(this);
    pages_[1] = std::make_unique<CPrefsClockPage>(this);

    PushButton* doneButton = addPushButton(this, kIdDone, "Done", dluRect(57, 110, 46, 14));
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, &CPrefsDlg::applyDone);
}

// The pages go before the tab control that shows them.
CPrefsDlg::~CPrefsDlg() = default;

void CPrefsDlg::onInitDialog() {
    const PrefsFields fields = prefsFieldsFrom(state_.prefs);
    for (const auto& page : pages_) page->fill(fields);
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) tabs_->addPage(kTabTitles[i], i, pages_[i].get());
    tabs_->selectPage(firstTab_);
}

void CPrefsDlg::applyDone() {
    PrefsFields fields;
    for (const auto& page : pages_) page->take(fields);
    if (const auto error = storePrefsFields(fields, state_.prefs)) {
        showMessage({"Error", *error, MessageIcon::Error});
        // The dialog stays open with the entries as typed, and no change is announced.
        return;
    }
    done(kIdDone);
    emit state_.preferencesChanged();
}

void CPrefsDlg::keyPressEvent(QKeyEvent* event) {
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
