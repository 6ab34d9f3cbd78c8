#include "passes/pass_stream.h"

#include <algorithm>
#include <limits>

#include "engine/parallel_for.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

// One satellite's search between calls: where it stands, and a pass found
// that starts after the chunk it was found in.
struct SearchState {
    WindowSearch search;
    bool holding = false;
    PassRecord held;
    uint32_t sequence = 0;
};

// About this many passes per chunk at the pass rate of a low orbit.
double chunkDaysFor(size_t satellites) {
    return std::clamp(3000.0 / static_cast<double>(std::max<size_t>(satellites, 1)), 1.0 / 24.0, 1.0);
}

struct Key {
    double start;
    uint32_t satellite;
    uint32_t sequence;
    uint32_t thread;
    uint32_t index;
};

}  // namespace

void streamPasses(const PassStreamJob& job,
                  const std::function<std::string(uint32_t, const PassRecord&)>& format,
                  const std::function<void(const StreamedPass&)>& write) {
    std::vector<SearchState> states;
    states.reserve(job.chosen.size());
    for (const uint32_t chosen : job.chosen)
        states.push_back({WindowSearch((*job.satellites)[chosen], job.observer, job.from), false, PassRecord{}, 0});
    const double chunk = job.chunkDays > 0.0 ? job.chunkDays : chunkDaysFor(states.size());
    const unsigned threads = std::max(1u, job.threads);
    std::vector<std::vector<StreamedPass>> found(threads);  // per thread, for the current chunk

    for (JulianDate chunkStart = job.from; chunkStart < job.to; chunkStart += chunk) {
        // The last chunk takes every pass left, whatever its start.
        const bool last = chunkStart + chunk >= job.to;
        const JulianDate chunkEnd = last ? std::numeric_limits<double>::infinity() : chunkStart + chunk;
        parallelFor(states.size(), threads, [&](size_t i, unsigned thread) {
            if (job.stopped && job.stopped()) return;
            SearchState& s = states[i];
            const uint32_t satellite = job.chosen[i];
            for (;;) {
                if (s.holding) {
                    if (!(s.held.samples[0].time < chunkEnd)) break;
                    found[thread].push_back(
                        {s.held.samples[0].time, satellite, s.sequence++, format(satellite, s.held)});
                    s.holding = false;
                }
                if (s.search.finished(job.to)) break;
                s.holding = s.search.step(s.held, job.to, job.settings);
            }
        });
        std::vector<Key> keys;
        for (uint32_t t = 0; t < threads; ++t)
            for (uint32_t k = 0; k < found[t].size(); ++k)
                keys.push_back({found[t][k].start, found[t][k].satellite, found[t][k].sequence, t, k});
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.start != b.start) return a.start < b.start;
            if (a.satellite != b.satellite) return a.satellite < b.satellite;
            return a.sequence < b.sequence;
        });
        for (const Key& k : keys) write(found[k.thread][k.index]);
        for (auto& list : found) list.clear();
        if (last || (job.stopped && job.stopped())) break;
    }
}

}  // namespace orbilo
