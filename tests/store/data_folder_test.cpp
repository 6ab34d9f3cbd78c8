/*
 * Checks which folder is chosen for data, where resource files are looked for, and how missing
 * folders are created. The choice goes from the command line to a writable program folder that
 * holds the pictures, then to a folder of the user's own. Each test builds its tree under a fresh
 * temporary root, so files left by one do not affect another.
 */
#include "store/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    test::FakeSystemServices system;  // gives a fresh temporary folder
    // Members are initialized in the order of declaration, so this has to stay below system.
    fs::path root = system.folder();
};

TEST_F(DataFolderTest, CommandLineWins) {
    // The fields are the command line's folder, the program's folder, XDG_DATA_HOME and the home
    // folder. The first is taken as given, though no such folder was created.
    EXPECT_EQ(chooseDataFolder({std::string("/some/where"), root.string(), "/x", "/home/u"}), "/some/where");
}

TEST_F(DataFolderTest, WritableExecutableFolderWithPicturesIsUsed) {
    touch(root / "bin" / "map400.bmp");
    EXPECT_EQ(chooseDataFolder({std::nullopt, (root / "bin").string(), std::nullopt, "/home/u"}),
              (root / "bin").string());
}

TEST_F(DataFolderTest, FallsBackToPerUserFolder) {
    fs::create_directories(root / "bin");  // no pictures: an installed program
    EXPECT_EQ(chooseDataFolder({std::nullopt, (root / "bin").string(), std::string("/xdg"), "/home/u"}),
              "/xdg/orbilo");
    EXPECT_EQ(chooseDataFolder({std::nullopt, (root / "bin").string(), std::nullopt, "/home/u"}),
              "/home/u/.local/share/orbilo");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(chooseDataFolder({std::nullopt, (root / "bin").string(), std::string("rel"), "/home/u"}),
              "/home/u/.local/share/orbilo");
}

TEST_F(DataFolderTest, ReadOnlyExecutableFolderIsNotUsed) {
    // Root passes over the permission bits, so the folder would still count as writable.
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    // With the picture present, only the missing write permission can rule the folder out.
    touch(root / "bin" / "map400.bmp");
    ::chmod((root / "bin").c_str(), 0555);
    EXPECT_EQ(chooseDataFolder({std::nullopt, (root / "bin").string(), std::nullopt, "/home/u"}),
              "/home/u/.local/share/orbilo");
    ::chmod((root / "bin").c_str(), 0755);
}

TEST_F(DataFolderTest, ResourcesComeFromTheDataFolderThenBesideTheProgramThenTheInstalledShare) {
    const fs::path exe = root / "usr" / "bin";
    const fs::path data = root / "data";
    const fs::path share = root / "usr" / "share" / "orbilo";
    fs::create_directories(exe);
    fs::create_directories(data);
    // When no folder has the file, locateResource returns nothing, while findResource still names
    // the path in the data folder.
    EXPECT_EQ(locateResource(data.string(), exe.string(), "map400.bmp"), std::nullopt);
    EXPECT_EQ(findResource(data.string(), exe.string(), "map400.bmp"), (data / "map400.bmp").string());
    // Each folder that holds the file hides those after it.
    for (const fs::path& folder : {share, exe, data}) {
        // Files are added from the last place searched to the first and stay there, so each new
        // one has to take over from those already found.
        touch(folder / "map400.bmp");
        EXPECT_EQ(locateResource(data.string(), exe.string(), "map400.bmp"), (folder / "map400.bmp").string());
        EXPECT_EQ(findResource(data.string(), exe.string(), "map400.bmp"), (folder / "map400.bmp").string());
    }
    EXPECT_EQ(resourceFolders(data.string(), exe.string()),
              (std::vector<std::string>{data.string(), exe.string(), share.string()}));
    // Without a program folder only the data folder is searched.
    EXPECT_EQ(resourceFolders(data.string(), ""), (std::vector<std::string>{data.string()}));
}

TEST_F(DataFolderTest, EnsureFolderCreatesParents) {
    EXPECT_TRUE(ensureFolder((root / "a" / "b" / "c").string()));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    // A plain file where a parent folder is needed has to give false, not an exception.
    touch(root / "file");
    EXPECT_FALSE(ensureFolder((root / "file" / "sub").string()));
}

}  // namespace
}  // namespace orbilo
