// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace service_testing {

// Lines, control characters and a NUL, then 300 more bytes.
inline const std::string kForgedBody =
    std::string("ok\n123 scene PressView\r\n\x1b[2J") + '\0' + std::string(300, 'x');

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for the client's tests:
//   GET  /ok       200 "hello from the test"
//   GET  /missing  404 "no such page" (so does any other path)
//   GET  /error    500 "the server broke"
//   GET  /big      200 with bigBody() (several megabytes)
//   GET  /cut      promises 1000 bytes, sends 10 and closes
//   GET  /reset    promises a megabyte, sends part of it and resets the connection
//   GET  /silent   closes without answering
//   GET  /held…    200 "held answer" (any query), once releaseHeld() was called
//   GET  /forged…  200 kForgedBody (any query), a body that tries to pass for trace lines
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
    // Waits (up to a generous bound) until `count` /hang requests have been read in all.
    bool waitForHangingRequest(int count = 1);
    // Waits (up to a generous bound) until every connection so far is closed and its thread ended.
    bool waitUntilIdle();
    // Lets /held requests answer, those waiting and those still to come.
    void releaseHeld();

    // The body of /big: a pattern in which every megabyte differs, so a lost or repeated piece
    // shows.
    static std::string bigBody();

private:
    void acceptLoop();
    void serve(int connection);
    void answerRequest(int connection, const std::string& line, const std::string& body);
    bool waitReadable(int fd);  // false once the server stops

    int listener_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int hanging_ = 0;                       // guarded by mutex_
    int active_ = 0;                        // connections being served, guarded by mutex_
    bool released_ = false;                 // guarded by mutex_
    bool stopping_ = false;                 // guarded by mutex_
    std::vector<std::thread> connections_;  // guarded by mutex_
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
