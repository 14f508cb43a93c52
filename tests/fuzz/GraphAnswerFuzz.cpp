// The social network's answers as the game takes them in: a graph answer kept in the social cache
// (user, friends, invitable friends, scores) and the app requests' file, and a picture answer read for
// the picture's address. What is kept must read back after a restart, and no answer may name a
// picture file or address the loader would not use.

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/bridge/values/JsonUtils.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"

using namespace vavir::facebook;

namespace {

// Each input is one answer; a longer one only costs time.
constexpr size_t kMaxInput = 16 * 1024;

bool isPlainKey(const std::string& key) {
    return moxiban::fuzz::isPlainFileKey(key, PhotoLoader::kMaxPlainIdLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    moxiban::fuzz::setUpEngine();
    const std::string text = moxiban::fuzz::text(data, size);
    bool ok = false;
    const engine::Value answer = vavir::utils::JsonUtils::parse(text, ok);
    GraphObject* object = GraphObject::create(answer);

    Facebook* cache = Facebook::getInstance();
    cache->saveUserDetail(GraphUser::create(answer));
    cache->saveFriends(object->getPropertyAsList<GraphUser>("data"));
    cache->saveInvitableFriends(object->getPropertyAsList<GraphUserInvitable>("data"));
    cache->saveScores(object->getPropertyAsList<GraphScore>("data"));
    AppRequests::getInstance()->didFetchAppRequests(object->getPropertyAsList<GraphRequest>("data"));

    // What was kept reads back the same after a restart.
    const size_t friends = cache->getFriends().size();
    const size_t invitables = cache->getInvitableFriends().size();
    const size_t requests = AppRequests::getInstance()->getRequests().size();
    Facebook::destroyInstance();
    AppRequests::destroyInstance();
    cache = Facebook::getInstance();
    if (cache->getFriends().size() != friends || cache->getInvitableFriends().size() != invitables)
        std::abort();
    if (AppRequests::getInstance()->getRequests().size() != requests) std::abort();
    for (const GraphUser* user : cache->getFriends()) {
        if (!isPlainKey(PhotoLoader::fileKeyOf(user->getId()))) std::abort();
    }
    for (const GraphRequest* request : AppRequests::getInstance()->getRequests())
        (void)request->getType();

    const std::string address = PhotoLoader::pictureAddress(text, false);
    if (!address.empty() && !PhotoLoader::isFetchedScheme(address, false)) std::abort();

    cache->purgeData();
    AppRequests::getInstance()->purgeData();
    moxiban::fuzz::endFrame();
    return 0;
}
