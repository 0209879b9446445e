#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lumo::test {

// A tiny HTTP server on 127.0.0.1 and a free port, for the life of a test. It answers every request
// with the status and body set last, or, once Silent() is called, accepts and reads requests but never
// answers (a server that hangs). It records the path of every request it read.
class LocalHttpServer {
public:
    LocalHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("socket failed");
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;  // the system picks a free port
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0)
            throw std::runtime_error("bind/listen on 127.0.0.1 failed");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // `headers`: extra header lines, each ending in "\r\n" (a redirect's Location, say).
    void Respond(int status, std::string body, std::string headers = "") {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        headers_ = std::move(headers);
        silent_ = false;
    }
    void Silent() {
        std::lock_guard lock(mutex_);
        silent_ = true;
    }

    int port() const { return port_; }
    // "http://127.0.0.1:PORT/": a root address as the game's settings hold it.
    std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            Serve(fd);
        }
    }

    void Serve(int fd) {
        std::string request;
        char buf[4096];
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, size_t(n));
        }
        const size_t a = request.find(' '), b = request.find(' ', a + 1);
        std::string out;
        {
            std::lock_guard lock(mutex_);
            if (a != std::string::npos && b != std::string::npos)
                paths_.push_back(request.substr(a + 1, b - a - 1));
            if (silent_) {
                held_.push_back(fd);  // open and unanswered until the server goes
                return;
            }
            out = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: text/plain\r\n" + headers_ +
                  "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
        }
        for (size_t sent = 0; sent < out.size();) {
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        ::close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::string headers_;
    bool silent_ = false;
    std::vector<std::string> paths_;
    std::vector<int> held_;
};

// Calls `step` (one frame) until `done` holds, pausing a little between frames so the server thread
// and the network can move; gives up after about `limitSeconds` of real time. This only bounds a wait:
// no test asserts how long anything took.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      double limitSeconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace lumo::test
