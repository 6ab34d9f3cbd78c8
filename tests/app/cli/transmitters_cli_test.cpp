// orbilo-cli transmitters: the data folder's list imported and printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/cli_process.h"
#include "support/fake_system_services.h"

namespace orbilo::test {
namespace {

// Imports a JSON list, reads it back as CSV, then shows that a failed import leaves the stored
// list as it was.
TEST(TransmittersCli, ImportsAListAndPrintsIt) {
    FakeSystemServices services;
    const std::string folder = services.folder().string();
    const std::string json = folder + "/satnogs.json";
    // Entry a has the comma and the nulls that the CSV must cope with, b is a second satellite for
    // the filter, and c has no frequency at all. The temporary stream closes here, so the tool
    // finds a complete file.
    std::ofstream(json) << R"([{"uuid":"a","norad_cat_id":25544,"description":"FM, voice","type":"Transceiver",
        "uplink_low":145990000,"uplink_high":null,"downlink_low":437800000,"downlink_high":null,"mode":"FM",
        "uplink_mode":null,"invert":false,"alive":true,"status":"active"},
        {"uuid":"b","norad_cat_id":7530,"description":"Mode A","type":"Transponder","uplink_low":145850000,
        "uplink_high":145950000,"downlink_low":29400000,"downlink_high":29500000,"mode":"USB","invert":false,
        "alive":true,"status":"active"},
        {"uuid":"c","norad_cat_id":1,"downlink_low":null}])";
    const CliResult imported = runCli({"transmitters", "import", json, "--data-dir", folder});
    // One unusable entry doesn't fail the import: it is counted on standard output and explained
    // on standard error.
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, json + ": 2 added, 0 updated, 0 unchanged, 1 unusable\n");
    // Entries are counted from 1, so c is entry 3.
    EXPECT_EQ(imported.err, "orbilo-cli transmitters: " + json + ": left out: entry 3: no frequency\n");
    EXPECT_TRUE(std::filesystem::exists(folder + "/obTransmitters.json"));

    const CliResult listed = runCli({"transmitters", "list", "--norad", "25544", "--data-dir", folder});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // --norad leaves out b. A null or absent value becomes an empty cell, true and false become 1
    // and 0, and the description is quoted because it contains a comma.
    EXPECT_EQ(listed.out,
              "uuid,norad,description,type,downlink_low_hz,downlink_high_hz,uplink_low_hz,uplink_high_hz,mode,"
              "uplink_mode,invert,alive,status,ctcss_hz\n"
              "a,25544,\"FM, voice\",Transceiver,437800000,,145990000,,FM,,0,1,active,\n");

    // A file that is no list changes nothing.
    const std::string before = runCli({"transmitters", "list", "--data-dir", folder}).out;
    std::ofstream(folder + "/page.html") << "<html><body>moved</body></html>";
    const CliResult failed = runCli({"transmitters", "import", folder + "/page.html", "--data-dir", folder});
    // Status 1 is a file that could not be used; bad arguments are the subject of the next test.
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("failed: an HTML page, not a transmitter list"), std::string::npos) << failed.err;
    // The whole listing is compared, so an entry lost or changed by the failed import would show.
    EXPECT_EQ(runCli({"transmitters", "list", "--data-dir", folder}).out, before);
}

TEST(TransmittersCli, ArgumentErrors) {
    // The list lives in the data folder, so even printing it needs --data-dir.
    EXPECT_TRUE(isArgumentError(runCli({"transmitters", "list"}), "transmitters", "--data-dir"));
    EXPECT_TRUE(isArgumentError(runCli({"transmitters", "import", "--data-dir", "/tmp"}), "transmitters", "FILE"));
    EXPECT_TRUE(isArgumentError(runCli({"transmitters", "drop", "--data-dir", "/tmp"}), "transmitters", "drop"));
    // --norad filters a listing and is refused for an import, not silently ignored.
    EXPECT_TRUE(isArgumentError(runCli({"transmitters", "import", "x", "--norad", "1", "--data-dir", "/tmp"}),
                                "transmitters", "--norad"));
}

}  // namespace
}  // namespace orbilo::test
