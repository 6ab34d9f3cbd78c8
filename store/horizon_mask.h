#pragma once
// The horizon of each observer location: the least elevation at which a
// satellite can be seen, by azimuth (buildings, trees, hills). Points are
// joined by straight lines in azimuth and elevation, and the line from the
// last point wraps round north to the first. Kept in "obHorizon.csv" in the
// data folder, beside (not inside) the location list, whose records keep
// their layout.
#include <map>
#include <string>
#include <vector>

namespace orbilo {

struct MaskPoint {
    double azimuthDeg = 0.0;    // from north through east, 0 up to 360
    double elevationDeg = 0.0;  // 0..90
    bool operator==(const MaskPoint&) const = default;
};

class HorizonMask {
public:
    HorizonMask() = default;
    // The points sorted by azimuth; of two at the same azimuth the later one
    // given stays.
    explicit HorizonMask(std::vector<MaskPoint> points);

    bool empty() const { return points_.empty(); }
    const std::vector<MaskPoint>& points() const { return points_; }
    // The least elevation (radians) at an azimuth (radians, any turn); 0
    // without points, the one elevation with one point.
    double elevationAt(double azimuthRad) const;
    bool operator==(const HorizonMask&) const = default;

private:
    std::vector<MaskPoint> points_;
};

// A point from its two texts (decimal numbers with a point, in every
// locale): the azimuth from 0 up to 360, the elevation 0..90. False with the
// fault said in problem.
bool readMaskPoint(const std::string& azimuth, const std::string& elevation, MaskPoint& point, std::string& problem);

inline constexpr const char* kHorizonFileName = "obHorizon.csv";

// The masks of all locations, by location name (UTF-8).
struct HorizonMasks {
    std::map<std::string, HorizonMask> byLocation;

    // The location's mask; an empty one when it has none.
    HorizonMask of(const std::string& location) const;
    // An empty mask removes the location's entry.
    void set(const std::string& location, const HorizonMask& mask);
};

// The file's text: a header line, then location,azimuth_deg,elevation_deg
// per point, the name quoted as CSV when it holds a comma or a quote.
std::string formatHorizonMasks(const HorizonMasks& masks);
// Reads that text; a line that is not a point is left out and named in
// problem ("line 3: ..."), the first such line only.
HorizonMasks parseHorizonMasks(const std::string& text, std::string& problem);

// The file of the data folder: a missing file gives no masks; a damaged line
// is left out and said once on standard error.
HorizonMasks loadHorizonMasks();
// Replaces the file whole (written crash-safe); false when that fails.
bool saveHorizonMasks(const HorizonMasks& masks);

}  // namespace orbilo
