// The published test output of the report: both models at five times.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sat_propagator.h"
#include "engine/two_line_elements.h"

namespace orbilo {
namespace {

// One line of expected output: minutes since the epoch, then the position in km and the velocity
// at that time.
struct VectorRow {
    double tsince;
    SatState expected;
};

struct VectorCase {
    std::string name;
    std::string line1, line2;
    std::vector<VectorRow> rows;
};

// Reads blocks made of a "case " line, the two element lines and rows of seven numbers up to
// "end"; text between blocks is skipped. A file that can't be opened gives an empty list, which
// the test's check for two cases turns into a failure.
std::vector<VectorCase> loadVectors() {
    std::ifstream in(std::string(ORBILO_TEST_DATA_DIR) + "/str3-test-vectors.txt");
    std::vector<VectorCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("case ", 0) != 0) continue;
        VectorCase c;
        c.name = line.substr(5);
        std::getline(in, c.line1);
        std::getline(in, c.line2);
        while (std::getline(in, line) && line != "end") {
            std::istringstream row(line);
            VectorRow r{};
            row >> r.tsince >> r.expected.x >> r.expected.y >> r.expected.z >> r.expected.vx >> r.expected.vy >>
                r.expected.vz;
            c.rows.push_back(r);
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(TestVectors, BothModelsMatchThePublishedOutput) {
    const auto cases = loadVectors();
    ASSERT_EQ(cases.size(), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementSet el;
        ASSERT_TRUE(parseTwoLineElements(el, c.line1, c.line2));
        SatPropagator sat;
        ASSERT_EQ(sat.init(el), 0);
        // The case name picks the model that init must choose, and with it the bound on the
        // position: 50 m with SDP4 in the name, 25 m otherwise.
        const bool deepSpace = c.name.find("SDP4") != std::string::npos;
        EXPECT_EQ(sat.state().deep, deepSpace ? 1 : 0);
        const double positionToleranceKm = deepSpace ? 0.050 : 0.025;
        ASSERT_EQ(c.rows.size(), 5u);
        for (const auto& r : c.rows) {
            SCOPED_TRACE(r.tsince);
            SatState s;
            // Minutes become days, so 360 min adds 0.25. Doubles near 2.4 million are about
            // 4.7e-10 day apart, or 40 microseconds, which moves a satellite by well under a
            // metre.
            ASSERT_EQ(sat.propagate(el.epochJd + r.tsince / 1440.0, s), kPropagateOk);
            const double dr = std::hypot(s.x - r.expected.x, s.y - r.expected.y, s.z - r.expected.z);
            EXPECT_LT(dr, positionToleranceKm);
            EXPECT_NEAR(s.vx, r.expected.vx, 1e-4);
            EXPECT_NEAR(s.vy, r.expected.vy, 1e-4);
            EXPECT_NEAR(s.vz, r.expected.vz, 1e-4);
        }
    }
}

}  // namespace
}  // namespace orbilo
