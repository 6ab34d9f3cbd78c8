// The transmitter dialogs' logic: a transmitter shown in the fields and read
// back, the fields' errors, new uuids, and the order and texts of the choice.
#include "ui/dialogs/transmitter_form.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "support/transmitter_fixtures.h"

namespace orbilo {
namespace {

// Fills both edges of both bands and the invert flag, but sets no tone. Together with the FM
// repeater, which has a single downlink frequency and a tone, this covers both shapes of a
// transmitter.
Transmitter linear() {
    Transmitter t;
    t.uuid = "ao7-b";
    t.noradId = 7530;
    t.description = "Mode B linear transponder";
    t.type = "Transponder";
    t.uplinkLowHz = 432.125e6;
    t.uplinkHighHz = 432.175e6;
    t.downlinkLowHz = 145.975e6;
    // Gives 146.025 MHz, so the downlink band is 50 kHz wide like the uplink band from 432.125 to
    // 432.175 MHz.
    t.downlinkHighHz = 145.925e6 + 0.1e6;
    t.mode = "USB";
    t.invert = true;
    return t;
}

TEST(TransmitterForm, ShowsATransmitterAndReadsItBackUnchanged) {
    const Transmitter fm = test::issFmRepeater();
    for (const Transmitter& t : {fm, linear()}) {
        SCOPED_TRACE(t.uuid);
        const TransmitterForm form = transmitterForm(t);
        // Starts blank apart from the uuid and the catalogue number, which are set here by hand.
        // Any other field lost on the way through the form would make the comparison with `t`
        // fail.
        Transmitter back;
        back.uuid = t.uuid;
        back.noradId = t.noradId;
        // No value means success; otherwise the result is the message for the user.
        EXPECT_EQ(readTransmitterForm(form, back), std::nullopt);
        EXPECT_EQ(back, t);
    }
    const TransmitterForm form = transmitterForm(fm);
    EXPECT_EQ(form.downlinkLow, "437.800");
    // A missing upper edge is shown as an empty field and not as a zero, which would be refused
    // when read back.
    EXPECT_EQ(form.downlinkHigh, "");
    EXPECT_EQ(form.ctcss, "67.0");
}

TEST(TransmitterForm, FrequenciesAreTypedInMegahertzWithEitherSeparatorToTheHertz) {
    TransmitterForm form = transmitterForm(linear());
    // The blanks around the number must be ignored. 145.9512345 MHz is 145951234.5 Hz, half a
    // hertz beyond a whole one, and is rounded up to 145951235.
    form.downlinkLow = " 145,9512345 ";
    form.ctcss = "88,5";
    Transmitter t = linear();
    ASSERT_EQ(readTransmitterForm(form, t), std::nullopt);
    EXPECT_EQ(t.downlinkLowHz, 145951234.0 + 1.0);  // rounded to whole hertz: 145 951 234.5
    EXPECT_EQ(t.ctcssHz, 88.5);
    // Digits down to the hertz are shown when they are needed, but at least three decimals remain:
    // 437.8 becomes 437.800.
    EXPECT_EQ(megahertzText(145951235.0), "145.951235");
    EXPECT_EQ(megahertzText(437.8e6), "437.800");
}

TEST(TransmitterForm, FieldsThatCannotBeUsedAreNamedAndLeaveTheTransmitterAlone) {
    // Each case spoils a form that is otherwise valid, so the message belongs to that one change.
    // The changes are lambdas without captures, which convert to plain function pointers.
    struct Case {
        const char* what;
        void (*change)(TransmitterForm&);
        const char* message;
    };
    // The cases count on the values of linear(). Clearing the lower downlink edge leaves the upper
    // one alone, and 432.000 lies below the lower uplink edge of 432.125. A change to those values
    // can turn a case into another error or into none.
    const Case cases[] = {
        {"no description", [](TransmitterForm& f) { f.description = "  "; }, "Please enter a description."},
        {"no frequency", [](TransmitterForm& f) { f.downlinkLow = f.downlinkHigh = f.uplinkLow = f.uplinkHigh = ""; },
         "Please enter a downlink or an uplink frequency."},
        {"a word", [](TransmitterForm& f) { f.uplinkLow = "VHF"; }, "The uplink frequency is not a frequency in MHz."},
        {"zero", [](TransmitterForm& f) { f.downlinkLow = "0"; }, "The downlink frequency is not a frequency in MHz."},
        {"upper edge alone", [](TransmitterForm& f) { f.downlinkLow = ""; },
         "The downlink's upper edge needs its lower edge."},
        {"edges reversed", [](TransmitterForm& f) { f.uplinkHigh = "432.000"; },
         "The uplink's upper edge lies below its lower edge."},
        {"tone too low", [](TransmitterForm& f) { f.ctcss = "50"; },
         "The CTCSS tone must lie from 60 to 260 Hz (67.0 for the ISS)."},
        {"tone a word", [](TransmitterForm& f) { f.ctcss = "none"; },
         "The CTCSS tone must lie from 60 to 260 Hz (67.0 for the ISS)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransmitterForm form = transmitterForm(linear());
        c.change(form);
        Transmitter t = linear();
        EXPECT_EQ(readTransmitterForm(form, t), c.message);
        // Compares the whole transmitter, so a reader that stored some fields before it met the
        // bad one would fail here.
        EXPECT_EQ(t, linear());
    }
}

TEST(TransmitterForm, NewUuidsAreRandomVersionFourUuids) {
    // The third group starts with the version, 4. The fourth starts with 8, 9, a or b, the digits
    // whose top two bits are 10. regex_match needs the whole string to fit, so extra characters
    // fail too.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string uuid = newTransmitterUuid();
        EXPECT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
    }
    // The set drops duplicates, so a size of 50 means that no uuid came twice.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(TransmitterChoice, ActiveOnesComeFirstInTheListsOrder) {
    auto make = [](const char* uuid, bool alive, const char* status) {
        Transmitter t = linear();
        t.uuid = uuid;
        t.alive = alive;
        t.status = status;
        return t;
    };
    // Only "a" and "b" are both alive and of status "active". "dead" fails the first condition and
    // "off" the second, and both go to the end. Within each group the input order stays, so the
    // sort must be stable.
    const auto ordered = transmittersForChoice(
        {make("dead", false, "active"), make("a", true, "active"), make("off", true, "inactive"), make("b", true, "active")});
    std::vector<std::string> uuids;
    for (const Transmitter& t : ordered) uuids.push_back(t.uuid);
    EXPECT_EQ(uuids, (std::vector<std::string>{"a", "b", "dead", "off"}));
    // A band is written as its lower and upper edge, the downlink comes before the uplink, and the
    // unit stands once at the end.
    EXPECT_EQ(transmitterChoiceText(ordered[0]),
              "Mode B linear transponder \u00b7 USB \u00b7 down 145.975\u2013146.025 \u00b7 up 432.125\u2013432.175 MHz");
    // The last one is "off", which is alive but has the status "inactive". Only the presence of
    // the note is checked, not its place in the text.
    EXPECT_NE(transmitterChoiceText(ordered[3]).find("(inactive)"), std::string::npos);
}

}  // namespace
}  // namespace orbilo
