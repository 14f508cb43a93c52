#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/jvm/World.h"

namespace host::java {

class BundleObject;
class SocialSession;

// The social network's graph service behind "com/vavir/facebook/Request", scripted: a table of answers
// by method (0 GET, 1 POST, 2 DELETE) and graph path, each a JSON text or an error. Every request is
// answered once, on the game thread at the next frame, through the game's `nativeCallback` with its
// code. Only a session holding an access token is served; without one the answer is the error 190.
class GraphService {
public:
    static constexpr const char* kClass = "com/vavir/facebook/Request";
    // Any path of a method (an app request's id to delete).
    static constexpr const char* kAnyPath = "*";
    static constexpr int kNoFixture = 100;
    static constexpr int kNoToken = 190;

    struct Answer {
        int error = 0;
        std::string json;
    };
    struct Received {
        int64_t code = 0;
        int method = 0;
        std::string path;
        std::shared_ptr<BundleObject> params;
    };

    GraphService(jvm::World& world, const SocialSession& session);

    void answer(int method, const std::string& path, std::string json);
    // The request fails with the error (and a body, if any).
    void fail(int method, const std::string& path, int error, std::string json = "");
    void clear() { answers_.clear(); }

    // While held, answers wait (in order) until released; a released answer arrives at the next frame.
    void setHeld(bool held) { held_ = held; }
    void releaseHeld();
    size_t heldCount() const { return heldAnswers_.size(); }

    const std::vector<Received>& received() const { return received_; }
    // The requests of a method and path received so far.
    size_t countReceived(int method, const std::string& path) const;

private:
    Answer answerFor(int method, const std::string& path) const;
    void deliver(int64_t code, const Answer& answer);

    jvm::World& world_;
    const SocialSession& session_;  // borrowed: the world holds both
    std::map<std::pair<int, std::string>, Answer> answers_;
    std::vector<Received> received_;
    bool held_ = false;
    std::vector<std::pair<int64_t, Answer>> heldAnswers_;
};

}  // namespace host::java
