#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace moxiban::testing {

// An HTTP server on 127.0.0.1 for one test: the routes are set on `http()` before `start()`, which
// returns once the server listens (a stop that came before would be lost, and its thread never end);
// it stops when it goes. Header only: only suites that link cpp-httplib include it.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& http() { return server_; }
    // Answers the port (0 when the server could not bind).
    int start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return 0;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
        return port_;
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace moxiban::testing
