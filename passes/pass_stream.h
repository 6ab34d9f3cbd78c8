#pragma once
// The pass search of a whole catalogue, streamed: the window is searched
// chunk by chunk, each satellite's search carried on from one chunk to the
// next, and the passes that start in a chunk are handed on in start-time
// order as soon as every satellite has been searched past the chunk's end.
// Memory grows with the passes of one chunk, not with the window. The
// passes are those of findPassesInWindow, in the order of a stable sort of
// all of them by start time: file order among equal starts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "passes/pass_record.h"
#include "passes/pass_search_settings.h"

namespace orbilo {

struct StreamedPass {
    double start = 0.0;       // Julian date
    uint32_t satellite = 0;   // index into the satellites
    uint32_t sequence = 0;    // the satellite's own count of passes
    std::string text;         // as formatted
};

struct PassStreamJob {
    const std::vector<SatPropagator>* satellites = nullptr;  // initialised, in file order
    std::vector<uint32_t> chosen;                            // the indices to search, ascending
    ObserverFrame observer;                                  // latitude, longitude, altitude
    JulianDate from = 0.0, to = 0.0;
    PassSearchSettings settings;
    unsigned threads = 1;
    double chunkDays = 0.0;  // 0: chosen from the number of satellites
    // When given, asked between chunks and between satellites: true ends the
    // stream there (the passes are no longer wanted, or can no longer be
    // written).
    std::function<bool()> stopped;
};

// format runs on the worker threads (it must not touch shared state);
// write runs on the calling thread, pass by pass in output order.
void streamPasses(const PassStreamJob& job,
                  const std::function<std::string(uint32_t satellite, const PassRecord& pass)>& format,
                  const std::function<void(const StreamedPass& pass)>& write);

}  // namespace orbilo
