#pragma once
// One TCP connection to a radio or rotator daemon speaking the hamlib text
// protocol. Every command is sent in the extended response form ("+f"), whose
// answer always ends with a line "RPRT n", so that the end of each answer is
// known whatever the command. All I/O is bounded: a connect and an answer each
// have a time-out, an answer larger than a few kilobytes is garbage, and any
// answer that is not understood closes the connection so that the next one
// starts clean. After a failure the connection is tried again with a
// back-off that doubles up to a ceiling.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbilo {

struct DaemonAddress {
    std::string host;
    int port = 0;
    std::string text() const;  // "host:port", brackets around an IPv6 host
};

// "host:port", "[::1]:port" or "host" (defaultPort). Empty when it is none.
std::optional<DaemonAddress> parseDaemonAddress(std::string_view text, int defaultPort);

enum class ReplyKind {
    Ok,            // RPRT 0
    Refused,       // RPRT n with n < 0: the daemon or the device said no
    NotConnected,  // no connection, or not yet time to try again
    Unreachable,   // the connection could not be made
    Timeout,       // nothing, or not all, within the time-out
    Garbage,       // an answer that is not the protocol's
    Closed,        // the daemon closed the connection
};

struct DaemonReply {
    ReplyKind kind = ReplyKind::NotConnected;
    int code = 0;                                              // n of RPRT n
    std::vector<std::pair<std::string, std::string>> values;   // "Key: value" lines
    std::vector<std::string> lines;                            // every line before RPRT
    std::string detail;                                        // for messages

    bool ok() const { return kind == ReplyKind::Ok; }
    // The value of the first "key: value" line with that key.
    std::optional<std::string> value(std::string_view key) const;
};

// "ok", "refused (RPRT -11)", "offline", "unreachable", "no answer", "garbage",
// "closed": a word for the status column.
std::string replyWord(const DaemonReply& reply);

struct LinkTimeouts {
    int connectMs = 1000;
    int replyMs = 1500;
    int firstRetryMs = 500;
    int maxRetryMs = 8000;
};

class DaemonLink {
public:
    using Clock = std::chrono::steady_clock;

    DaemonLink(DaemonAddress address, LinkTimeouts timeouts = {});
    ~DaemonLink();
    DaemonLink(const DaemonLink&) = delete;
    DaemonLink& operator=(const DaemonLink&) = delete;

    const DaemonAddress& address() const { return address_; }
    bool connected() const { return fd_ >= 0; }
    // Connects unless connected or a retry is not yet due; true when connected.
    bool ensureConnected();
    // Connects as ensureConnected does: an Ok reply when connected, else
    // Unreachable after a failed try or NotConnected while the retry waits.
    DaemonReply connect();
    void close();

    // Sends one command (without the '+' and the newline), connecting first
    // when needed. A command holding a control character is not sent.
    DaemonReply command(std::string_view text);

    // A line for the user when the link went from working to failing or back:
    // each change is told once. Empty when nothing changed.
    std::optional<std::string> takeNotice();
    // True once after each new connection: the device may have lost what it
    // was told, so the caller sends it all again.
    bool takeReconnected();

    // Why the link fails, while it does; empty while it works.
    std::string problem() const { return failing_ ? lastProblem_ : std::string(); }
    // When the next connection is tried, while there is none.
    Clock::time_point nextTry() const { return nextTry_; }

    static constexpr size_t kMaxReplyBytes = 16384;

private:
    DaemonReply fail(ReplyKind kind, std::string detail);
    DaemonReply readReply();

    DaemonAddress address_;
    LinkTimeouts timeouts_;
    int fd_ = -1;
    Clock::time_point nextTry_{};
    int retryMs_ = 0;
    bool failing_ = false;       // the state last told
    bool reconnected_ = false;
    std::optional<std::string> notice_;
    std::string lastProblem_;
};

}  // namespace orbilo
