#include "passes/pass_stream.h"

#include <algorithm>
#include <limits>

#include "passes/parallel_for.h"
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

// The chunks the window is searched in, counted as the search steps them.
uint64_t chunkCount(JulianDate from, JulianDate to, double chunk) {
    uint64_t chunks = 0;
    for (JulianDate start = from; start < to; start += chunk) {
        ++chunks;
        if (start + chunk >= to) break;
    }
    return chunks;
}

bool stopped(const PassStreamJob& job) { return job.stop && job.stop->load(std::memory_order_relaxed); }

// The passes of every thread in output order, handed on and emptied.
void writeInOrder(std::vector<std::vector<StreamedPass>>& found,
                  const std::function<void(std::vector<StreamedPass>&)>& write) {
    std::vector<StreamedPass> batch;
    for (auto& list : found) {
        std::move(list.begin(), list.end(), std::back_inserter(batch));
        list.clear();
    }
    if (batch.empty()) return;
    std::sort(batch.begin(), batch.end(), [](const StreamedPass& a, const StreamedPass& b) {
        if (a.start() != b.start()) return a.start() < b.start();
        if (a.satellite != b.satellite) return a.satellite < b.satellite;
        return a.sequence < b.sequence;
    });
    write(batch);
}

}  // namespace

void streamPasses(const PassStreamJob& job, const PassFormatter& format,
                  const std::function<void(std::vector<StreamedPass>&)>& write) {
    std::vector<SearchState> states;
    states.reserve(job.chosen.size());
    for (const uint32_t chosen : job.chosen)
        states.push_back({WindowSearch((*job.satellites)[chosen], job.observer, job.from), false, PassRecord{}, 0});
    const double chunk = job.chunkDays > 0.0 ? job.chunkDays : chunkDaysFor(states.size());
    const unsigned threads = std::max(1u, job.threads);
    if (job.progress) job.progress->total = chunkCount(job.from, job.to, chunk) * states.size();
    std::vector<std::vector<StreamedPass>> found(threads);  // per thread, for the current chunk

    auto keep = [&](SearchState& s, uint32_t satellite, unsigned thread) {
        std::string text = format ? format(satellite, s.held) : std::string();
        found[thread].push_back({s.held, satellite, s.sequence++, std::move(text)});
        s.holding = false;
    };

    for (JulianDate chunkStart = job.from; chunkStart < job.to; chunkStart += chunk) {
        // The last chunk takes every pass left, whatever its start.
        const bool last = chunkStart + chunk >= job.to;
        const JulianDate chunkEnd = last ? std::numeric_limits<double>::infinity() : chunkStart + chunk;
        parallelFor(states.size(), threads, [&](size_t i, unsigned thread) {
            SearchState& s = states[i];
            if (job.progress) job.progress->latest = job.chosen[i];
            for (;;) {
                if (s.holding) {
                    if (!(s.held.samples[0].time < chunkEnd)) break;
                    keep(s, job.chosen[i], thread);
                }
                if (s.search.finished(job.to) || stopped(job)) break;
                s.holding = s.search.step(s.held, job.to, job.settings);
            }
            if (job.progress) ++job.progress->searched;
        });
        if (stopped(job)) {
            // What was found still counts, whatever chunk it starts in.
            for (size_t i = 0; i < states.size(); ++i)
                if (states[i].holding) keep(states[i], job.chosen[i], 0);
            writeInOrder(found, write);
            return;
        }
        writeInOrder(found, write);
        if (last) break;
    }
}

}  // namespace orbilo
