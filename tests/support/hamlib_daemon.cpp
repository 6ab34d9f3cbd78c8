/*
 * Runs a Hamlib daemon on a loopback port for a test and talks to it over TCP. start finds the
 * program in PATH, spawns it and returns once it accepts a connection; ask then sends one command
 * over a connection of its own. port_ outlives kill, so a restarted daemon is reached where it was
 * before, while a pid_ above 0 marks a child that still has to be ended and reaped. The destructor
 * calls kill, so the daemon does not outlive its object.
 */
#include "support/hamlib_daemon.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace orbilo::test {

namespace {

// The first executable match in PATH order wins; an empty string means there is none.
std::string findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Binding to port 0 lets the system choose a free port, which getsockname then reads back. The
// port is free again on return, so another process may take it before the daemon does; start copes
// by trying again. Returns 0 on failure.
int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

int connectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

HamlibDaemon::HamlibDaemon(std::string program) : program_(std::move(program)) {}

HamlibDaemon::~HamlibDaemon() { kill(); }

bool HamlibDaemon::installed(const std::string& program) { return !findProgram(program).empty(); }

bool HamlibDaemon::start() {
    kill();
    const std::string exe = findProgram(program_);
    if (exe.empty()) return false;
    // A restart keeps its port, as a daemon restarted by its user does; the
    // first start takes a free one, and another when it was taken meanwhile.
    const bool restart = port_ != 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // On a first start each further attempt picks a new port. On a restart all ten attempts
        // use the old one.
        if (port_ == 0 || (attempt > 0 && !restart)) port_ = freeLoopbackPort();
        const std::string port = std::to_string(port_);
        // Model 1 is Hamlib's dummy device, so no hardware is needed. argv points into these
        // strings, so args must not change once argv is filled.
        std::vector<std::string> args{exe, "-m", "1", "-T", "127.0.0.1", "-t", port};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            // A failed spawn leaves the id unspecified, and kill must not signal a stray process.
            pid_ = -1;
            return false;
        }
        // Waits up to about 5 seconds, 100 times 50 ms. A connection that succeeds is the sign
        // that the daemon is listening.
        for (int wait = 0; wait < 100; ++wait) {
            if (const int fd = connectLoopback(port_); fd >= 0) {
                ::close(fd);
                return true;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // the port was taken meanwhile
                // waitpid has already reaped the child, so its id may be reused and must be
                // forgotten.
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Ends a child that runs but never answered; after the break above, pid_ is -1 and this
        // does nothing.
        kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void HamlibDaemon::kill() {
    // Makes a repeated call harmless. It also matters because the system call takes 0 or a
    // negative id as a group of processes, not as one.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string HamlibDaemon::askOnce(const std::string& command) const {
    const int fd = connectLoopback(port_);
    if (fd < 0) return {};
    // The leading + asks for Hamlib's extended response, which labels the values and closes with
    // an "RPRT" line holding the result code.
    const std::string line = "+" + command + "\n";
    ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    std::string answer;
    // One deadline covers the whole answer, so a slow trickle of data cannot extend it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The answer is complete when the RPRT line has come with its newline. The search is tested
    // first, so back() is not called on an empty string.
    while (answer.find("RPRT ") == std::string::npos || answer.back() != '\n') {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is checked before the poll because a negative timeout would make poll wait
        // without limit.
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[1024];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        answer.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return answer;
}

std::string HamlibDaemon::ask(const std::string& command) const {
    // rigctld now and then closes a new connection unanswered just after
    // another client has left: such an empty answer is asked again.
    std::string answer;
    // A reply that reports an error also contains "RPRT ", so it ends the loop; only a missing or
    // cut-off reply is asked again.
    for (int attempt = 0; attempt < 5 && answer.find("RPRT ") == std::string::npos; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        answer = askOnce(command);
    }
    return answer;
}

void DummyStation::SetUp() {
    for (const char* program : {"rigctld", "rotctld"})
        if (!HamlibDaemon::installed(program))
            GTEST_SKIP() << program << " is not installed (Debian package libhamlib-utils)";
    // A failed ASSERT, like the skip above, leaves SetUp at once, and GoogleTest then does not run
    // the test body.
    ASSERT_TRUE(rigDaemon.start());
    ASSERT_TRUE(rotDaemon.start());
}

std::string answerValue(const std::string& answer, const std::string& key) {
    const std::string marker = key + ": ";
    const size_t at = answer.find(marker);
    if (at == std::string::npos) return {};
    // For "Frequency: 145000000\nRPRT 0\n" and the key "Frequency" the result is "145000000". If
    // no newline follows, end is npos and substr stops at the end of the text.
    const size_t end = answer.find('\n', at);
    return answer.substr(at + marker.size(), end - at - marker.size());
}

}  // namespace orbilo::test
