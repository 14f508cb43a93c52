#pragma once

#include <memory>
#include <string>

namespace moxiban::desktop {

// The social network's picture service on loopback, for a scripted social network: for a user key it
// answers the picture's address as the graph service does, then serves "<key>.png" from a folder.
class PictureServer {
public:
    explicit PictureServer(std::string folder);
    ~PictureServer();
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    // "http://127.0.0.1:<port>/", the graph base the picture loader asks; empty when it did not start.
    const std::string& base() const { return base_; }

    struct Server;

private:
    std::unique_ptr<Server> server_;
    std::string base_;
};

}  // namespace moxiban::desktop
