/*
 * Brings the social services to a blank state and scripts the answers a test's Java world gives
 * them. Construction resets, sets the session's initial state, registers the graph answers and
 * starts the session last, so both are in place by then. Destruction resets again.
 */
#include "support/SocialWorld.h"

#include "game/bridge/jni/Helper.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/services/facebook/Session.h"
#include "game/services/playerio/SessionPlayerIO.h"

namespace moxiban::testing {

void resetSocialLayer() {
    managers::FBManager::destroyInstance();
    vavir::facebook::Facebook::destroyInstance();
    vavir::facebook::AppRequests::destroyInstance();
    vavir::facebook::PhotoLoader::destroyInstance();
    vavir::facebook::Session::destroyActiveSession();
    // This instance is kept and only its state is reset, unlike the ones destroyed above.
    playeriosession::SessionPlayerIO::getInstance()->resetState();
}

SocialWorld::SocialWorld(JavaWorld& java, int initialState) : java_(java) {
    resetSocialLayer();
    session().setInitialState(initialState);
    auto& graph = this->graph();
    // Answers are registered by number and path, so "me/scores" gives an empty list under 0 and
    // success under 1.
    graph.answer(0, "me", kMe);
    graph.answer(0, "me/friends", kFriends);
    graph.answer(0, "me/invitable_friends", kInvitable);
    graph.answer(0, "me/apprequests", R"({"data":[]})");
    graph.answer(0, "me/scores", R"({"data":[]})");
    graph.answer(1, "me/scores", R"({"success":true})");
    graph.answer(2, host::java::GraphService::kAnyPath, R"({"success":true})");
    graph.answer(1, "me/achievements", R"({"success":true})");
    vavir::facebook::Session::start();
}

SocialWorld::~SocialWorld() {
    resetSocialLayer();
}

}  // namespace moxiban::testing
