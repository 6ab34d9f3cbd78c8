// Saves replace a data file whole and leave what the user set around it:
// its mode, and a symbolic link in its place.
#include "store/file_io.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/byte_image.h"
#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

// stat follows symbolic links, so for a link this is the mode of its target. The mask drops the
// file type bits and keeps the permissions with the set-id and sticky bits.
mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Sets the umask while it lives.
class Umask {
public:
    // umask returns the mask it replaces, which the destructor puts back. The mask belongs to the
    // whole process, so one left behind would change the files of later tests.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

class SavedFile : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return services.folder() / name; }
    // Sorted because a directory is listed in no fixed order. The tests use it to show that a save
    // leaves no temporary file beside the data file.
    std::vector<std::string> folderNames(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const std::vector<uint8_t> oldBytes{1, 2, 3}, newBytes{4, 5, 6, 7};
    test::FakeSystemServices services;
};

TEST_F(SavedFile, KeepsTheModeOfTheFileItReplaces) {
    // 0444 gives not even the owner permission to write, yet the save must succeed and the new
    // file must be read-only again.
    for (const mode_t mode : {0600, 0444, 0640, 0604, 0755}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        const fs::path path = file("obLocDB.dat");
        test::writeFile(path, oldBytes);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(path.string(), newBytes));
        EXPECT_EQ(test::readFile(path), newBytes);
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(folderNames(services.folder()), std::vector<std::string>{"obLocDB.dat"});
    }
}

TEST_F(SavedFile, ANewFileGetsTheModeTheUmaskLeaves) {
    // The expected modes are 0666 without the masked bits: 0644, 0640, 0600 and 0664.
    for (const mode_t mask : {022, 027, 077, 002}) {
        SCOPED_TRACE(testing::Message() << std::oct << mask);
        const fs::path path = file("obPrefs.dat");
        // Without this, the file from the previous pass would be replaced and would keep its mode,
        // whatever the mask.
        fs::remove(path);
        {
            const Umask umask(mask);
            ASSERT_TRUE(writeFileAtomically(path.string(), newBytes));
        }
        EXPECT_EQ(modeOf(path), 0666 & ~mask);
    }
}

TEST_F(SavedFile, ASymbolicLinkStaysAndTheFileItLeadsToIsReplaced) {
    const fs::path elsewhere = services.folder() / "elsewhere";
    fs::create_directory(elsewhere);
    struct Case {
        const char* what;
        fs::path link;                 // what the data file's link holds
        std::vector<fs::path> chain;   // further links, each leading to the next
        bool targetExists;
    };
    // A relative link is resolved from the folder that holds it. "elsewhere/second" therefore
    // starts at the data folder, while "real.dat" inside that second link starts at elsewhere.
    const Case cases[] = {
        {"absolute link", elsewhere / "real.dat", {}, true},
        {"relative link", "elsewhere/real.dat", {}, true},
        {"link to a link", "elsewhere/second", {"real.dat"}, true},
        {"link to nothing yet", elsewhere / "real.dat", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(elsewhere)) fs::remove(entry.path());
        const fs::path path = file("obSatDB.dat");
        // Removes the link from the previous pass, not the file it points to; create_symlink fails
        // if the name is taken.
        fs::remove(path);
        fs::create_symlink(c.link, path);
        if (!c.chain.empty()) fs::create_symlink(c.chain.front(), elsewhere / "second");
        const fs::path target = elsewhere / "real.dat";
        if (c.targetExists) {
            test::writeFile(target, oldBytes);
            ::chmod(target.c_str(), 0600);
        }

        ASSERT_TRUE(writeFileAtomically(path.string(), newBytes));
        // Renaming a new file onto the link's own path would turn it into a regular file, so the
        // save has to find the end of the chain and replace the file there.
        ASSERT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::read_symlink(path), c.link);
        EXPECT_EQ(test::readFile(target), newBytes);
        if (c.targetExists) {
            EXPECT_EQ(modeOf(target), 0600u);
        }
        EXPECT_EQ(folderNames(services.folder()), (std::vector<std::string>{"elsewhere", "obSatDB.dat"}));
    }
}

TEST_F(SavedFile, AFileKeptFromWritingIsLeftAsItIs) {
    const fs::path path = file("obPassDB.dat");
    test::writeFile(path, oldBytes);
    keepFromWriting(path.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeFileAtomically(path.string(), newBytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // said when it could not be read
    EXPECT_EQ(test::readFile(path), oldBytes);
    // The block holds for the one path it was given, not for its folder.
    EXPECT_TRUE(writeFileAtomically(file("obPrefs.dat").string(), newBytes));  // others are written
}

TEST_F(SavedFile, ACopyIsWholeWithTheOriginalsMode) {
    const fs::path from = file("obLocDB.dat"), to = file("obLocDB.dat.damaged");
    // Large and patterned, so a copy that stops early or repeats a part does not compare equal.
    // The bytes are i * 7 modulo 256: index 37 gives 259, stored as 3.
    std::vector<uint8_t> big(300000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
    test::writeFile(from, big);
    ::chmod(from.c_str(), 0600);
    EXPECT_EQ(copyFileAtomically(from.string(), to.string()), "");
    EXPECT_EQ(test::readFile(to), big);
    EXPECT_EQ(modeOf(to), 0600u);
    // The return value is the problem in words, empty on success. A failed copy must leave the
    // earlier copy at the destination alone, as the next check shows.
    EXPECT_EQ(copyFileAtomically(file("gone").string(), to.string()), "it is gone");
    EXPECT_EQ(test::readFile(to), big);
}

}  // namespace
}  // namespace orbilo
