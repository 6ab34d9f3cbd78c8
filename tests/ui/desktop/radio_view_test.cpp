// The Radio and Rotator view in the desktop window: its File commands, the
// transmitter choice kept in the settings file, a typed address that is
// none refused, and Engage against the dummy daemons showing what was sent.
// With ORBILO_PICTURE_DIR set, the engaged view's picture is saved there
// (desktop-radio.png).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/message_box.h"
#include "store/element_update.h"
#include "support/fake_system_services.h"
#include "support/hamlib_daemon.h"
#include "support/omm_fixtures.h"
#include "ui/desktop/desktop_views.h"
#include "ui/desktop/radio_view.h"
#include "ui/support/shell_qt_app.h"

namespace orbilo {
namespace {

// The adjacent literals join into one JSON array, with frequencies in Hz. The inactive SSTV entry
// stands first, so the view has to reorder the list to show active ones at the top.
constexpr const char* kIssTransmitters =
    R"([{"uuid":"iss-sstv","norad_cat_id":25544,"description":"SSTV","downlink_low":145800000,"mode":"FM",)"
    R"("alive":false,"status":"inactive"},)"
    R"({"uuid":"iss-fm","norad_cat_id":25544,"description":"FM voice repeater","type":"Transceiver",)"
    R"("downlink_low":437800000,"uplink_low":145990000,"mode":"FM","alive":true,"status":"active","ctcss_hz":67.0},)"
    R"({"uuid":"iss-aprs","norad_cat_id":25544,"description":"APRS digipeater","type":"Transceiver",)"
    R"("downlink_low":145825000,"uplink_low":145825000,"mode":"AFSK","alive":true,"status":"active"}])";

// The order of SetUp matters: clock, transmitter file and message handler are ready before the
// state loads, and the satellite is in the database before the window and its views are built.
class RadioViewTest : public ::testing::Test, public test::UsesQtApp {
protected:
    void SetUp() override {
        system.setLocal(2026, 11, 10, 21, 34, 0);  // the ISS is up over Greenwich
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything below can read it.
        std::ofstream(system.folder() / "obTransmitters.json") << kIssTransmitters;
        // Messages are recorded and given their default answer, so no dialog waits for a user.
        setMessageBoxHandler([this](const MessageRequest& r) {
            messages.push_back(r);
            return r.defaultAnswer;
        });
        state.load();
        SatRecord iss = readSourceElements("", test::issForms().threeLine()).records.at(0);
        iss.selected = 1;
        bool isNew = false;
        // The record goes straight into the database, so satellitesChanged is emitted by hand once
        // the views exist to hear it.
        ASSERT_TRUE(state.satDb().addOrReplace(iss, isNew, false));
        window = std::make_unique<CDesktopWindow>(state, settings);
        addDesktopViews(*window);
        emit state.satellitesChanged();
        view = window->findChild<CRadioView*>();
        ASSERT_NE(view, nullptr);
        window->tick();
    }
    // The window goes first, while the state and settings it refers to still live. The handler
    // captures this fixture and must be cleared before the fixture ends; deletions that Qt has put
    // off are then run so that none reach the next test.
    void TearDown() override {
        window.reset();
        setMessageBoxHandler({});
        test::runDeferredDeletes();
    }

