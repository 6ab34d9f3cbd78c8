// A data file that is there but cannot be read is said once and is never
// written over in that run: without permission to read it, a FIFO (whose
// open must not wait for a writer) or a folder in its place. Each run is a
// child process that loads the file and then saves other contents.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

#include "hardening/child_process.h"
#include "hardening/data_file_savers.h"
#include "store/element_sources.h"
#include "store/file_io.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;
using test::DataFileSaver;

// The kind picked here decides both how putInPlace blocks the file and how the parent afterwards
// proves it untouched: by its bytes for NoPermission, by its file type for the other two.
enum class InPlace { NoPermission, Fifo, Folder };

std::string inPlaceName(InPlace p) {
    switch (p) {
        case InPlace::NoPermission: return "NoPermission";
        case InPlace::Fifo: return "Fifo";
        case InPlace::Folder: return "Folder";
    }
    return "";
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// InPlace for failures to show the name.
void PrintTo(InPlace p, std::ostream* out) { *out << inPlaceName(p); }

// Puts the obstacle at path; returns the problem the message names.
std::string putInPlace(InPlace what, const fs::path& path) {
    switch (what) {
        // The bytes stay on disk under mode 0, so they can be compared once the mode is restored.
        case InPlace::NoPermission: ::chmod(path.c_str(), 0); return "Permission denied";
        // mkfifo fails on a path that exists, so the file goes first. With no writer, a plain
        // blocking open for reading would hang here, which the timedOut checks catch.
        case InPlace::Fifo: fs::remove(path); ::mkfifo(path.c_str(), 0644); return "not a regular file";
        case InPlace::Folder: fs::remove(path); fs::create_directory(path); return "not a regular file";
    }
    return "";
}

class UnreadableDataFile : public testing::TestWithParam<std::tuple<DataFileSaver, InPlace>> {
protected:
    test::FakeSystemServices services;
};

TEST_P(UnreadableDataFile, IsSaidOnceAndNeverWrittenOver) {
    const auto& [saver, what] = GetParam();
    const fs::path path = dataFilePath(saver.fileName);
    // The file must exist before it is obstructed, and its bytes must be taken while it can still
    // be read.
    saver.save(0);
    const std::vector<uint8_t> old = test::readFile(path);
    const std::string problem = putInPlace(what, path);

    const test::ChildRun run = test::runInChild([&] {
        // Root passes permission checks whatever the mode is, so the child gives that up first.
        // _exit ends the child with the marker status without running the exit handlers it
        // inherited.
        if (!test::giveUpFileAccessOverride()) ::_exit(test::kObstacleNotPossible);
        saver.loadedEntries();
        // Entries 1 stand for newer contents. The load before has met the obstacle in this same
        // process, so this save must hold back.
        saver.save(1);
    });
    ::chmod(path.c_str(), 0644);
    if (run.exited && run.status == test::kObstacleNotPossible) GTEST_SKIP() << "root cannot give up its file access";

    ASSERT_FALSE(run.timedOut) << "the load waited for the file";
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    // Comparing the whole of stderr also proves the message comes once: a second one from the save
    // would break the equality.
    EXPECT_EQ(run.err, "orbilo: " + saver.fileName + " cannot be read (" + problem +
                           "); it is left as it is and not saved over in this run.\n");
    switch (what) {
        case InPlace::NoPermission: EXPECT_EQ(test::readFile(path), old); break;
        // A save that renamed a new file over the path would leave a regular file here, so the
        // type alone shows whether it was replaced.
        case InPlace::Fifo: EXPECT_TRUE(fs::is_fifo(path)); break;
        case InPlace::Folder: EXPECT_TRUE(fs::is_directory(path)); break;
    }
    // A temporary file or a copy set aside would show up as a second entry in the folder.
    for (const auto& entry : fs::directory_iterator(services.folder()))
        EXPECT_EQ(entry.path().filename(), saver.fileName) << "left behind";
}

INSTANTIATE_TEST_SUITE_P(DataFiles, UnreadableDataFile,
                         testing::Combine(testing::ValuesIn(test::dataFileSavers()),
                                          testing::Values(InPlace::NoPermission, InPlace::Fifo, InPlace::Folder)),
                         [](const auto& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so saver and obstacle are joined by an underscore.
                             return test::saverName(std::get<0>(info.param)) + "_" +
                                    inPlaceName(std::get<1>(info.param));
                         });

TEST(UnreadableSourcesFile, IsRefusedWithItsReasonAndLeftAsItIs) {
    for (const InPlace what : {InPlace::NoPermission, InPlace::Fifo, InPlace::Folder}) {
        SCOPED_TRACE(inPlaceName(what));
        test::FakeSystemServices services;
        const fs::path path = dataFilePath(kElementSourcesFileName);
        // Any existing file will do: chmod and the removals in putInPlace need something at the
        // path.
        test::writeFile(path, {'#', '\n'});
        const std::string problem = putInPlace(what, path);
        const test::ChildRun run = test::runInChild([&] {
            if (!test::giveUpFileAccessOverride()) ::_exit(test::kObstacleNotPossible);
            const ElementSources sources = loadElementSources();
            // The result lives in the child's memory, so it travels back as text on stdout. Here
            // the reason is part of the result and stderr must stay empty.
            std::printf("%zu sources; %s\n", sources.urls.size(), sources.problem.c_str());
        });
        ::chmod(path.c_str(), 0644);
        // GTEST_SKIP returns from the whole test, so the remaining obstacles are not tried either.
        if (run.exited && run.status == test::kObstacleNotPossible) GTEST_SKIP() << "root cannot give up its file access";
        ASSERT_FALSE(run.timedOut) << "the read waited for the file";
        EXPECT_EQ(run.out, "0 sources; cannot read " + path.string() + " (" + problem + ")\n");
        EXPECT_EQ(run.err, "");
        // With NoPermission both comparisons expect false, so a FIFO or folder appearing there
        // would fail too.
        EXPECT_EQ(fs::is_fifo(path), what == InPlace::Fifo);
        EXPECT_EQ(fs::is_directory(path), what == InPlace::Folder);
    }
}

}  // namespace
}  // namespace orbilo
