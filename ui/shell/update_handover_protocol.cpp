/*
 * Builds the socket paths and turns requests and replies into text lines and back, so that both
 * ends share one format. Each writer has a parser that takes the fixed words off the front and
 * refuses whatever does not fit, giving no value instead of a partly filled one. The line end
 * belongs to the caller: the writers do not add it and the parsers expect it gone. Nothing is kept
 * between calls.
 */
#include "ui/shell/update_handover_protocol.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

#include "store/file_io.h"

namespace orbilo {

namespace {

// A socket address holds the path and its terminating zero.
bool fitsSocketAddress(const std::string& path) { return path.size() < sizeof(sockaddr_un{}.sun_path); }

// A folder of this user's that no one else may enter.
bool isPrivateFolder(const std::string& folder) {
    struct stat info {};
    // Mode 0700 passes, as 0700 & 077 is 0; 0750 leaves 050 and fails. A relative or empty path
    // fails before stat is asked.
    return !folder.empty() && folder.front() == '/' && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not belong to the number, so "12x" is
    // caught by the end check, and a number too large for int by the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

std::vector<std::string> handoverSocketPaths(const std::string& folder,
                                             const std::optional<std::string>& runtimeFolder) {
    std::vector<std::string> paths;
    const std::string inFolder = joinPath(folder, kHandoverSocketName);
    if (fitsSocketAddress(inFolder)) paths.push_back(inFolder);
    struct stat info {};
    if (runtimeFolder && isPrivateFolder(*runtimeFolder) && ::stat(folder.c_str(), &info) == 0) {
        // Device 5 and inode 70 give orbilo-update-5-70.sock, short even when the folder's own
        // path is too long for an address.
        const std::string keyed = joinPath(*runtimeFolder, "orbilo-update-" + std::to_string(info.st_dev) + "-" +
                                                               std::to_string(info.st_ino) + ".sock");
        if (fitsSocketAddress(keyed)) paths.push_back(keyed);
    }
    return paths;
}

std::vector<std::string> handoverSocketPaths(const std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return handoverSocketPaths(folder, runtime ? std::optional<std::string>(runtime) : std::nullopt);
}

std::string requestLine(const UpdateRequest& request) {
    return "update add-new=" + std::string(request.addNew ? "1" : "0") +
           " timeout-ms=" + std::to_string(request.timeoutMs);
}

std::optional<UpdateRequest> parseRequestLine(std::string_view line) {
    UpdateRequest request;
    if (!takePrefix(line, "update add-new=") || line.empty() || (line[0] != '0' && line[0] != '1')) return std::nullopt;
    request.addNew = line[0] == '1';
    line.remove_prefix(1);
    if (!takePrefix(line, " timeout-ms=")) return std::nullopt;
    const std::optional<int> timeout = wholeNumber(line);
    if (!timeout || *timeout < 1) return std::nullopt;
    request.timeoutMs = *timeout;
    return request;
}

std::string replyLine(const UpdateReply& reply) {
    switch (reply.kind) {
        case UpdateReply::Kind::Status: return "status " + std::to_string(reply.status);
        case UpdateReply::Kind::Problem:
        case UpdateReply::Kind::Line: break;
    }
    // A line break left in the text would end the reply early, and the remainder would be read as
    // a reply of its own.
    std::string text = reply.text;
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return (reply.kind == UpdateReply::Kind::Line ? "line " : "problem ") + text;
}

std::optional<UpdateReply> parseReplyLine(std::string_view line) {
    UpdateReply reply;
    if (takePrefix(line, "line ")) {
        reply.kind = UpdateReply::Kind::Line;
    } else if (takePrefix(line, "problem ")) {
        reply.kind = UpdateReply::Kind::Problem;
    } else if (takePrefix(line, "status ")) {
        const std::optional<int> status = wholeNumber(line);
        // An exit status holds 0 to 255, so "status 256" is refused rather than cut down to 0.
        if (!status || *status < 0 || *status > 255) return std::nullopt;
        reply.kind = UpdateReply::Kind::Status;
        reply.status = *status;
        return reply;
    } else {
        return std::nullopt;
    }
    reply.text = std::string(line);
    return reply;
}

bool peerIsSameUser(int socketDescriptor) {
    ucred peer {};
    socklen_t size = sizeof peer;
    // The kernel supplies these credentials, not the peer itself; a failed call, as on a bad
    // descriptor, counts as another user.
    return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

}  // namespace orbilo
