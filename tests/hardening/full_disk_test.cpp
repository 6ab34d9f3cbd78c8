// Writes on a disk that is really full (a small file system of the child's
// own): a save, the copy of a damaged file, a picture and the program's
// screenshot each fail whole, leave no part of a file behind, and say that
// the disk is full.
#include <unistd.h>

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "hardening/child_process.h"
#include "hardening/data_file_savers.h"
#include "hardening/program_run.h"
#include "store/file_io.h"
#include "store/sat_db.h"
#include "support/byte_image.h"
#include "support/fake_system_services.h"
#include "ui/platform/picture_file.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPage = 4096;

// Fills the file system with one file until a write fails.
void fillTheDisk(const fs::path& folder) {
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    const std::string page(kPage, 'f');
    while (filler && std::fwrite(page.data(), 1, page.size(), filler) == page.size() && std::fflush(filler) == 0) {
    }
    if (filler) std::fclose(filler);
}

// The names in the folder, one a line, for the parent to look at.
void printFolder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) std::printf("%s\n", name.c_str());
}

class FullDisk : public ::testing::Test {
protected:
    // Runs body in a child with a file system of `bytes` on the data folder.
    test::ChildRun onSmallDisk(size_t bytes, const std::function<void()>& body) {
        return test::runInChild([&] {
            if (!test::mountSmallFileSystem(services.folder(), bytes)) ::_exit(test::kObstacleNotPossible);
            body();
        });
    }
    test::FakeSystemServices services;
};

#define SKIP_WITHOUT_SMALL_DISK(run)                                               \
    if ((run).exited && (run).status == test::kObstacleNotPossible)                \
    GTEST_SKIP() << "a file system of its own cannot be mounted here"

TEST_F(FullDisk, ASaveSaysTheDiskIsFullAndLeavesNothing) {
    for (const test::DataFileSaver& saver : test::dataFileSavers()) {
        SCOPED_TRACE(saver.fileName);
        const test::ChildRun run = onSmallDisk(4 * kPage, [&] {
            fillTheDisk(services.folder());
            saver.save(1);
            printFolder(services.folder());
        });
        SKIP_WITHOUT_SMALL_DISK(run);
        ASSERT_TRUE(run.exited && run.status == 0) << run.err;
        EXPECT_EQ(run.err, "orbilo: cannot save " + dataFilePath(saver.fileName) + ": the disk is full\n");
        EXPECT_EQ(run.out, "filler\n");
    }
}

TEST_F(FullDisk, ADamagedFileWhoseCopyDoesNotFitIsLeftWholeAndNotSavedOver) {
    // 60 satellites under a header announcing 99: three pages.
    test::ByteImage damaged(4 + 60 * kSatRecordFileSize);
    damaged.i16(0, 1).i16(2, 99);
    for (int i = 0; i < 60; ++i) damaged.i32(4 + i * kSatRecordFileSize + 24, 1000 + i);
    const test::ChildRun run = onSmallDisk(8 * kPage, [&] {
        const fs::path file = services.folder() / "obSatDB.dat";
        test::writeFile(file, damaged.bytes());
        test::writeFile(services.folder() / "room", std::vector<uint8_t>(4 * kPage, 1));  // one page left
        SatDB db;
        db.load();
        fs::remove(services.folder() / "room");  // room enough now, but the file stays as it was
        db.save();
        std::printf("%d loaded, file %s\n", db.count(), test::readFile(file) == damaged.bytes() ? "kept" : "changed");
        printFolder(services.folder());
    });
    SKIP_WITHOUT_SMALL_DISK(run);
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    EXPECT_EQ(run.err,
              "orbilo: obSatDB.dat could only be read in part, and a copy of it could not be kept (the disk is full); "
              "it is not saved over in this run.\n");
    EXPECT_EQ(run.out, "60 loaded, file kept\nobSatDB.dat\n");
}

TEST_F(FullDisk, APictureIsWrittenWholeOrNotAtAll) {
    QImage picture(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, static_cast<QRgb>((x * 2654435761u) ^ (y * 40503u)));
    const test::ChildRun run = onSmallDisk(16 * kPage, [&] {
        const std::string path = (services.folder() / "picture.png").string();
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        std::printf("small: '%s'\n", writePictureFile(small, path, "png").c_str());
        const std::vector<uint8_t> before = test::readFile(path);
        fillTheDisk(services.folder());
        std::printf("large: '%s'\n", writePictureFile(picture, path, "png").c_str());
        std::printf("old picture %s\n", test::readFile(path) == before ? "kept" : "changed");
        printFolder(services.folder());
    });
    SKIP_WITHOUT_SMALL_DISK(run);
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    EXPECT_EQ(run.out, "small: ''\nlarge: 'the disk is full'\nold picture kept\nfiller\npicture.png\n");
}

// The program's own screenshot, of either window, on a disk that is full:
// no part of a picture is left, the message says why, the status says that
// the picture is missing.
TEST_F(FullDisk, AScreenshotOnAFullDiskLeavesNothingAndFails) {
    const auto bin = test::builtProgramFolder();
    if (!bin || !fs::exists(*bin / "orbilo")) GTEST_SKIP() << "the program is not built here";
    test::FakeSystemServices data;  // the program's data folder; the pictures go to the small disk
    for (const char* window : {"--classic", "--desktop"}) {
        SCOPED_TRACE(window);
        const std::string shot = (services.folder() / "shot.png").string();
        const test::ChildRun run = onSmallDisk(16 * kPage, [&] {
            fillTheDisk(services.folder());
            const test::ProgramRun program = test::runProgram(
                *bin / "orbilo", {"--data-dir", data.folder().string(), window, "--screenshot", shot, "--ticks", "1"});
            std::printf("status %d\n", program.exited ? program.status : -1);
            std::fputs(program.err.c_str(), stderr);
            printFolder(services.folder());
        });
        SKIP_WITHOUT_SMALL_DISK(run);
        ASSERT_TRUE(run.exited && run.status == 0) << run.err;
        EXPECT_EQ(run.out, "status 1\nfiller\n");
        EXPECT_NE(run.err.find("orbilo: cannot write " + shot + ": the disk is full\n"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace orbilo
