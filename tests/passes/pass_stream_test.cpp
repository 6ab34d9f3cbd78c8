// The streamed, chunked, threaded pass search gives the passes of a plain
// search of each satellite, sorted by start time with file order among equal
// starts, whatever the chunk length and thread count.
#include "passes/pass_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engine/constants.h"
#include "engine/two_line_elements.h"
#include "passes/window_passes.h"

namespace orbilo {
namespace {

// A low orbit twice (equal starts: file order decides), a polar orbit, a
// geostationary one and one with elements a month old.
const char* const kElementLines[][2] = {
    {"1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
     "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"},
    {"1 33591U 09005A   26291.57280168  .00000027  00000+0  38013-4 0  9999",
     "2 33591  98.9402   2.4602 0014401  44.7273 315.5058 14.13490024911912"},
    {"1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996",
     "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382"},
    {"1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994",
     "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428"},
};

class PassStream : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& lines : kElementLines) {
            ElementSet e;
            ASSERT_TRUE(parseTwoLineElements(e, lines[0], lines[1]));
            elements_.push_back(e);
            propagators_.emplace_back(e);
        }
        observer_.place.latitudeRad = 40 * kDegree;
        observer_.place.longitudeRad = -75 * kDegree;
        observer_.place.altitudeKm = 0.1;
    }

    // Satellite index and sample times of each pass, as the plain search finds them.
    std::vector<std::string> reference(const PassSearchSettings& settings) const {
        std::vector<std::tuple<double, size_t, std::string>> all;
        for (size_t i = 0; i < elements_.size(); ++i)
            for (const PassRecord& p : findPassesInWindow(elements_[i], observer_, kFrom, kTo, settings))
                all.emplace_back(p.samples[0].time, i, describe(static_cast<uint32_t>(i), p));
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        std::vector<std::string> texts;
        for (const auto& item : all) texts.push_back(std::get<2>(item));
        return texts;
    }

    PassStreamJob job(const PassSearchSettings& settings, unsigned threads, double chunkDays) const {
        PassStreamJob job;
        job.satellites = &propagators_;
        for (uint32_t i = 0; i < propagators_.size(); ++i) job.chosen.push_back(i);
        job.observer = observer_;
        job.from = kFrom;
        job.to = kTo;
        job.settings = settings;
        job.threads = threads;
        job.chunkDays = chunkDays;
        return job;
    }
    std::vector<std::string> streamed(const PassStreamJob& job) const {
        std::vector<std::string> texts;
        streamPasses(job, describe, [&](std::vector<StreamedPass>& batch) {
            EXPECT_FALSE(batch.empty());
            for (const StreamedPass& p : batch) texts.push_back(p.text);
        });
        return texts;
    }
    std::vector<std::string> streamed(const PassSearchSettings& settings, unsigned threads, double chunkDays) const {
        return streamed(job(settings, threads, chunkDays));
    }

    static std::string describe(uint32_t satellite, const PassRecord& p) {
        std::string text = std::to_string(satellite);
        for (const PassSample& s : p.samples) {
            char buf[40];
            std::snprintf(buf, sizeof buf, " %a/%a", s.time, s.elevation);
            text += buf;
        }
        return text;
    }

    static constexpr JulianDate kFrom = 2461354.5, kTo = 2461357.5;  // 2026-11-10 .. 13
    std::vector<ElementSet> elements_;
    std::vector<SatPropagator> propagators_;
    ObserverFrame observer_;
};

TEST_F(PassStream, SameAsThePlainSearchForEveryChunkAndThreadCount) {
    for (const PassMode mode : {PassMode::All, PassMode::VisibleOnly}) {
        PassSearchSettings settings;
        settings.mode = mode;
        const auto expected = reference(settings);
        ASSERT_FALSE(expected.empty());
        for (const double chunkDays : {0.0, 0.01, 0.3, 1.0, 30.0})
            for (const unsigned threads : {1u, 2u, 7u}) {
                SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", chunk " << chunkDays
                                                << " d, " << threads << " threads");
                EXPECT_EQ(streamed(settings, threads, chunkDays), expected);
            }
    }
}

TEST_F(PassStream, EqualStartsGoInFileOrder) {
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    const auto passes = streamed(settings, 4, 0.2);
    // The two copies of the low orbit (0 and 2) pass together, 0 always first.
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < passes.size(); ++i)
        if (passes[i + 1].substr(passes[i + 1].find(' ')) == passes[i].substr(passes[i].find(' '))) {
            EXPECT_EQ(passes[i][0], '0');
            EXPECT_EQ(passes[i + 1][0], '2');
            ++pairs;
        }
    EXPECT_GT(pairs, 0u);
}

// Without a formatter the passes come as records, the same ones.
TEST_F(PassStream, RecordsWithoutAFormatterAndTheProgressOfTheWholeWindow) {
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    PassStreamProgress progress;
    PassStreamJob j = job(settings, 3, 0.5);
    j.progress = &progress;
    std::vector<std::string> texts;
    streamPasses(j, {}, [&](std::vector<StreamedPass>& batch) {
        for (const StreamedPass& p : batch) {
            EXPECT_TRUE(p.text.empty());
            texts.push_back(describe(p.satellite, p.pass));
        }
    });
    EXPECT_EQ(texts, reference(settings));
    EXPECT_EQ(progress.total, 6u * elements_.size());  // three days in half days
    EXPECT_EQ(progress.searched, progress.total);
}

// A stop ends every search at once and still hands on, in order, what was
// found: the passes of the plain search up to somewhere in the window.
TEST_F(PassStream, AStopHandsOnWhatWasFoundInOrder) {
    PassSearchSettings settings;
    settings.mode = PassMode::All;
    const std::vector<std::string> all = reference(settings);
    std::atomic<bool> stop{false};
    PassStreamJob j = job(settings, 2, 0.25);
    j.stop = &stop;
    std::vector<std::string> texts;
    int batches = 0;
    size_t beforeStop = 0;
    streamPasses(j, describe, [&](std::vector<StreamedPass>& batch) {
        for (const StreamedPass& p : batch) texts.push_back(p.text);
        if (++batches == 2) {  // after the second chunk
            beforeStop = texts.size();
            stop = true;
        }
    });
    EXPECT_EQ(batches, 3) << "the last batch holds what the stopped chunk found";
    ASSERT_LT(texts.size(), all.size());
    // The chunks before the stop are the first passes of the window; the
    // last batch holds passes of the plain search too, in start-time order.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(beforeStop)),
              std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(beforeStop)));
    for (const std::string& t : texts) EXPECT_NE(std::find(all.begin(), all.end(), t), all.end()) << t;
    auto start = [](const std::string& t) { return std::strtod(t.c_str() + t.find(' ') + 1, nullptr); };
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(),
                               [&](const std::string& a, const std::string& b) { return start(a) < start(b); }));
}

}  // namespace
}  // namespace orbilo
