/*
 * Talks to a daemon over TCP, one text command and one answer at a time, with time limits on
 * connecting, sending and reading. command() connects when needed, sends a line and hands over to
 * readReply(), which collects lines until the closing RPRT line. Failures of the link go through
 * fail(), which closes the socket and sets the time before which no new attempt is made; a refusal
 * by the daemon leaves the connection open. Notices and the reconnected flag wait in the object
 * until the caller takes them.
 */
#include "tracking/daemon_link.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace orbilo {

namespace {

// A deadline already past gives 0, so that poll returns at once; a negative value would make it
// wait without limit.
int millisecondsLeft(DaemonLink::Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - DaemonLink::Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the events on fd until the deadline; false on a time-out.
bool waitFor(int fd, short events, DaemonLink::Clock::time_point deadline) {
    // A signal restarts the wait with only the time that is left. An error or hang-up on the
    // socket also counts as ready, and the socket call that follows reports it.
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, millisecondsLeft(deadline));
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) return false;
    }
}

// A connected non-blocking socket, or -1 with why not in problem.
int connectTo(const DaemonAddress& address, int timeoutMs, std::string& problem) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    if (const int rc = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        problem = std::string("cannot find the host: ") + ::gai_strerror(rc);
        return -1;
    }
    // One deadline covers all the addresses together. It starts after the lookup, so timeoutMs
    // does not bound getaddrinfo.
    const auto deadline = DaemonLink::Clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = -1;
    problem = "no address";
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            problem = std::strerror(errno);
            continue;
        }
        int error = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                if (!waitFor(fd, POLLOUT, deadline)) {
                    error = ETIMEDOUT;
                } else {
                    // Writable only means that the attempt has ended. SO_ERROR tells how: 0 keeps
                    // the socket, anything else closes it and moves on to the next address.
                    socklen_t size = sizeof error;
                    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
                }
            }
        }
        if (error != 0) {
            problem = error == ETIMEDOUT ? "no answer to the connection" : std::strerror(error);
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd >= 0) {
        const int one = 1;  // commands are single short lines: send each at once
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// Also drops a carriage return at the end, so lines ending in CR LF read the same as those ending
// in LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string DaemonAddress::text() const {
    // Only an IPv6 host contains a colon; the brackets keep its colons apart from the one before
    // the port, and parseDaemonAddress() reads this form back.
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// "[::1]:4000" gives host ::1 and port 4000, and "box" gives host box with the default port. "::1"
// without brackets is turned down, as its last group could be a port.
std::optional<DaemonAddress> parseDaemonAddress(std::string_view text, int defaultPort) {
    DaemonAddress a;
    std::string_view portText;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        a.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            portText = rest.substr(1);
        }
    } else {
        const size_t colon = text.rfind(':');
        if (colon != std::string_view::npos && text.find(':') != colon) return std::nullopt;  // bare IPv6
        a.host = std::string(text.substr(0, colon));
        if (colon != std::string_view::npos) portText = text.substr(colon + 1);
    }
    if (a.host.empty() || a.host.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
    a.port = defaultPort;
    // The test for a final colon sends "box:" into the number check, where the empty port fails,
    // instead of letting it pass with the default port.
    if (!portText.empty() || text.back() == ':') {
        int port = 0;
        const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The whole text must be used up: "80x" stops at the x and is turned down.
        if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
            return std::nullopt;
        a.port = port;
    }
    return a;
}

std::optional<std::string> DaemonReply::value(std::string_view key) const {
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return std::nullopt;
}

std::string replyWord(const DaemonReply& reply) {
    switch (reply.kind) {
    case ReplyKind::Ok: return "ok";
    case ReplyKind::Refused: return "refused (RPRT " + std::to_string(reply.code) + ")";
    case ReplyKind::NotConnected: return "offline";
    case ReplyKind::Unreachable: return "unreachable";
    case ReplyKind::Timeout: return "no answer";
    case ReplyKind::Garbage: return "garbage";
    case ReplyKind::Closed: return "closed";
    }
    return "?";
}

DaemonLink::DaemonLink(DaemonAddress address, LinkTimeouts timeouts)
    : address_(std::move(address)), timeouts_(timeouts), retryMs_(timeouts.firstRetryMs) {}

DaemonLink::~DaemonLink() { close(); }

void DaemonLink::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Until nextTry_ is reached this returns false without touching the network, so frequent callers
// do not wait for a connection time-out on each call. True means a socket is open, not that the
// daemon answers.
bool DaemonLink::ensureConnected() {
    if (fd_ >= 0) return true;
    if (Clock::now() < nextTry_) return false;
    std::string problem;
    fd_ = connectTo(address_, timeouts_.connectMs, problem);
    if (fd_ < 0) {
        fail(ReplyKind::Unreachable, problem);
        return false;
    }
    reconnected_ = true;
    return true;
}

DaemonReply DaemonLink::connect() {
    DaemonReply reply;
    reply.kind = ReplyKind::Ok;
    if (fd_ >= 0) return reply;
    // Must be noted first: a failed attempt moves nextTry_ into the future, and then an attempt
    // just made would look like one that was held back.
    const bool tried = Clock::now() >= nextTry_;
    if (ensureConnected()) return reply;
    reply.kind = tried ? ReplyKind::Unreachable : ReplyKind::NotConnected;
    reply.detail = lastProblem_;
    return reply;
}

