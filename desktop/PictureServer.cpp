#include "desktop/PictureServer.h"

#include <httplib.h>

#include <signal.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace moxiban::desktop {

struct PictureServer::Server {
    httplib::Server http;
    std::thread thread;
    std::atomic<bool> ended{false};
};

namespace {

// cpp-httplib's server ignores SIGPIPE when it is made, so that a client going away cannot end the
// process. Where a handler was in place already (a Java VM's, which expects to keep it) that one is
// put back: it deals with the signal itself.
std::unique_ptr<PictureServer::Server> makeServer() {
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);
    auto server = std::make_unique<PictureServer::Server>();
    const bool hadHandler =
        (before.sa_flags & SA_SIGINFO) ? before.sa_sigaction != nullptr : before.sa_handler != SIG_DFL;
    if (hadHandler) sigaction(SIGPIPE, &before, nullptr);
    return server;
}

}  // namespace

PictureServer::PictureServer(std::string folder) : server_(makeServer()) {
    auto& http = server_->http;
    // Keys are letters, digits, "_" and "-" only: nothing outside the folder is ever named.
    http.Get(R"(/([A-Za-z0-9_-]+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string key = req.matches[1];
        res.set_content(R"({"data":{"height":100,"is_silhouette":false,"url":")" + base_ + "pic/" + key +
                            R"(.png","width":100}})",
                        "application/json");
    });
    http.Get(R"(/pic/([A-Za-z0-9_-]+)\.png)", [folder](const httplib::Request& req, httplib::Response& res) {
        std::ifstream in(std::filesystem::path(folder) / (std::string(req.matches[1]) + ".png"),
                         std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), "image/png");
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    server_->thread = std::thread([this] {
        server_->http.listen_after_bind();
        server_->ended = true;
    });
    // A stop before the server listens would be lost.
    while (!http.is_running() && !server_->ended)
        std::this_thread::yield();
    if (server_->ended) return;
    base_ = "http://127.0.0.1:" + std::to_string(port) + "/";
}

PictureServer::~PictureServer() {
    server_->http.stop();
    if (server_->thread.joinable()) server_->thread.join();
}

}  // namespace moxiban::desktop
