/*
 * Serves graph requests from a scripted table. A `request` call is logged, matched to an answer at
 * once, and then either scheduled for delivery or parked while answers are held. The Java method
 * captures `this`, so the object has to outlive calls into the class.
 */
#include "host/java/facebook/GraphService.h"

#include "host/java/android/Bundle.h"
#include "host/java/facebook/SocialSession.h"

namespace host::java {

GraphService::GraphService(jvm::World& world, const SocialSession& session)
    : world_(world), session_(session) {
    jvm::Class& cls = world.defineClass(kClass);
    cls.declareNative("nativeCallback", "(JILjava/lang/String;Ljava/lang/String;)V");
    cls.addStaticMethod("request", "(JLjava/lang/String;Landroid/os/Bundle;I)V", [this](jvm::Call& call) {
        Received request{call.longArg(0), call.intArg(3), call.stringArg(1).value_or(""),
                         call.objectArgAs<BundleObject>(2)};
        received_.push_back(request);
        // The reply is fixed here, not at release: changing the table or the session while a
        // request is held does not alter its answer.
        const Answer reply = answerFor(request.method, request.path);
        if (held_) {
            heldAnswers_.emplace_back(request.code, reply);
        } else {
            deliver(request.code, reply);
        }
    });
}

void GraphService::deliver(int64_t code, const Answer& answer) {
    world_.deliverLater([this, code, answer] {
        world_.callNative(kClass, "nativeCallback", code, answer.error, "", answer.json);
    });
}

void GraphService::releaseHeld() {
    held_ = false;
    // The list is emptied before delivery; the explicit clear matters because a moved-from vector
    // has no guaranteed content.
    auto answers = std::move(heldAnswers_);
    heldAnswers_.clear();
    for (const auto& [code, answer] : answers)
        deliver(code, answer);
}

void GraphService::answer(int method, const std::string& path, std::string json) {
    answers_[{method, path}] = Answer{0, std::move(json)};
}

void GraphService::fail(int method, const std::string& path, int error, std::string json) {
    answers_[{method, path}] = Answer{error, std::move(json)};
}

size_t GraphService::countReceived(int method, const std::string& path) const {
    size_t count = 0;
    for (const Received& request : received_) {
        if (request.method == method && request.path == path) ++count;
    }
    return count;
}

GraphService::Answer GraphService::answerFor(int method, const std::string& path) const {
    if (!session_.hasToken())
        return {kNoToken, R"({"error":{"message":"An active access token is required","code":190}})"};
    // The exact path wins over the method's wildcard. With only {2, "*"} in the table, a DELETE of
    // "123" gets that answer, while a GET of "123" ends in error 100.
    auto it = answers_.find({method, path});
    if (it == answers_.end()) it = answers_.find({method, kAnyPath});
    if (it == answers_.end())
        return {kNoFixture, R"({"error":{"message":"Unknown path components","code":100}})"};
    return it->second;
}

}  // namespace host::java
