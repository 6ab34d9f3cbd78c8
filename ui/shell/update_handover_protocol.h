#pragma once
// How orbilo --update hands its update to the program that has the data
// folder open (and so its lock): over a local socket, one request line, then
// reply lines until the last, which carries the exit status.
//
//   request   "update add-new=1 timeout-ms=300000"
//   replies   "line TEXT"     a summary line, for standard output
//             "problem TEXT"  a message, for standard error
//             "status N"      the last: the status --update ends with
//
// No Qt here: the paths, the lines and the peer check are plain values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbilo {

inline constexpr const char* kHandoverSocketName = "obUpdate.sock";
// Longer lines are no lines of this protocol.
constexpr size_t kHandoverRequestMax = 128;
constexpr size_t kHandoverReplyMax = 65536;

// Where the program holding the folder's lock listens, in the order it tries
// them and --update looks: kHandoverSocketName in the folder, when the path
// fits a socket address; then, with a runtime folder ($XDG_RUNTIME_DIR) that
// is this user's own and closed to others (mode 700), a socket in it named
// by the folder's device and inode numbers, so that any path of the folder
// finds it. Empty when neither can be used.
std::vector<std::string> handoverSocketPaths(const std::string& folder,
                                             const std::optional<std::string>& runtimeFolder);
// The same with this process's $XDG_RUNTIME_DIR.
std::vector<std::string> handoverSocketPaths(const std::string& folder);

struct UpdateRequest {
    bool addNew = false;  // add satellites not yet in the database
    int timeoutMs = 300000;
    bool operator==(const UpdateRequest&) const = default;
};

std::string requestLine(const UpdateRequest& request);
// None for anything but a request line as requestLine writes it (without its
// line end), with a time-out of at least one millisecond.
std::optional<UpdateRequest> parseRequestLine(std::string_view line);

struct UpdateReply {
    enum class Kind { Line, Problem, Status };
    Kind kind = Kind::Line;
    std::string text;  // Line, Problem
    int status = 0;    // Status
    bool operator==(const UpdateReply&) const = default;
};

// One reply line, line breaks in the text made blanks.
std::string replyLine(const UpdateReply& reply);
std::optional<UpdateReply> parseReplyLine(std::string_view line);

// Whether the process at the other end of the connected local socket runs as
// this process's user.
bool peerIsSameUser(int socketDescriptor);

}  // namespace orbilo
