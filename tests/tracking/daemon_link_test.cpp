/*
 * Tests the reading of daemon addresses and the behaviour of DaemonLink when the other end answers
 * well, badly or not at all. A thread of the test plays the daemon on a loopback port and sends
 * fixed bytes for each line it receives. The outcome is read from the kind and code of the reply,
 * and the one-time messages from takeNotice() and takeReconnected().
 */
#include "tracking/daemon_link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace orbilo {
namespace {

TEST(DaemonAddress, ReadFromTheCommandLine) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        int port;
    } const cases[] = {
        {"localhost:4532", "localhost", 4532}, {"127.0.0.1", "127.0.0.1", 4533}, {"[::1]:7000", "::1", 7000},
        {"[::1]", "::1", 4533},                {"host:0", nullptr, 0},            {"host:65536", nullptr, 0},
        {"host:12x", nullptr, 0},              {":4532", nullptr, 0},             {"::1", nullptr, 0},
        {"host:", nullptr, 0},                 {"[::1", nullptr, 0},              {"a b:1", nullptr, 0},
    };
    for (const Case& c : cases) {
        // 4533 is the port for a text that names none; "host:" with an empty port is refused and
        // does not fall back to it. A bare "::1" is refused as well, so an IPv6 address needs its
        // brackets.
        const auto a = parseDaemonAddress(c.text, 4533);
        if (!c.host) {
            EXPECT_FALSE(a) << c.text;
            continue;
        }
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
    }
    EXPECT_EQ((DaemonAddress{"::1", 7000}.text()), "[::1]:7000");
}

// A daemon that answers every command line with the same bytes, then keeps
// the connection open or closes it: the faults a real daemon does not make
// on demand.
class ScriptedDaemon {
public:
    // The port is left 0 so that the kernel picks one. The socket listens before the thread
    // starts, so a client can connect as soon as the object exists.
    ScriptedDaemon(std::string answer, bool closeAfter) : answer_(std::move(answer)), close_(closeAfter) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // shutdown() wakes a waiting accept(), and serve() then returns. It does not wake a recv() on
    // an open connection, so the client has to hang up before the join can end: declare the link
    // after the daemon, so that it is destroyed first.
    ~ScriptedDaemon() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    DaemonAddress address() const { return {"127.0.0.1", port_}; }

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) return;
            char byte;
            bool open = true;
            while (open && !stop_ && ::recv(c, &byte, 1, 0) == 1) {
                // The text of the command is ignored; its line end alone sets off the answer.
                if (byte != '\n') continue;
                for (size_t sent = 0; sent < answer_.size();) {
                    const ssize_t n = ::send(c, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
                    // This leaves only the sending loop; when the client has hung up, the next
                    // recv() ends the connection.
                    if (n <= 0) break;
                    sent += static_cast<size_t>(n);
                }
                open = !close_;
            }
            ::close(c);
        }
    }

    std::string answer_;
    bool close_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Short limits, as some cases run into a timeout. The 80 ms pause in the back-off test has to
// outlast the first back-off set here.
constexpr LinkTimeouts kQuick{300, 300, 50, 200};

TEST(DaemonLink, TellsEachKindOfAnswerApart) {
    // The RPRT line decides: 0 is Ok, a negative code Refused, a positive or unreadable one
    // Garbage. Without that line a short answer is a Timeout, while 1048576 bytes without a line
    // end, or 20000 lines of 7 bytes, count as Garbage.
    struct Case {
        const char* name;
        std::string answer;
        bool closeAfter;
        ReplyKind kind;
        int code;
    } const cases[] = {
        {"values", "get_freq:\nFrequency: 145800000\nRPRT 0\n", false, ReplyKind::Ok, 0},
        {"refused", "set_freq: 1\nRPRT -11\n", false, ReplyKind::Refused, -11},
        {"nothing", "", false, ReplyKind::Timeout, 0},
        {"half an answer", "get_freq:\nFreq", false, ReplyKind::Timeout, 0},
        {"binary", std::string("\x01\x02\xff\n", 4), false, ReplyKind::Garbage, 0},
        {"no number", "RPRT zero\n", false, ReplyKind::Garbage, 0},
        {"positive code", "RPRT 3\n", false, ReplyKind::Garbage, 0},
        {"a flood without end", std::string(1 << 20, 'x'), false, ReplyKind::Garbage, 0},
        {"a flood of lines", [] { std::string s; for (int i = 0; i < 20000; ++i) s += "Key: v\n"; return s; }(), false, ReplyKind::Garbage, 0},
        {"hang up", "", true, ReplyKind::Closed, 0},
    };
    for (const Case& c : cases) {
        ScriptedDaemon daemon(c.answer, c.closeAfter);
        DaemonLink link(daemon.address(), kQuick);
        const DaemonReply reply = link.command("f");
        EXPECT_EQ(reply.kind, c.kind) << c.name;
        EXPECT_EQ(reply.code, c.code) << c.name;
        if (c.kind == ReplyKind::Ok) {
            EXPECT_EQ(reply.value("Frequency"), "145800000");
        }
        // Anything but a protocol answer leaves the link closed, to start clean.
        EXPECT_EQ(link.connected(), c.kind == ReplyKind::Ok || c.kind == ReplyKind::Refused) << c.name;
    }
}

TEST(DaemonLink, SaysOnceThatItFailedAndOnceThatItIsBack) {
    // Started and dropped just to learn a port that was free a moment ago.
    auto daemon = std::make_unique<ScriptedDaemon>("RPRT 0\n", false);
    const DaemonAddress address = daemon->address();
    daemon.reset();  // nothing listens there now
    DaemonLink link(address, kQuick);
    EXPECT_EQ(link.command("f").kind, ReplyKind::Unreachable);
    const auto first = link.takeNotice();
    ASSERT_TRUE(first);
    EXPECT_NE(first->find(address.text() + ": "), std::string::npos) << *first;
    // Not tried again before the back-off, and not told again.
    EXPECT_EQ(link.command("f").kind, ReplyKind::NotConnected);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(link.command("f").kind, ReplyKind::Unreachable);
    EXPECT_FALSE(link.takeNotice());

    // A daemon would read this as two commands. Refused comes back although the link is down, so
    // the text is checked before a connection is tried.
    EXPECT_EQ(link.command("F 1\n+F 2").kind, ReplyKind::Refused);  // never sent: it holds a line break
}

TEST(DaemonLink, ComesBackWhenTheDaemonDoes) {
    ScriptedDaemon daemon("get_freq:\nFrequency: 1\nRPRT 0\n", false);
    DaemonLink link({"127.0.0.1", 1}, kQuick);  // port 1: refused
    EXPECT_FALSE(link.command("f").ok());
    EXPECT_TRUE(link.takeNotice());
    // A second, separate link: its first connection already counts for takeReconnected(), which
    // tells it once and is then false.
    DaemonLink back(daemon.address(), kQuick);
    EXPECT_TRUE(back.command("f").ok());
    EXPECT_TRUE(back.takeReconnected());
    EXPECT_FALSE(back.takeReconnected());
    EXPECT_FALSE(back.takeNotice());  // it never failed: nothing to tell
}

}  // namespace
}  // namespace orbilo
