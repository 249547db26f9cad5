/*
 * Serves a few fixed HTTP answers over plain sockets on the loopback address, and holds a port
 * that refuses connections. The accepting thread hands each connection to a new thread, which
 * reads one request, answers it by its first line and closes. These threads wait for input in
 * waitReadable, which watches their socket together with a stop pipe, so a single byte from the
 * destructor ends all the waiting.
 */
#include "tests/services/local_http_server.h"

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

// Returns a bound socket that the caller must close, and puts its port number into `port`.
int boundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below tells which one it was.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the text, so the loop goes on from where it stopped. If the client
// has gone, the rest is dropped quietly.
void sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and could end the whole test process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The length counts the body's bytes, and "Connection: close" matches serve, which handles one
// request per connection.
std::string answer(int code, const char* reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = boundLoopbackSocket(port_);
    if (::listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Started last, because the loop uses the listener and the stop pipe at once.
    acceptor_ = std::thread(&LocalHttpServer::acceptLoop, this);
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 'x';
    [[maybe_unused]] const ssize_t n = ::write(stopPipe_[1], &stop, 1);
    // The acceptor is joined first: after that nothing adds to `connections_`, so the list can be
    // walked without the lock. The descriptors are closed only when no thread polls them any more.
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LocalHttpServer::waitForHangingRequest() {
    std::unique_lock lock(mutex_);
    // `hanging_` is never counted down, so a request that came before this call is noticed too.
    return hung_.wait_for(lock, std::chrono::seconds(20), [this] { return hanging_ > 0; });
}

bool LocalHttpServer::waitReadable(int fd) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) return false;
        // Checked before the socket, so stopping wins over input that is still waiting. Nobody
        // reads the byte, so the pipe stays readable for every thread that polls it.
        if (fds[1].revents) return false;
        if (fds[0].revents) return true;
    }
}

void LocalHttpServer::acceptLoop() {
    while (waitReadable(listener_)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back(&LocalHttpServer::serve, this, connection);
    }
}

void LocalHttpServer::serve(int connection) {
    std::string request;
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    // Reads until the blank line is found and then until the body is complete. With the blank line
    // at 100 and a length of 25, that takes 100 + 4 + 25 = 129 bytes.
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
    if (headerEnd != std::string::npos) {
        const std::string line = request.substr(0, request.find("\r\n"));
        const std::string body = request.substr(headerEnd + 4);
        if (line.find(" /hang") != std::string::npos) {
            {
                std::lock_guard lock(mutex_);
                ++hanging_;
            }
            hung_.notify_all();
            // Discards whatever else arrives and ends when the client closes the connection or the
            // server stops.
            while (waitReadable(connection) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
            }
        } else if (line.starts_with("GET /ok ")) {
            sendAll(connection, answer(200, "OK", "hello from the test"));
        } else if (line.starts_with("POST /echo ")) {
            sendAll(connection, answer(200, "OK", body));
        } else {
            sendAll(connection, answer(404, "Not Found", "no such page"));
        }
    }
    ::close(connection);
}

RefusingPort::RefusingPort() {
    socket_ = boundLoopbackSocket(port_);
}
RefusingPort::~RefusingPort() {
    ::close(socket_);
}
std::string RefusingPort::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace service_testing
