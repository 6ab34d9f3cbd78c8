// The sky page's decisions without widgets: redraws and quarter turns, what
// the picture shows of the tracked satellites, and which satellite a tap picks.
#include "ui/pages/sky_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/constants.h"

namespace orbilo {
namespace {

// Passes hand-made satellite slots to the sky page's decision functions, with no window, timer or
// tracking engine involved. TrackedSlots owns the slots and hands them out as pointers with a
// current index; composeSkyScene turns these and a SkySettings into tracks, sprites and labels,
// and pickSkySlot goes the other way, from a pixel to a slot index. Angles are written in degrees
// and multiplied by kDeg, because the slots hold radians. The SkyLogic tests need no slots, but
// their calls depend on order, since a takeDraw that returns true uses up the pending redraw.
constexpr double kDeg = kDegree;

// Slots built by hand: a position, its sunlight and a track of entries.
class TrackedSlots {
public:
    // The returned reference stays good after later calls: each slot is its own heap object, so
    // growth of owned_ moves only the owning pointers.
    TrackSlot& add(const char* name, double elevationDeg, double azimuthDeg, bool sunlit = true) {
        auto slot = std::make_unique<TrackSlot>();
        std::strcpy(slot->sat.name, name);
        slot->valid = 1;
        slot->look.elevation = elevationDeg * kDeg;
        slot->look.azimuth = azimuthDeg * kDeg;
        slot->sunlit = sunlit ? 1 : 0;
        owned_.push_back(std::move(slot));
        // pointers_ mirrors owned_ position for position, so the order of the add calls gives the
        // slot indexes that the tests expect.
        pointers_.push_back(owned_.back().get());
        return *owned_.back();
    }
    static void addEntry(TrackSlot& slot, double elevationDeg, double azimuthDeg, bool sunlit) {
        SkyTrackEntry& e = slot.skyTrack.entries[slot.skyTrack.count++];
        e.look.elevation = elevationDeg * kDeg;
        e.look.azimuth = azimuthDeg * kDeg;
        e.sunlit = sunlit ? 1 : 0;
    }
    // A current of -1 means that no satellite is selected. The result points into slots owned
    // here, so this object has to outlive it.
    SkyTracked tracked(int current) const { return {pointers_, current}; }

private:
    std::vector<std::unique_ptr<TrackSlot>> owned_;
    std::vector<const TrackSlot*> pointers_;
};

TEST(SkyLogic, DrawsOnTheFirstTickThenOnlyAfterAComputationOrATurn) {
    SkyLogic logic;
    EXPECT_TRUE(logic.takeDraw(false));  // the first tick
    EXPECT_FALSE(logic.takeDraw(false));
    EXPECT_TRUE(logic.takeDraw(true));
    EXPECT_FALSE(logic.takeDraw(false));

    // A turn only computes the new rotation, which the caller has to keep, and leaves a redraw
    // pending; the next takeDraw(false) reports it once and clears it.
    double rotation = logic.turnLeft(0.0);
    EXPECT_TRUE(logic.redrawPending());
    EXPECT_TRUE(logic.takeDraw(false));
    rotation = logic.turnRight(rotation);
    EXPECT_TRUE(logic.takeDraw(false));
    EXPECT_FALSE(logic.takeDraw(false));
    EXPECT_EQ(rotation, 0.0);
}

TEST(SkyLogic, QuarterTurnsGoRoundAndBack) {
    SkyLogic logic;
    // Left turns the plot a quarter forward, right a quarter back, wrapped to one turn.
    EXPECT_NEAR(logic.turnLeft(0.0), kHalfPi, 1e-12);
    // Zero less a quarter would be -90 degrees; wrapped into one turn it becomes 270, three
    // quarters.
    EXPECT_NEAR(logic.turnRight(0.0), 3 * kHalfPi, 1e-6);

    // Four left turns show every direction where it was at the start.
    double rotation = 0.0;
    for (int i = 0; i < 4; ++i) rotation = logic.turnLeft(rotation);
    for (double az : {0.0, 0.7, 1.5707963, 4.0}) {
        for (double el : {0.0, 0.4, 1.2}) {
            // Pixels are compared, not angles, so a tiny rounding residue in the rotation after
            // four turns does no harm.
            EXPECT_EQ(skyProject(kSkyPlotInSurface, {rotation, false}, el, az),
                      skyProject(kSkyPlotInSurface, {0.0, false}, el, az))
                << az << " " << el;
        }
    }
}

TEST(SkyLogic, NoTrackedSatelliteLeavesTheGridAlone) {
    TrackedSlots none;
    const SkyScene scene = composeSkyScene(none.tracked(-1), {});
    EXPECT_TRUE(scene.tracks.empty());
    EXPECT_TRUE(scene.sats.empty());
    EXPECT_FALSE(scene.labels);
    EXPECT_FALSE(scene.currentSat);
}

// Slot 0 another satellite, sunlit, above the horizon, slot 1 the current
// one in shadow, slot 2 another one below the horizon.
class SkySceneTest : public testing::Test {
protected:
    void SetUp() override {
        TrackSlot& other = slots.add("OTHER", 20, 90, true);
        TrackedSlots::addEntry(other, 25, 100, false);
        TrackSlot& cur = slots.add("CUR", 40, 180, false);
        // From a start in shadow the light changes at both entries, so a colour taken from the
        // wrong vertex would show up.
        TrackedSlots::addEntry(cur, 50, 200, true);
        TrackedSlots::addEntry(cur, 45, 220, false);
        TrackSlot& low = slots.add("LOW", -5, 270, true);
        // LOW is down now but has an entry at 3 degrees: it gets a track while it has no sprite.
        TrackedSlots::addEntry(low, 3, 275, true);
    }
    TrackedSlots slots;
};

TEST_F(SkySceneTest, TracksOfOthersFirstThenTheCurrentOneInTheirColours) {
    SkySettings settings;
    settings.trackCurrentOnly = false;
    const SkyScene scene = composeSkyScene(slots.tracked(1), settings);
    // The others come in slot order, OTHER then LOW, and the current one is moved to the end
    // although it is slot 1.
    ASSERT_EQ(scene.tracks.size(), 3u);
    const auto colours = [](const std::vector<TrackVertex>& track) {
        std::vector<PaletteColour> c;
        for (const TrackVertex& v : track) c.push_back(v.colour);
        return c;
    };
    // Each track starts at the present position, then its entries.
    EXPECT_EQ(colours(scene.tracks[0]), (std::vector{kOtherSunlitTrack, kOtherShadowTrack}));
    EXPECT_EQ(colours(scene.tracks[1]), (std::vector{kOtherSunlitTrack, kOtherSunlitTrack}));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(colours(scene.tracks[2]), (std::vector{kCurrentShadowTrack, kCurrentSunlitTrack, kCurrentShadowTrack}));
    EXPECT_NEAR(scene.tracks[2][0].direction.elevation, 40 * kDeg, 1e-12);
    EXPECT_NEAR(scene.tracks[2][2].direction.azimuth, 220 * kDeg, 1e-12);

    settings.trackCurrentOnly = true;
    const SkyScene currentOnly = composeSkyScene(slots.tracked(1), settings);
    ASSERT_EQ(currentOnly.tracks.size(), 1u);
    EXPECT_EQ(currentOnly.tracks[0].size(), 3u);
}

TEST_F(SkySceneTest, SpritesOnlyAboveTheHorizonTheCurrentOneWithTheLabels) {
    const SkyScene scene = composeSkyScene(slots.tracked(1), {});
    ASSERT_EQ(scene.sats.size(), 1u);  // LOW is below the horizon
    EXPECT_EQ(scene.sats[0].frame, 2);  // another satellite, sunlit
    EXPECT_NEAR(scene.sats[0].direction.azimuth, 90 * kDeg, 1e-12);
    ASSERT_TRUE(scene.currentSat);
    EXPECT_EQ(scene.currentSat->frame, 1);  // the current one, in shadow
    ASSERT_TRUE(scene.labels);
    EXPECT_EQ(scene.labels->name, "CUR");
    EXPECT_EQ(scene.labels->elevation, "Alt:40\u00B000'");
    EXPECT_EQ(scene.labels->azimuth, "Az:180\u00B000'");
}

TEST_F(SkySceneTest, CurrentSatelliteBelowTheHorizonHasLabelsButNoSprite) {
    const SkyScene scene = composeSkyScene(slots.tracked(2), {});
    EXPECT_FALSE(scene.currentSat);
    ASSERT_TRUE(scene.labels);
    EXPECT_EQ(scene.labels->elevation, "Alt:-5\u00B000'");
    // With LOW current, OTHER at 20 degrees and CUR at 40 are both among the other satellites and
    // both up.
    EXPECT_EQ(scene.sats.size(), 2u);
}

TEST(SkyScene, SlotsWithoutAPositionOrATrackShowNothing) {
    TrackedSlots slots;
    TrackSlot& fresh = slots.add("FRESH", 30, 10);
    // The angles would put FRESH above the horizon, so only the cleared flag keeps it out of the
    // scene.
    fresh.valid = 0;
    slots.add("NOTRACK", 30, 10);
    SkySettings settings;
    settings.trackCurrentOnly = false;
    const SkyScene scene = composeSkyScene(slots.tracked(1), settings);
    // NOTRACK is current and has a position, yet without entries it gets no track, not even one of
    // a single vertex.
    EXPECT_TRUE(scene.tracks.empty());
    EXPECT_TRUE(scene.sats.empty());
    EXPECT_TRUE(scene.currentSat);
}

TEST(SkyScene, MagneticNorthMovesWhatIsPlottedButNotTheAzimuthLabel) {
    TrackedSlots slots;
    TrackSlot& cur = slots.add("CUR", 30, 100);
    TrackedSlots::addEntry(cur, 35, 110, true);
    SkySettings settings;
    settings.north = NorthRef::Magnetic;
    settings.declination = 30 * kDeg;
    const SkyScene scene = composeSkyScene(slots.tracked(0), settings);
    ASSERT_TRUE(scene.currentSat);
    // The declination is subtracted: 100 - 30 = 70 degrees for the satellite and 110 - 30 = 80 for
    // its track entry.
    EXPECT_NEAR(scene.currentSat->direction.azimuth, 70 * kDeg, 1e-9);
    EXPECT_NEAR(scene.tracks[0][1].direction.azimuth, 80 * kDeg, 1e-9);
    EXPECT_EQ(scene.labels->azimuth, "Az:100\u00B000'");

    // A westerly declination wraps into one turn.
    settings.declination = -300 * kDeg;
    // 100 + 300 = 400 degrees, which wraps to 40.
    EXPECT_NEAR(plottedAzimuth(100 * kDeg, settings), 40 * kDeg, 1e-6);
    settings.north = NorthRef::True;
    // The declination is still -300 degrees here; with true north it is ignored and the azimuth
    // comes back unchanged, hence the exact comparison.
    EXPECT_EQ(plottedAzimuth(100 * kDeg, settings), 100 * kDeg);
}

TEST(SkyTap, PicksTheNearestSatelliteWithinReach) {
    TrackedSlots slots;
    slots.add("HIGH", 30, 0);
    slots.add("BELOW", -40, 90);  // counts on the horizon, due east
    slots.add("TWIN A", 20, 300);
    slots.add("TWIN B", 20, 300);
    slots.add("SOUTH A", 60, 180);
    slots.add("SOUTH B", 55, 180);  // about 5 pixels below SOUTH A
    slots.add("FRESH", 0, 0).valid = 0;  // never computed: not on the plot
    const SkyTracked tracked = slots.tracked(0);
    // Uses the default orientation, the same as the default settings passed to pickSkySlot below,
    // so a tap with no offset lands exactly on the slot's place.
    const auto placeOf = [&](int k) {
        const TrackSlot& s = *tracked.trackSlots[k];
        return skyProject(kSkyTapPlot, {}, s.look.elevation, s.look.azimuth);
    };
    // East is on the left of the plot. BELOW is at -40 degrees but lands on the rim, 95 pixels
    // from the centre, as if its elevation were zero.
    EXPECT_EQ(placeOf(1), (PixelPoint{114 - 95, 114}));  // the plot's centre is (114, 114) on the strip

    const struct {
        const char* name;
        int near;    // the slot tapped near
        // The case names count the offset as dx + dy: 8 + 7 = 15 still picks the slot and 8 + 8 =
        // 16 does not, although the straight-line distances are only about 10.6 and 11.3.
        int dx, dy;  // off its place
        int expected;
    } cases[] = {
        {"on a satellite above the horizon", 0, 0, 0, 0},
        {"on the horizon place of one below it", 1, 0, 0, 1},
        {"15 pixels off", 1, 8, 7, 1},
        {"16 pixels off is out of reach", 1, 8, 8, -1},
        {"equally near two: the lower slot", 3, 0, 0, 2},
        {"a later slot nearer than an earlier one", 5, 0, 0, 5},
        {"a slot without a position", 6, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelPoint p = placeOf(c.near);
        // In the SOUTH B case, SOUTH A comes earlier and is also within reach, so taking the first
        // slot in reach would give 4 instead of 5. A miss gives -1.
        EXPECT_EQ(pickSkySlot(tracked, {}, p.x + c.dx, p.y + c.dy), c.expected);
    }
}

TEST(SkyTap, UsesThePlottedPlace) {
    TrackedSlots slots;
    slots.add("SAT", 0, 90);  // true east: (19, 114) with true north
    SkySettings settings;
    settings.orientation.invertEW = true;
    EXPECT_EQ(pickSkySlot(slots.tracked(0), settings, 114 - 95, 114), -1);
    // Swapping east and west mirrors the place about the centre column, from x = 19 to x = 209,
    // and the old place no longer answers.
    EXPECT_EQ(pickSkySlot(slots.tracked(0), settings, 114 + 95, 114), 0);
    settings.orientation.invertEW = false;
    settings.north = NorthRef::Magnetic;
    // 90 - 90 = 0 degrees, so the satellite moves from the left rim to the top, (114, 19).
    settings.declination = 90 * kDeg;  // plotted at north, the top
    EXPECT_EQ(pickSkySlot(slots.tracked(0), settings, 114 - 95, 114), -1);
    EXPECT_EQ(pickSkySlot(slots.tracked(0), settings, 114, 114 - 95), 0);
}

}  // namespace
}  // namespace orbilo
