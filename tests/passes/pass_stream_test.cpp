// The streamed, chunked, threaded pass search gives the passes of a plain
// search of each satellite, sorted by start time with file order among equal
// starts, whatever the chunk length and thread count.
#include "passes/pass_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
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
            ASSERT_EQ(parseTwoLineElements(e, lines[0], lines[1]), 1);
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

    std::vector<std::string> streamed(const PassSearchSettings& settings, unsigned threads, double chunkDays) const {
        PassStreamJob job;
        job.satellites = &propagators_;
        for (uint32_t i = 0; i < propagators_.size(); ++i) job.chosen.push_back(i);
        job.observer = observer_;
        job.from = kFrom;
        job.to = kTo;
        job.settings = settings;
        job.threads = threads;
        job.chunkDays = chunkDays;
        std::vector<std::string> texts;
        streamPasses(job, describe, [&](const StreamedPass& p) { texts.push_back(p.text); });
        return texts;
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

}  // namespace
}  // namespace orbilo
