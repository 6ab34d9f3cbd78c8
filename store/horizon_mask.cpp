/*
 * Turns surveyed skyline points into a least elevation for any azimuth and carries them to and
 * from a CSV file. A mask sorts its points and merges equal azimuths once, when built, and the
 * interpolation relies on that order. Loading gathers the points of each location across all lines
 * before building its mask, while saving writes the whole set out again. Angles are degrees in the
 * points and the file, but radians in elevationAt.
 */
#include "store/horizon_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/constants.h"
#include "engine/csv_field.h"
#include "engine/fixed_text.h"
#include "store/file_io.h"

namespace orbilo {

HorizonMask::HorizonMask(std::vector<MaskPoint> points) {
    // Stable, so that of equal azimuths the last given ends up last and wins.
    std::stable_sort(points.begin(), points.end(),
                     [](const MaskPoint& a, const MaskPoint& b) { return a.azimuthDeg < b.azimuthDeg; });
    // The sort has made equal azimuths neighbours, so comparing with the last kept point is
    // enough. What remains is strictly ascending, which elevationAt needs for its binary search.
    for (const MaskPoint& p : points) {
        if (!points_.empty() && points_.back().azimuthDeg == p.azimuthDeg)
            points_.back() = p;
        else
            points_.push_back(p);
    }
}

double HorizonMask::elevationAt(double azimuthRad) const {
    if (points_.empty()) return 0.0;
    if (points_.size() == 1) return points_.front().elevationDeg * kDegree;
    // fmod keeps the sign of its argument, so -90 degrees stays -90 here and becomes 270 below.
    double az = std::fmod(azimuthRad * kRadian, 360.0);
    if (az < 0) az += 360.0;
    // The first point above az; between the last and the first the line
    // wraps round north.
    const auto upper = std::upper_bound(points_.begin(), points_.end(), az,
                                        [](double a, const MaskPoint& p) { return a < p.azimuthDeg; });
    const MaskPoint& hi = upper == points_.end() ? points_.front() : *upper;
    const MaskPoint& lo = upper == points_.begin() ? points_.back() : *(upper - 1);
    // Across north both differences come out negative and need a full turn. With points at 350
    // (elevation 10) and 20 (elevation 40), azimuth 5 gives span -330 + 360 = 30 and into -345 +
    // 360 = 15, so f is 0.5 and the result 25 degrees.
    double span = hi.azimuthDeg - lo.azimuthDeg;
    double into = az - lo.azimuthDeg;
    if (span <= 0) span += 360.0;
    if (into < 0) into += 360.0;
    const double f = span > 0 ? into / span : 0.0;
    return (lo.elevationDeg + f * (hi.elevationDeg - lo.elevationDeg)) * kDegree;
}

HorizonMask HorizonMasks::of(const std::string& location) const {
    const auto it = byLocation.find(location);
    return it == byLocation.end() ? HorizonMask() : it->second;
}

void HorizonMasks::set(const std::string& location, const HorizonMask& mask) {
    // Dropping the entry loses nothing, since of() answers an unknown name with an empty mask too.
    if (mask.empty())
        byLocation.erase(location);
    else
        byLocation[location] = mask;
}

namespace {

constexpr const char* kHeader = "location,azimuth_deg,elevation_deg";
constexpr size_t kMostBytes = 4 * 1024 * 1024;

// A whole field as a finite decimal number, the same in every locale.
bool readNumber(const std::string& field, double& value) {
    const char* end = field.data() + field.size();
    const auto r = std::from_chars(field.data(), end, value);
    // The end check refuses trailing text such as "12x", and isfinite refuses the "inf" and "nan"
    // that from_chars accepts.
    return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

}  // namespace

// On success problem is left untouched, so a caller that tests it must pass it in empty. On
// failure p may already hold the azimuth.
bool readMaskPoint(const std::string& azimuth, const std::string& elevation, MaskPoint& p, std::string& problem) {
    if (!readNumber(azimuth, p.azimuthDeg) || p.azimuthDeg < 0 || p.azimuthDeg >= 360) {
        problem = "the azimuth must be a number from 0 up to 360";
        return false;
    }
    if (!readNumber(elevation, p.elevationDeg) || p.elevationDeg < 0 || p.elevationDeg > 90) {
        problem = "the elevation must be a number from 0 to 90";
        return false;
    }
    return true;
}

std::string formatHorizonMasks(const HorizonMasks& masks) {
    std::string out = kHeader;
    out += '\n';
    for (const auto& [name, mask] : masks.byLocation)
        for (const MaskPoint& p : mask.points()) {
            out += csvField(name);
            out += ',';
            appendFixed(out, p.azimuthDeg, 2);
            out += ',';
            appendFixed(out, p.elevationDeg, 2);
            out += '\n';
        }
    return out;
}

HorizonMasks parseHorizonMasks(const std::string& text, std::string& problem) {
    problem.clear();
    std::map<std::string, std::vector<MaskPoint>> points;
    size_t lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // A last line without a newline ends at the text's end; at then passes the size and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        // Counted before any line is passed over, so blank lines and the header are included in
        // the number reported.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (lineNumber == 1 && line.substr(0, 9) == "location,") continue;
        const auto fields = csvFields(line);
        MaskPoint p;
        std::string fault;
        if (fields.size() != 3 || fields[0].empty())
            fault = "expected location,azimuth_deg,elevation_deg";
        else
            readMaskPoint(fields[1], fields[2], p, fault);
        if (!fault.empty()) {
            if (problem.empty()) problem = "line " + std::to_string(lineNumber) + ": " + fault;
            continue;
        }
        // Lines of one location need not stand together or in azimuth order.
        points[fields[0]].push_back(p);
    }
    HorizonMasks masks;
    for (auto& [name, list] : points) masks.set(name, HorizonMask(std::move(list)));
    return masks;
}

HorizonMasks loadHorizonMasks() {
    const std::string path = dataFilePath(kHorizonFileName);
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes, kMostBytes)) return {};
    std::string problem;
    HorizonMasks masks = parseHorizonMasks(std::string(bytes.begin(), bytes.end()), problem);
    if (!problem.empty()) std::fprintf(stderr, "%s: %s (left out)\n", path.c_str(), problem.c_str());
    return masks;
}

// The file is replaced by exactly these masks, so the caller must pass those of every location,
// not just a changed one.
bool saveHorizonMasks(const HorizonMasks& masks) {
    const std::string text = formatHorizonMasks(masks);
    return writeFileAtomically(dataFilePath(kHorizonFileName), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace orbilo
