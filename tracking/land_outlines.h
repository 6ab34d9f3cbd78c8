#pragma once
// The land of the world map as vectors, read from the program's land file
// ("land.bin", written by tools/mapgen, whose header describes the layout):
// polygon rings to fill and coastlines to stroke.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tracking/map_point.h"

namespace orbilo {

class LandOutlines {
public:
    // Radians. A ring's longitudes run on across the date line, so they may
    // reach past ±π; a ring round a pole is closed along it.
    int ringCount() const { return static_cast<int>(rings_.size()); }
    int coastlineCount() const { return static_cast<int>(coastlines_.size()); }
    std::span<const MapPoint> ring(int i) const { return pointsOf(rings_[i]); }
    std::span<const MapPoint> coastline(int i) const { return pointsOf(coastlines_[i]); }
    size_t pointCount() const { return points_.size(); }
    bool empty() const { return points_.empty(); }

private:
    struct Piece {
        size_t first = 0;
        size_t count = 0;
    };
    std::span<const MapPoint> pointsOf(const Piece& p) const { return {points_.data() + p.first, p.count}; }

    std::vector<MapPoint> points_;
    std::vector<Piece> rings_;
    std::vector<Piece> coastlines_;

    friend struct LandRead readLandOutlines(std::span<const uint8_t> bytes);
};

// The outcome of reading: the outlines, or empty ones and a one-line reason.
struct LandRead {
    LandOutlines land;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Refuses, without reading any of it, a file that is not a land file, of
// another version, cut short, longer than its counts say, or with a ring of
// fewer than 3 points, a coastline of fewer than 2, or a latitude past a pole.
LandRead readLandOutlines(std::span<const uint8_t> bytes);
LandRead loadLandOutlines(const std::string& path);

}  // namespace orbilo
