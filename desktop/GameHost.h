#pragma once

#include <memory>
#include <optional>
#include <string>

namespace host::jvm {
class World;
}
class GameApplication;

namespace moxiban::desktop {

struct HostOptions {
    std::string assetsDir;
    // The writable folder: the player's database and settings live there between runs.
    std::string dataDir;
    int screenWidth = 640;
    int screenHeight = 960;
    // Runs under the production package identifier; else a development build.
    bool production = false;
    // Fixes the game's random draws; none: the wall clock's seconds.
    std::optional<long> seed;
    // Log lines go to standard error; else they are dropped.
    bool trace = false;
};

// The desktop stand-in for a device with the game installed: the engine with a headless view, the
// Java world with the game's classes, the content and data folders, and the application started. One
// at a time; it puts the engine back to a fresh process when it goes.
class GameHost {
public:
    // The package identifier a development build runs under (production is the host's default).
    static const std::string kDevelopmentBundleId;

    explicit GameHost(const HostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // One frame of the director's animation interval, or of `dt`.
    void frame();
    void frame(float dt);
    // Simulated seconds since the start.
    double elapsed() const { return elapsed_; }
    long seed() const { return seed_; }
    const HostOptions& options() const { return options_; }
    host::jvm::World& world() { return *world_; }

private:
    HostOptions options_;
    long seed_ = 0;
    double elapsed_ = 0.0;
    std::unique_ptr<host::jvm::World> world_;
    std::unique_ptr<GameApplication> application_;
};

}  // namespace moxiban::desktop
