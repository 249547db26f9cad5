// SPDX-License-Identifier: MIT
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace service_testing {
namespace {

// Serves canned HTTP answers, good and broken, over real loopback sockets. One thread accepts
// connections and gives each its own thread, which reads a request, picks the answer by its first
// line and closes. The counters and flags behind mutex_ tie these threads to the test: changed_ is
// notified after a change, so a test can wait for a state and a held request for its release. A
// byte in the stop pipe ends the blocking waits on sockets. Binding to port 0 lets the system
// choose a free port, which getsockname() then reports.
int boundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// send() may take just part of the text, hence the loop. MSG_NOSIGNAL turns a write to a client
// that has gone into an error return; otherwise SIGPIPE could end the test process. The size comes
// from the string, so a NUL in a body is sent like any other byte.
void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The length is given separately from any body, so that /cut and /reset can promise more than they
// send.
std::string head(int code, std::size_t length, const char* reason = "OK") {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

std::string answer(int code, const char* reason, const std::string& body) {
    return head(code, body.size(), reason) + body;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = boundLoopbackSocket(port_);
    if (::listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
    // The pipe has to exist before the thread starts, because acceptLoop() polls it at once.
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    acceptor_ = std::thread(&LocalHttpServer::acceptLoop, this);
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a /held thread cannot miss it between checking its condition
        // and going to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    const char stop = 'x';
    // Nobody reads this byte, so the pipe stays readable and one write wakes all the threads that
    // poll it, now or later.
    [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &stop, 1);
    // The acceptor goes first: once it has ended, connections_ can no longer grow and is walked
    // without the lock.
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LocalHttpServer::waitForHangingRequest(int count) {
    std::unique_lock lock(mutex_);
    // hanging_ never goes down, so count is a total over the server's life: after one /hang
    // request, waiting for another takes a count of 2.
    return changed_.wait_for(lock, std::chrono::seconds(20),
                             [this, count] { return hanging_ >= count; });
}

bool LocalHttpServer::waitUntilIdle() {
    std::vector<std::thread> finished;
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, std::chrono::seconds(20), [this] { return active_ == 0; }))
            return false;
        // Swapped out under the lock, since the acceptor may add a thread at any moment; the joins
        // then run without holding it up.
        finished.swap(connections_);
    }
    for (std::thread& t : finished) t.join();
    return true;
}

void LocalHttpServer::releaseHeld() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

// The step of 7 runs through all 26 letters, and the megabytes start at a, d, g, j, m and p, so
// equal offsets in different megabytes hold different letters.
std::string LocalHttpServer::bigBody() {
    constexpr std::size_t kMegabytes = 6;
    std::string body;
    body.reserve(kMegabytes << 20);
    for (std::size_t mb = 0; mb < kMegabytes; ++mb)
        for (std::size_t i = 0; i < (1u << 20); ++i)
            body += static_cast<char>('a' + (i * 7 + mb * 3) % 26);
    return body;
}

bool LocalHttpServer::waitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) return false;
        // The stop pipe is looked at first, so stopping wins over data that is still waiting. A
        // hang-up on fd counts as readable, and the caller's recv() then reports it.
        if (fds[1].revents) return false;
        if (fds[0].revents) return true;
    }
}

void LocalHttpServer::acceptLoop() {
    while (waitReadable(listener_)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Counting and storing the thread under one lock keeps waitUntilIdle() from seeing a
        // connection that is half registered.
        std::lock_guard lock(mutex_);
        ++active_;
        connections_.emplace_back(&LocalHttpServer::serve, this, connection);
    }
}

void LocalHttpServer::serve(int connection) {
    std::string request;
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    // Reads until the blank line, then until the body is complete: with headerEnd at 60 and a
    // Content-Length of 5, until 60 + 4 + 5 = 69 bytes. Without that header wanted stays 0 and the
    // headers alone are enough.
    while (headerEnd == std::string::npos || request.size() < headerEnd + 4 + wanted) {
        if (!waitReadable(connection)) break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos &&
            (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
            const std::size_t at = request.find("Content-Length: ");
            if (at != std::string::npos && at < headerEnd)
                wanted = std::stoul(request.substr(at + 16));
        }
    }
    // A client that left, or a stop, before the headers were complete gets no answer.
    if (headerEnd != std::string::npos)
        answerRequest(connection, request.substr(0, request.find("\r\n")),
                      request.substr(headerEnd + 4));
    ::close(connection);
    {
        std::lock_guard lock(mutex_);
        --active_;
    }
    changed_.notify_all();
}

void LocalHttpServer::answerRequest(int connection, const std::string& line,
                                    const std::string& body) {
    // A trailing space in a pattern ends the path, so "GET /ok " does not match /okay; the
    // patterns without one let a query follow.
    auto is = [&line](const char* start) { return line.starts_with(start); };
    if (line.find(" /hang") != std::string::npos) {
        {
            std::lock_guard lock(mutex_);
            ++hanging_;
        }
        changed_.notify_all();
        char buffer[256];
        // Discards what still arrives until the client closes or the server stops, which keeps the
        // connection open meanwhile.
        while (waitReadable(connection) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
    } else if (is("GET /ok ")) {
        sendAll(connection, answer(200, "OK", "hello from the test"));
    } else if (is("POST /echo ")) {
        sendAll(connection, answer(200, "OK", body));
    } else if (is("GET /error ")) {
        sendAll(connection, answer(500, "Internal Server Error", "the server broke"));
    } else if (is("GET /big ")) {
        sendAll(connection, answer(200, "OK", bigBody()));
    } else if (is("GET /cut ")) {
        sendAll(connection, head(200, 1000) + "0123456789");
    } else if (is("GET /reset ")) {
        sendAll(connection, head(200, 1u << 20) + std::string(64 << 10, 'r'));
        // A zero linger time turns the close into a reset, whatever is still unsent.
        const linger resetOnClose{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
    } else if (is("GET /silent ")) {
        // Closed by the caller without a byte of answer.
    } else if (is("GET /forged")) {
        sendAll(connection, answer(200, "OK", kForgedBody));
    } else if (is("GET /held")) {  // any query
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return released_ || stopping_; });
        // When stopping woke the wait instead of a release, the connection closes without an
        // answer.
        if (released_) sendAll(connection, answer(200, "OK", "held answer"));
    } else {
        sendAll(connection, answer(404, "Not Found", "no such page"));
    }
}

RefusingPort::RefusingPort() {
    // Holding the port without listen() makes the system refuse connections and keeps the number
    // from being given to another socket.
    socket_ = boundLoopbackSocket(port_);
}
RefusingPort::~RefusingPort() {
    ::close(socket_);
}
std::string RefusingPort::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace service_testing
