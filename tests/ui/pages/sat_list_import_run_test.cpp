// The program's --import goes through the same import as the Import button:
// the same text, each of its lines on standard error instead of in a message
// box, and the same satellites stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "store/sat_db.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

TEST(SatListImportRun, CommandLineImportReportsOnStandardError) {
    const char* bin = std::getenv("ORBILO_BIN_DIR");
    if (!bin) GTEST_SKIP() << "ORBILO_BIN_DIR is not set";
    test::FakeSystemServices system;  // its folder is the data folder of the run
    const auto folder = system.folder();
    const auto tle = folder / "four.tle";
    std::ofstream(tle) << "ISS (ZARYA)\n"
                          "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996\n"
                          "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382\n"
                          "BROKEN\n1 garbage\n2 garbage\n"
                          "SSOT\n"
                          "1 38011U 11076E   26314.33139071  .00001795  00000+0  22861-3 0  9994\n"
                          "2 38011  97.7897  11.1277 0001573  84.0255 343.7714 14.82749444806034\n"
                          "CSS (TIANHE)\n"
                          "1 48274U 21035A   26314.02396249  .00022456  00000+0  25655-3 0  9991\n"
                          "2 48274  41.4671 155.8173 0004612 284.6802  75.3526 15.61635786315941\n";
    const std::string command = (std::filesystem::path(bin) / "orbilo").string() + " --data-dir " + folder.string() +
                                " --import " + tle.string() + " --screenshot " + (folder / "shot.png").string() +
                                " --ticks 0 2>" + (folder / "stderr.txt").string();
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);

    std::stringstream err;
    err << std::ifstream(folder / "stderr.txt").rdbuf();
    EXPECT_NE(err.str().find("orbilo: 3 satellites imported, 1 group could not be read:\norbilo: line 4: BROKEN\n"),
              std::string::npos)
        << err.str();

    SatDB stored;
    stored.load();
    EXPECT_EQ(stored.count(), 3);
    EXPECT_EQ(stored.countSelected(), 3);
}

}  // namespace
}  // namespace orbilo
