/*
 * Serves canned HTTP answers to tests from threads inside the test process. One thread accepts
 * connections and gives each its own thread, which reads a request, records its path, copies the
 * answer set for that path and plays it out. The answers, the recorded paths and the list of
 * connection threads share one mutex. The waiting loops look at running_ at short intervals, so
 * the destructor can clear it and then join the threads.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace orbilo::test {

namespace {

// send() may take only part of the data, so the rest is offered again. MSG_NOSIGNAL makes a client
// that hung up show as false here; otherwise SIGPIPE could end the whole test program.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool sendAll(int fd, const std::string& text) { return sendAll(fd, text.data(), text.size()); }

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one; getsockname() below reads back which it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // port_ stays 0 and no thread is started, which is why the destructor checks joinable().
        running_ = false;
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    running_ = false;
    // The acceptor goes first, as it is the one that adds to connections_. The joins hold no lock,
    // because serve() needs mutex_ to finish.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : connections_) t.join();
    if (listener_ >= 0) ::close(listener_);
}

void LocalHttpServer::answer(const std::string& path, HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Sleeps in steps of 10 ms, so stopping the server cuts a long wait short; false means it was
// stopped.
bool LocalHttpServer::waitWhileRunning(int milliseconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (running_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return running_;
}

void LocalHttpServer::acceptLoop() {
    while (running_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to running_ even when no client comes.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

void LocalHttpServer::serve(int connection) {
    // The request line and headers, up to the blank line.
    std::string request;
    char buffer[4096];
    while (running_ && request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    // Without a blank, npos + 1 wraps to 0, which gives an empty path. For "GET /a HTTP/1.1" start
    // is 4 and the next blank is at 6, so the path is "/a".
    const size_t start = request.find(' ') + 1;
    const std::string path = start > 0 ? request.substr(start, request.find(' ', start) - start) : std::string();
    HttpAnswer answer;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        const auto it = answers_.find(path);
        // Copied, so the lock is not held while sending and a later answer() does not alter this
        // one.
        if (it != answers_.end()) answer = it->second;
        else answer.status = 404;
    }
    const std::string status = "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonOf(answer.status) + "\r\n";
    switch (answer.kind) {
        case HttpAnswer::Kind::Reply: {
            std::string head = status + "Content-Type: " + answer.contentType +
                               "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\n";
            if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
            if (!answer.contentEncoding.empty()) head += "Content-Encoding: " + answer.contentEncoding + "\r\n";
            sendAll(connection, head + "Connection: close\r\n\r\n" + answer.body);
            break;
        }
        case HttpAnswer::Kind::Silent: waitWhileRunning(60000); break;
        case HttpAnswer::Kind::Stream: {
            if (!sendAll(connection, status + "Content-Type: text/plain\r\nConnection: close\r\n\r\n")) break;
            const std::string chunk(1 << 16, 'x');
            // Whole chunks go out, so the total is rounded up to a multiple of 65536: 100000 gives
            // 131072. With no length in the head, the close marks the end of the body.
            for (uint64_t sent = 0; running_ && sent < answer.streamBytes; sent += chunk.size())
                if (!sendAll(connection, chunk)) break;
            break;
        }
        case HttpAnswer::Kind::Trickle: {
            if (!sendAll(connection, status + "Content-Type: text/plain\r\nContent-Length: " +
                                         std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n"))
                break;
            for (const char c : answer.body)
                if (!sendAll(connection, &c, 1) || !waitWhileRunning(answer.trickleMs)) break;
            break;
        }
        case HttpAnswer::Kind::Declared:
            // Only the four bytes of "ISS\n" follow the head, so with a larger declared length the
            // client is left waiting for the rest.
            if (sendAll(connection, status + "Content-Type: text/plain\r\nContent-Length: " +
                                        std::to_string(answer.streamBytes) + "\r\nConnection: close\r\n\r\nISS\n"))
                waitWhileRunning(60000);
            break;
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

}  // namespace orbilo::test
