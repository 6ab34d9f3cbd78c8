// The radio and rotator settings in the desktop settings file: kept through
// a save and a new start, with a value that cannot be used read as its default.
#include <gtest/gtest.h>

#include <fstream>

#include "support/fake_system_services.h"
#include "ui/desktop/desktop_settings.h"

namespace orbilo {
namespace {

TEST(DesktopSettingsRadio, StationSettingsAndTransmitterChoicesSurviveARestart) {
    test::FakeSystemServices system;
    StationSettings s;
    s.rigAddress = "[::1]:4532";
    s.rotAddress = "mast.local:4599";
    s.intervalSeconds = 0.5;
    s.frequencyToleranceHz = 5;
    s.frequencyRanges = {{144e6, 146e6}, {430e6, 440e6}};
    s.rotatorToleranceDeg = 2;
    s.minElevationDeg = 7.5;
    s.leadMinutes = 4;
    s.park = RotatorPosition{-90, 0};
    s.limits = RotatorLimits{-180, 540, 0, 180};
    const std::map<int32_t, std::string> choices{{25544, "iss-fm"}, {27607, "so50-fm"}};
    {
        // This object is gone before the next one is built on the same folder, so whatever the
        // second one knows must have come through the saved file.
        DesktopSettings settings(system.folder().string());
        EXPECT_EQ(settings.station(), StationSettings{});  // the defaults at first
        settings.setStation(s);
        settings.setChosenTransmitters(choices);
        settings.save();
    }
    DesktopSettings again(system.folder().string());
    EXPECT_EQ(again.station(), s);
    EXPECT_EQ(again.chosenTransmitters(), choices);

    // Back to the rotator's own park and limits.
    StationSettings plain = s;
    plain.park.reset();
    plain.limits.reset();
    again.setStation(plain);
    // The new map has one entry where the old one had two, so the check below also shows that the
    // choice for 27607 is dropped and not merged.
    again.setChosenTransmitters({{25544, "iss-aprs"}});
    EXPECT_EQ(again.station(), plain);
    EXPECT_EQ(again.chosenTransmitters(), (std::map<int32_t, std::string>{{25544, "iss-aprs"}}));
}

TEST(DesktopSettingsRadio, AValueThatCannotBeUsedKeepsItsDefault) {
    test::FakeSystemServices system;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the settings are read.
    std::ofstream(system.folder() / "obDesktop.ini") << "[radio]\n"
                                                        "rigAddress=no such address:\n"
                                                        "interval=0\n"
                                                        "frequencyTolerance=lots\n"
                                                        "minElevation=12\n"
                                                        "minAzimuth=0\nmaxAzimuth=90\nminElevationLimit=0\nmaxElevationLimit=90\n"
                                                        "parkAzimuth=800\nparkElevation=0\n"
                                                        "[transmitters]\n25544=iss-fm\nnot-a-number=x\n";
    const DesktopSettings settings(system.folder().string());
    StationSettings expected;
    // Of the station values written above, the minimum elevation of 12 is the one expected to be
    // taken. Comparing whole structs shows that the address, interval, tolerance, limits and park
    // position are as in a default StationSettings, and that one bad line does not stop the
    // reading of later ones.
    expected.minElevationDeg = 12;
    EXPECT_EQ(settings.station(), expected);
    // The line whose key is not a number is skipped, while the good one beside it is kept.
    EXPECT_EQ(settings.chosenTransmitters(), (std::map<int32_t, std::string>{{25544, "iss-fm"}}));
}

}  // namespace
}  // namespace orbilo
