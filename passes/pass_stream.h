#pragma once
// The pass search of many satellites over a window on several threads,
// streamed: the window is searched chunk by chunk, each satellite's search
// carried on from one chunk to the next, and the passes that start in a
// chunk are handed on in start-time order as soon as every satellite has
// been searched past the chunk's end. Memory grows with the passes of one
// chunk, not with the window. The passes are those of findPassesInWindow,
// in the order of a stable sort of all of them by start time: the order of
// the satellites among equal starts. The command-line tool prints
// them; the program's calculation run stores them.
#include <atomic>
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
    PassRecord pass;
    uint32_t satellite = 0;  // index into the satellites
    uint32_t sequence = 0;   // the satellite's own count of passes
    std::string text;        // as formatted; empty without a formatter
    double start() const { return pass.samples[0].time; }
};

// How far a search has come, to be read from any thread while it runs: the
// satellites searched through a chunk, summed over the chunks, out of the
// satellites times the chunks of the whole window.
struct PassStreamProgress {
    std::atomic<uint64_t> searched{0};
    std::atomic<uint64_t> total{0};
    std::atomic<uint32_t> latest{0};  // the satellite taken up last (an index into the satellites)
};

struct PassStreamJob {
    const std::vector<SatPropagator>* satellites = nullptr;  // initialised
    std::vector<uint32_t> chosen;                            // the indices to search, ascending
    ObserverFrame observer;                                  // latitude, longitude, altitude
    JulianDate from = 0.0, to = 0.0;
    PassSearchSettings settings;
    unsigned threads = 1;
    double chunkDays = 0.0;  // 0: chosen from the number of satellites
    // Once set, every search ends after the call in hand, and the passes
    // found so far, of the unfinished chunk too, are handed on in one last
    // batch in start-time order.
    const std::atomic<bool>* stop = nullptr;
    PassStreamProgress* progress = nullptr;  // none: not kept
};

using PassFormatter = std::function<std::string(uint32_t satellite, const PassRecord& pass)>;

// format (may be empty) runs on the worker threads and must not touch shared
// state; write runs on the calling thread, once for each chunk that found
// passes, with that chunk's passes in output order.
void streamPasses(const PassStreamJob& job, const PassFormatter& format,
                  const std::function<void(std::vector<StreamedPass>& batch)>& write);

}  // namespace orbilo