    // Looks a control up by its Qt object name. ASSERT works only in functions returning void, so
    // a missing control is reported with EXPECT and its name.
    template <typename T>
    T* control(const char* name) const {
        T* found = view->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Members are built in this order and destroyed in reverse: settings needs the folder of
    // system, and window needs state and settings. view belongs to the window and is not deleted
    // here.
    test::FakeSystemServices system;
    ProgramState state;
    DesktopSettings settings{system.folder().string()};
    std::unique_ptr<CDesktopWindow> window;
    CRadioView* view = nullptr;
    std::vector<MessageRequest> messages;
};

TEST_F(RadioViewTest, TheTransmitterCommandsAreInTheFileMenuBeforeExit) {
    QStringList texts;
    // The ampersands mark keyboard shortcuts and are taken out, so the test holds the wording and
    // order but not the shortcut letters.
    for (QAction* a : window->menuBar()->actions().first()->menu()->actions())
        if (!a->isSeparator()) texts << a->text().remove('&');
    EXPECT_EQ(texts, (QStringList{"Import Elements...", "Update Elements...", "Import Transmitters...",
                                  "Update Transmitters...", "Edit Transmitters...", "Exit"}));
}

TEST_F(RadioViewTest, TheChoiceListsActiveTransmittersFirstAndIsKeptInTheSettings) {
    auto* choice = control<QComboBox>("transmitter");
    ASSERT_EQ(choice->count(), 3);
    EXPECT_TRUE(choice->itemText(0).startsWith("FM voice repeater"));
    EXPECT_TRUE(choice->itemText(1).startsWith("APRS digipeater"));
    EXPECT_TRUE(choice->itemText(2).endsWith("(inactive)"));
    choice->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated, which Qt keeps for a user's pick, so the test
    // emits it.
    emit choice->activated(1);
    EXPECT_EQ(settings.chosenTransmitters(), (std::map<int32_t, std::string>{{25544, "iss-aprs"}}));
    EXPECT_EQ(view->logic().tuning().downlinkHz, 145.825e6);
}

TEST_F(RadioViewTest, AnAddressThatIsNoneIsRefusedAndTheOldOneShownAgain) {
    auto* address = control<QLineEdit>("rigAddress");
    address->setText("two words:4532");
    // setText() does not end an edit either; Return or leaving the field would, and this signal
    // stands for both.
    emit address->editingFinished();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(address->text(), "localhost:4532");
    address->setText("shack:4600");
    emit address->editingFinished();
    EXPECT_EQ(settings.station().rigAddress, "shack:4600");
}

TEST_F(RadioViewTest, EngagedDevicesShowWhatWasSentAndTheirState) {
    // Both programs are needed, and GTEST_SKIP leaves the test at the first one absent.
    for (const char* program : {"rigctld", "rotctld"})
        if (!test::HamlibDaemon::installed(program)) GTEST_SKIP() << program << " is not installed";
    test::HamlibDaemon rig("rigctld"), rot("rotctld");
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(rot.start());
    // The addresses are entered before Engage is clicked, so that the links go to these two
    // daemons and not to the default ports.
    for (const auto& [name, daemon] : {std::pair{"rigAddress", &rig}, std::pair{"rotAddress", &rot}}) {
        auto* address = control<QLineEdit>(name);
        address->setText(QString::fromStdString(daemon->address()));
        emit address->editingFinished();
    }
    control<QPushButton>("rigEngage")->click();
    control<QPushButton>("rotEngage")->click();
    EXPECT_EQ(control<QPushButton>("rigEngage")->text(), "Disengage");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ticks are made by hand, with pauses for the daemons to answer. Sent, commanded and read-back
    // position can arrive on different ticks, so all three are awaited; at the deadline the loop
    // just ends and the checks below decide.
    while (std::chrono::steady_clock::now() < end &&
           !(view->logic().radio().sentAt && view->logic().rotator().commanded && view->logic().rotator().position)) {
        window->tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Steps still under way finish first, then one more tick lets the view take in their results
    // before the scene is read.
    view->logic().waitForSteps();
    window->tick();
    const RadioPanelScene scene = view->logic().scene();
    EXPECT_EQ(scene.radio.text, "connected to " + rig.address());
    EXPECT_EQ(scene.rotator.text, "connected to " + rot.address());
    ASSERT_FALSE(scene.radioCommands.empty());
    const double sent = view->logic().radio().sentDownlinkHz.value_or(0);
    // The text after the number makes the match cover the whole frequency, not just its first
    // digits.
    EXPECT_NE(scene.radioCommands.back().find("F " + std::to_string(static_cast<long>(sent)) + ", I "), std::string::npos)
        << scene.radioCommands.back();
    // Asking the daemon directly shows that the frequency reached the radio, independently of what
    // the view says.
    EXPECT_EQ(test::answerValue(rig.ask("f"), "Frequency"), std::to_string(static_cast<long>(sent)));
    EXPECT_EQ(scene.rotatorStep, "following the satellite");
    EXPECT_TRUE(scene.dial.antenna && scene.dial.target && scene.dial.satellite);

    if (const char* dir = std::getenv("ORBILO_PICTURE_DIR")) {
        // The view on its own, floated out of the window at a size that shows it whole.
        auto* dock = window->findChild<QDockWidget*>("radioView");
        // A floating dock takes the size given here instead of the one the window's layout allows.
        dock->setFloating(true);
        dock->resize(800, 410);
        dock->show();
        for (int i = 0; i < 3; ++i) {  // the layout settles at the new size
            window->tick();
            QCoreApplication::processEvents();
        }
        // save() returns false when the folder does not exist, which fails the test.
        EXPECT_TRUE(dock->grab().save(QString(dir) + "/desktop-radio.png"));
    }
    // The same button disengages, and the scene must say so at once, without another tick.
    control<QPushButton>("rigEngage")->click();
    EXPECT_EQ(control<QPushButton>("rigEngage")->text(), "Engage");
    EXPECT_EQ(view->logic().scene().radio.text, "not engaged");
}

}  // namespace
}  // namespace orbilo
