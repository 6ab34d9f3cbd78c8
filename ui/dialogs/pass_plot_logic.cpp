/*
 * Turns a pass's stored samples into what the plot and the details table show, without any
 * drawing. Both convert azimuths through shownAzimuth, so they agree on the north reference. For
 * the plot, passPlotInputsFrom bundles the data and passPlotScene builds the track, labels and
 * texts, asking passPositionAt for the satellite's place between two samples. For the table,
 * passDetails formats each sample as a row.
 */
#include "ui/dialogs/pass_plot_logic.h"

#include <cstdio>

#include "engine/angles.h"
#include "engine/constants.h"
#include "engine/sun.h"
#include "engine/time_text.h"
#include "store/declination.h"
#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {

SkyDirection shownDirection(const PassSample& s, const NorthReference& north) {
    return {s.elevation, shownAzimuth(s.azimuth, north)};
}

// Both flags count: a sunlit satellite in daylight is not bright.
bool isBright(const PassSample& s) { return s.sunlit == 1 && s.daylight == 0; }

std::string narrowTime(JulianDate t, double zoneHours, int mode) {
    char text[kNarrowWithSecondsLength];
    return std::string(text, formatDateTimeNarrow(text, sizeof text, t, zoneHours, mode));
}

// Half a degree is added before a format that rounds itself: 10.2 degrees shows as 11.
std::string degreesText(double radians) { return fixedText(radians * kRadian + 0.5, 0); }

}  // namespace

double shownAzimuth(double azimuth, const NorthReference& north) {
    return magneticAzimuth(azimuth, north.north, north.declination);
}

PassPosition passPositionAt(const PassRecord& pass, JulianDate t, const NorthReference& north) {
    const PassSample* s = pass.samples;
    PassPosition position;
    // Both ends are exclusive, so at the very time of the first or last sample the result is still
    // outside.
    if (!(s[0].time < t && t < s[kPassSamples - 1].time)) return position;
    // Finds the interval with sample i at or before t and sample i + 1 after it, which needs times
    // in ascending order. The cap at kPassSamples - 2 keeps i + 1 within the array.
    int i = 0;
    while (i < kPassSamples - 2 && !(t < s[i + 1].time)) ++i;
    // With samples 60 seconds apart and t 15 seconds after sample 3, i is 3 and f is 0.25.
    const double f = (t - s[i].time) / (s[i + 1].time - s[i].time);
    // The great circle copes with the step from 360 to 0 degrees: between azimuths 350 and 10 near
    // the horizon it passes through 0, where plain averaging would give 180.
    position.direction = greatCirclePoint(shownDirection(s[i], north), shownDirection(s[i + 1], north), f);
    position.direction.azimuth = wrapAngle(position.direction.azimuth);
    // Sunlight is not interpolated; the nearer sample decides, and exactly halfway the later one
    // does.
    position.lit = (f < 0.5 ? s[i].sunlit : s[i + 1].sunlit) != 0;
    position.inside = true;
    return position;
}

PassPlotInputs passPlotInputsFrom(const PassRecord* pass, const SatRecord* satellite, JulianDate now,
                                  double zoneHours, const Prefs& prefs, double skyRotation, double declination,
                                  const Sprite* sprite) {
    PassPlotInputs in;
    in.pass = pass;
    in.satellite = satellite;
    in.now = now;
    in.zoneHours = zoneHours;
    in.north = northReferenceOf(prefs, declination);
    in.orientation = skyOrientationOf(prefs, skyRotation);
    in.sprite = sprite;
    return in;
}

// Fills the scene in stages: without a pass it holds just the orientation, without a satellite
// also the track and its labels, but no title, angles or position.
PassPlotScene passPlotScene(const PassPlotInputs& in) {
    PassPlotScene scene;
    scene.orientation = in.orientation;
    if (!in.pass) return scene;
    const PassSample* s = in.pass->samples;
    scene.hasPass = true;
    for (int i = 0; i < kPassSamples; ++i) scene.track[i] = {shownDirection(s[i], in.north), isBright(s[i])};

    // Labels at the start, the culmination (when sample 4 is one) and the end.
    for (int i : {0, 4, 8}) {
        // Elevations 40, 42, 41 around sample 4 give it a label; 40, 42, 45 do not. Equal heights
        // count as a culmination.
        if (i == 4 && !(s[4].elevation >= s[3].elevation && s[4].elevation >= s[5].elevation)) continue;
        const std::string narrow = narrowTime(s[i].time, in.zoneHours, kNarrowRoundedMinute);
        // Keeps the last five characters, the clock part without the date; a shorter text would
        // make substr throw.
        scene.labels.push_back({scene.track[i].direction, scene.track[i].lit, narrow.substr(narrow.size() - 5)});
    }

    if (!in.satellite) return scene;
    scene.hasSatellite = true;
    // The date is that of the first sample, so a pass running over midnight carries the day it
    // began.
    scene.title = std::string(in.satellite->name) + " (" + formatDateShort(s[0].time, in.zoneHours) + ")";
    const PassPosition position = passPositionAt(*in.pass, in.now, in.north);
    // Inside the pass but below the horizon is treated like outside it: dashes and no symbol.
    if (position.inside && position.direction.elevation >= 0) {
        scene.elevationText = "El: " + formatAngle(position.direction.elevation);
        scene.azimuthText = "Az: " + formatAngle(position.direction.azimuth);
        scene.position = position.direction;
        scene.spriteFrame = satSymbolCode(position.lit ? 1 : 0, 1);
        scene.sprite = in.sprite;
    } else {
        scene.elevationText = "El: --\u00B0--'";
        scene.azimuthText = "Az:---\u00B0--'";
    }
    return scene;
}

PassDetails passDetails(const PassRecord& pass, const SatRecord* satellite, double zoneHours,
                        const NorthReference& north) {
    PassDetails details;
    if (satellite) {
        char title[64];
        // A long name is cut to fit the buffer, and the text stays terminated.
        std::snprintf(title, sizeof title, "%s (%ld)", satellite->name, static_cast<long>(pass.noradId));
        details.title = title;
    }
    for (int i = 0; i < kPassSamples; ++i) {
        const PassSample& s = pass.samples[i];
        PassDetailRow& row = details.rows[i];
        row.time = narrowTime(s.time, zoneHours, kNarrowWithSeconds);
        row.elevation = degreesText(s.elevation);
        row.azimuth = degreesText(shownAzimuth(s.azimuth, north));
        // Daylight is tested first, so a sunlit satellite in daylight gives 'D', not 'V'.
        row.lighting = s.daylight == 1 ? 'D' : s.sunlit == 1 ? 'V' : 'N';
    }
    return details;
}

}  // namespace orbilo
