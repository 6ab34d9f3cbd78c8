#pragma once
// The element file of a command, read the same way by every command.
#include <string>
#include <vector>

#include "engine/element_file.h"
#include "engine/time_base.h"

namespace orbilo::cli {

struct Satellite {
    std::string name;
    ElementSet elements;
};

// Reads the element file group by group into satellites, in file order. A
// group whose element lines do not parse (or lines left over at the end) is
// reported on standard error with its line number and name; a group whose
// checksum digits do not match gets a warning there and is used. Returns the
// exit status so far: 0; 1 when a group did not parse; 2 when the file cannot
// be read, or holds text but no element set (reported as an error of the
// FILE argument, in one line).
int readSatellites(const std::string& command, const std::string& path, std::vector<Satellite>& satellites);

// Predictions are poor far from the element epoch and meaningless before the
// launch: one warning line on standard error when a time from first to last
// lies more than 30 days from the epoch or before the launch year.
void warnAboutPredictionTimes(const std::string& command, const Satellite& satellite, JulianDate first,
                              JulianDate last);

// Why a satellite has no position, for a propagation status other than ok.
const char* noPositionReason(int propagateStatus);

}  // namespace orbilo::cli
