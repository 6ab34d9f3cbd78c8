#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests that download: it listens
// on a free port of the loopback address only, answers each connection from
// a table of paths, and stops when destroyed. Every answer closes its
// connection.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orbilo::test {

struct HttpAnswer {
    enum class Kind {
        Reply,     // status, headers and body, with its length
        Silent,    // reads the request and never answers
        Stream,    // status 200 and `streamBytes` of body without a length, then closes
        Declared,  // status 200 declaring a body of `streamBytes`, sends a little and waits
        Trickle,   // status 200 and `body` with its length, one byte every `trickleMs`
    };
    Kind kind = Kind::Reply;
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::string location;  // a Location header for redirects
    std::string contentEncoding;  // a Content-Encoding header ("gzip", "deflate") for a Reply
    uint64_t streamBytes = 0;
    int trickleMs = 1000;
};

class LocalHttpServer {
public:
    LocalHttpServer();  // listening once constructed; port() is 0 when it could not
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void answer(const std::string& path, HttpAnswer answer);
    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // The paths asked for so far, in order.
    std::vector<std::string> requests() const;

private:
    void acceptLoop();
    void serve(int connection);
    bool waitWhileRunning(int milliseconds) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> running_{true};
    mutable std::mutex mutex_;
    std::map<std::string, HttpAnswer> answers_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace orbilo::test
