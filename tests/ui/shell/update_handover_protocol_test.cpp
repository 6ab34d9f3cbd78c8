// The lines and paths that orbilo --update and the running program agree on.
#include "ui/shell/update_handover_protocol.h"

#include <sys/stat.h>
#include <sys/un.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_system_services.h"

namespace orbilo {
namespace {

namespace fs = std::filesystem;

TEST(UpdateHandoverPaths, TheFolderItselfWhenThePathFitsElseAPrivateRuntimeFolder) {
    test::FakeSystemServices system;
    const fs::path base = system.folder();
    const fs::path runtime = base / "run", open = base / "open";
    fs::create_directory(runtime);
    fs::create_directory(open);
    // Permissions are set explicitly because the umask can alter those create_directory gives.
    // Mode 0700 makes the runtime folder acceptable, while 0755 lets others enter and must lead to
    // no path.
    chmod(runtime.c_str(), 0700);
    chmod(open.c_str(), 0755);
    // A folder whose socket path is one byte too long for an address.
    const size_t room = sizeof(sockaddr_un{}.sun_path) - 1;
    // The margin of 40 keeps the unsigned subtraction below from wrapping and leaves at least 26
    // letters for the name.
    if (base.string().size() + 40 > room) GTEST_SKIP() << "the temporary folder's path is too long: " << base;
    // With sun_path at 108 bytes, as on Linux, room is 107; a base of 30 characters gives 107 - 30
    // - 1 - 14 + 1 = 63 letters, and 30 + 1 + 63 + 14 = 108 is one more than fits.
    std::string name(room - base.string().size() - 1 - std::string("/obUpdate.sock").size() + 1, 'd');
    const fs::path deep = base / name;
    fs::create_directory(deep);
    ASSERT_EQ((deep / "obUpdate.sock").string().size(), room + 1);
    struct stat info {};
    ASSERT_EQ(stat(deep.c_str(), &info), 0);
    // The name comes from the folder's device and inode numbers, not its path, so it is the same
    // whichever path leads there.
    const std::string keyed = (runtime / ("orbilo-update-" + std::to_string(info.st_dev) + "-" +
                                          std::to_string(info.st_ino) + ".sock")).string();
    // The same folder by another path finds the same socket.
    fs::create_directory_symlink(deep, base / "link");

    // The order in paths counts. Through the short link the folder's own socket path fits and
    // comes first, with the keyed one after it; an empty list means no usable path.
    const struct {
        const char* what;
        fs::path folder;
        std::optional<std::string> runtime;
        std::vector<std::string> paths;
    } cases[] = {
        {"a short path", base, std::nullopt, {(base / "obUpdate.sock").string()}},
        {"too long, no runtime folder", deep, std::nullopt, {}},
        {"too long, a private runtime folder", deep, runtime.string(), {keyed}},
        {"by a link", base / "link", runtime.string(), {(base / "link/obUpdate.sock").string(), keyed}},
        {"a runtime folder others may enter", deep, open.string(), {}},
        {"a relative runtime folder", deep, "run", {}},
        {"a missing runtime folder", deep, (base / "gone").string(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(handoverSocketPaths(c.folder.string(), c.runtime), c.paths);
    }
}

TEST(UpdateHandoverLines, RequestsAreReadBackAndAnythingElseIsRefused) {
    for (const UpdateRequest request : {UpdateRequest{false, 300000}, UpdateRequest{true, 1}}) {
        SCOPED_TRACE(requestLine(request));
        EXPECT_EQ(parseRequestLine(requestLine(request)), request);
    }
    // Pins the exact text, as a round trip would still pass if writer and reader changed together.
    EXPECT_EQ(requestLine({true, 3000}), "update add-new=1 timeout-ms=3000");
    for (const char* bad : {"", "update", "update add-new=2 timeout-ms=5", "update add-new=1 timeout-ms=0",
                            "update add-new=1 timeout-ms=-5", "update add-new=1 timeout-ms=5x",
                            "update add-new=1 timeout-ms=99999999999", "update add-new=1  timeout-ms=5",
                            "UPDATE add-new=1 timeout-ms=5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseRequestLine(bad));
    }
}

TEST(UpdateHandoverLines, RepliesAreReadBackWithTheirLineBreaksFlattened) {
    using Kind = UpdateReply::Kind;
    const struct {
        UpdateReply reply;
        std::string line;
    } cases[] = {
        {{Kind::Line, "https://x/a: 1 updated, 0 added, 0 not in the database", 0},
         "line https://x/a: 1 updated, 0 added, 0 not in the database"},
        {{Kind::Problem, "two\nlines", 0}, "problem two lines"},
        {{Kind::Line, "", 0}, "line "},
        {{Kind::Status, "", 1}, "status 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(replyLine(c.reply), c.line);
        UpdateReply flattened = c.reply;
        // The line break is lost in the line, so reading back gives "two lines" and not the
        // original text; the other rows have no break and return unchanged.
        if (flattened.kind == Kind::Problem) flattened.text = "two lines";
        EXPECT_EQ(parseReplyLine(c.line), flattened);
    }
    // A status needs a number that fits a byte, with nothing after it, so 256 and a trailing space
    // are refused.
    for (const char* bad : {"", "status", "status 256", "status -1", "status 0 ", "lines x", "note x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseReplyLine(bad));
    }
}

}  // namespace
}  // namespace orbilo