// Closing also discards an answer that arrives late, which would otherwise be read as the answer
// to the next command. The wait doubles up to the limit: a first wait of 1000 ms and a limit of
// 5000 give 1000, 2000, 4000, 5000. Only the first failure of a series leaves a notice.
DaemonReply DaemonLink::fail(ReplyKind kind, std::string detail) {
    close();
    lastProblem_ = detail;
    nextTry_ = Clock::now() + std::chrono::milliseconds(retryMs_);
    retryMs_ = std::min(retryMs_ * 2, timeouts_.maxRetryMs);
    if (!failing_) {
        failing_ = true;
        notice_ = address_.text() + ": " + detail + "; trying again";
    }
    DaemonReply reply;
    reply.kind = kind;
    reply.detail = std::move(detail);
    return reply;
}

DaemonReply DaemonLink::command(std::string_view text) {
    // A line break inside the text would make two commands of it, while only one answer is read.
    // The refusal is made here and leaves the link and its retry times alone. Bytes above 0x7f
    // pass.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            DaemonReply reply;
            reply.kind = ReplyKind::Refused;
            reply.code = -1;
            reply.detail = "a command with a control character was not sent";
            return reply;
        }
    if (DaemonReply reply = connect(); !reply.ok()) return reply;
    const std::string line = "+" + std::string(text) + "\n";
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.replyMs);
    size_t sent = 0;
    while (sent < line.size()) {
        // MSG_NOSIGNAL turns a lost peer into an error code; otherwise SIGPIPE could end the
        // program.
        const ssize_t n = ::send(fd_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The send buffer is full: wait for room, then go on from sent. Past the deadline this
        // falls through to the failure below.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd_, POLLOUT, deadline)) continue;
        return fail(ReplyKind::Closed, "the connection was lost");
    }
    DaemonReply reply = readReply();
    // Connecting alone does not reset the wait. A daemon that accepts connections but gives no
    // valid answer is therefore tried less and less often, and is not announced as connected
    // again.
    if (reply.kind == ReplyKind::Ok || reply.kind == ReplyKind::Refused) {
        // The daemon answers: the link works, whatever the device said.
        retryMs_ = timeouts_.firstRetryMs;
        if (failing_) {
            failing_ = false;
            notice_ = address_.text() + ": connected again";
        }
    }
    return reply;
}

DaemonReply DaemonLink::readReply() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.replyMs);
    std::string buffer;
    DaemonReply reply;
    size_t lineStart = 0;
    for (;;) {
        // Every complete line so far.
        for (size_t end; (end = buffer.find('\n', lineStart)) != std::string::npos; lineStart = end + 1) {
            // A view into buffer, which stays valid because buffer grows only after this loop;
            // whatever goes into the reply is copied.
            const std::string_view line = trim(std::string_view(buffer).substr(lineStart, end - lineStart));
            for (const char c : line)
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return fail(ReplyKind::Garbage, "an answer that is not text");
            // "RPRT 0" ends the answer as Ok and "RPRT -1" as Refused with code -1; a positive
            // number counts as garbage.
            if (line.substr(0, 5) == "RPRT ") {
                const std::string_view number = trim(line.substr(5));
                int code = 0;
                const auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), code);
                if (ec != std::errc() || p != number.data() + number.size())
                    return fail(ReplyKind::Garbage, "an answer that is not the protocol's");
                // One command gets one answer, so bytes after the closing line mean that the two
                // sides are out of step.
                if (end + 1 != buffer.size()) return fail(ReplyKind::Garbage, "more answer than was asked for");
                reply.code = code;
                reply.kind = code == 0 ? ReplyKind::Ok : ReplyKind::Refused;
                if (code > 0) return fail(ReplyKind::Garbage, "an answer that is not the protocol's");
                return reply;
            }
            reply.lines.emplace_back(line);
            // Split at the first colon only: "Time: 21:34" gives the key Time and the value 21:34.
            // Lines without a colon are kept in lines alone.
            if (const size_t colon = line.find(':'); colon != std::string_view::npos)
                reply.values.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
        }
        // Checked before reading, because recv is given only the room left: with no room it would
        // return 0, which is taken below for a closed connection.
        if (buffer.size() >= kMaxReplyBytes) return fail(ReplyKind::Garbage, "an answer too long for the protocol");
        if (!waitFor(fd_, POLLIN, deadline)) return fail(ReplyKind::Timeout, "no answer within the time-out");
        char chunk[2048];
        const ssize_t n = ::recv(fd_, chunk, std::min(sizeof chunk, kMaxReplyBytes - buffer.size()), 0);
        if (n == 0) return fail(ReplyKind::Closed, "the daemon closed the connection");
        if (n < 0) {
            // Nothing to read after all; the loop returns to waitFor, and the deadline still
            // holds.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return fail(ReplyKind::Closed, std::string("the connection was lost: ") + std::strerror(errno));
        }
        buffer.append(chunk, static_cast<size_t>(n));
    }
}

std::optional<std::string> DaemonLink::takeNotice() {
    std::optional<std::string> n = std::move(notice_);
    // A moved-from optional still holds a value, so without the reset the next call would return
    // an emptied notice.
    notice_.reset();
    return n;
}

bool DaemonLink::takeReconnected() {
    const bool r = reconnected_;
    reconnected_ = false;
    return r;
}

}  // namespace orbilo
