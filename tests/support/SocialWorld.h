#pragma once

#include <string>

#include "host/java/facebook/GraphService.h"
#include "host/java/facebook/SocialSession.h"
#include "host/java/facebook/WebDialogs.h"
#include "support/JavaWorld.h"

namespace moxiban::testing {

// The social layer as a fresh process has it: no session, no cache, no social manager, no pictures.
void resetSocialLayer();

// The social network of a Java world, started as the application starts it: the session's start
// (answered at once by the session's init), with the scripted classes at hand. A logged-in player
// "100001" (Ann Lee) has two friends, one invitable friend and no app requests; the answers are
// there from the start and tests change them.
class SocialWorld {
public:
    static constexpr const char* kUserId = "100001";
    static constexpr const char* kMe =
        R"({"id":"100001","name":"Ann Lee","first_name":"Ann","last_name":"Lee"})";
    static constexpr const char* kFriends =
        R"({"data":[{"id":"100002","name":"Bob Ray","first_name":"Bob","last_name":"Ray"},)"
        R"({"id":"100003","name":"Cy Dee","first_name":"Cy","last_name":"Dee"}],"paging":{}})";
    static constexpr const char* kInvitable =
        R"({"data":[{"id":"AVkxOpaqueToken_1","name":"Di Fox","picture":{"data":{"url":"https://127.0.0.1:9/d.png"}}}]})";

    // `initialState` is what the session reports at its start.
    explicit SocialWorld(JavaWorld& java, int initialState = 1);
    ~SocialWorld();
    SocialWorld(const SocialWorld&) = delete;
    SocialWorld& operator=(const SocialWorld&) = delete;

    host::java::SocialSession& session() { return java_.get<host::java::SocialSession>(); }
    host::java::GraphService& graph() { return java_.get<host::java::GraphService>(); }
    host::java::WebDialogs& dialogs() { return java_.get<host::java::WebDialogs>(); }

private:
    JavaWorld& java_;
};

}  // namespace moxiban::testing
