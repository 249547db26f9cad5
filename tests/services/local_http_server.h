#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace service_testing {

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for the client's tests:
//   GET  /ok       200 "hello from the test"
//   GET  /missing  404 "no such page"
//   POST /echo     200 with the request body
//   any  /hang     reads the request and never answers
// One thread per connection; everything stops and is joined when the server is destroyed.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const;
    // Waits (up to a generous bound) until a /hang request has been read; false if none came.
    bool waitForHangingRequest();

private:
    void acceptLoop();
    void serve(int connection);
    bool waitReadable(int fd);  // false once the server stops

    int listener_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable hung_;
    int hanging_ = 0;
    std::vector<std::thread> connections_;
};

// A port on 127.0.0.1 that refuses connections: bound while it lives, never listening.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace service_testing
