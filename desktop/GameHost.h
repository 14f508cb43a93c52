#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/vm/NativeTable.h"

namespace host::jvm {
class World;
}
namespace host::vm {
class Bridge;
}
class GameApplication;

namespace moxiban::desktop {
class PictureServer;
}
namespace backend {
class BackendServer;
}

namespace moxiban::desktop {

struct HostOptions {
    std::string assetsDir;
    // The writable folder: the player's database and settings live there between runs.
    std::string dataDir;
    int screenWidth = 640;
    int screenHeight = 960;
    // Runs under the production package identifier; else a development build.
    bool production = false;
    // The development build's debug console port (0: any free one); none: the game's own.
    std::optional<int> consolePort;
    // Fixes the game's random draws; none: the wall clock's seconds.
    std::optional<long> seed;
    // Log lines go to standard error; else they are dropped.
    bool trace = false;
    // How the purchase plug-in ends every purchase: "succeed", "fail" or "cancel" (the player backs
    // out), or "restore".
    std::string purchases = "succeed";
    // The host classes run in this real Java VM, through their generated Java forms and this native
    // table, instead of in the in-process Java world. The VM must have loaded the game library.
    JavaVM* javaVm = nullptr;
    std::span<const host::vm::NativeMethod> javaNatives;
    // A scripted social network to play with, and its pictures' folder (served over loopback).
    std::string socialFixture;
    std::string socialPictures;
    // The backend server's folder (its players' files, "content/" the files it serves); empty: no backend.
    std::string backendDir;
};

// The desktop stand-in for a device with the game installed: the engine with a headless view, the
// Java world with the game's classes (in-process, or bridged into a real VM), the content and data
// folders, and the application started. One at a time; it puts the engine back to a fresh process when
// it goes.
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
    // Frames until the loading scene has handed over to the main menu (at most `maxFrames`; none once
    // it has); false when it did not. The game's random clock starts there, so a level opened next
    // draws the same with a seed however long loading took.
    bool finishLoading(int maxFrames = kLoadingFrames);
    // The game ended its process (the back key): the director's end reached the host, `endCount`
    // times (once, when all is well).
    bool ended() const { return endCount_ > 0; }
    int endCount() const { return endCount_; }

    // More than loading ever takes: 53 steps of 4 frames, and some frames for the hand-over.
    static constexpr int kLoadingFrames = 400;
    // Simulated seconds since the start.
    double elapsed() const { return elapsed_; }
    long seed() const { return seed_; }
    const HostOptions& options() const { return options_; }
    host::jvm::World& world() { return *world_; }
    // The backend server the host started (null without one).
    backend::BackendServer* backendServer() { return backend_.get(); }
    // What kept the host from starting as asked (a social fixture it could not read); empty when none.
    const std::string& error() const { return error_; }
    // The application object the host drives (background, foreground).
    GameApplication& application() { return *application_; }

private:
    // The fixture's answers on the Java side and the pictures' server, before the game starts.
    void startSocialNetwork();
    // The backend server on loopback, and the Java side's client pointed at it.
    void startBackend();

    HostOptions options_;
    long seed_ = 0;
    double elapsed_ = 0.0;
    std::string error_;
    int endCount_ = 0;
    bool loaded_ = false;
    // Simulated seconds at the end of loading (-1 before), where the random clock starts.
    double randomBase_ = -1.0;
    std::unique_ptr<host::jvm::World> world_;
    std::unique_ptr<host::vm::Bridge> bridge_;
    std::unique_ptr<PictureServer> pictures_;
    std::unique_ptr<backend::BackendServer> backend_;
    std::unique_ptr<GameApplication> application_;
};

}  // namespace moxiban::desktop
