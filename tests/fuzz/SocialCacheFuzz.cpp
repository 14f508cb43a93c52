// The social network's files as a device keeps them between runs, read back into the game's records:
// the social cache ("facebook.plist": the player, friends, invitable friends, scores) and the app
// requests ("apprequests.plist"), then the data manager's records of the friends and invitable friends
// made from the cache as the social manager's events make them. The input is the two files' text, split
// at its first NUL. Whatever the files hold, the records are made once per id and no id names a picture
// file the picture loader would not use.

#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"

using namespace vavir::facebook;

using moxiban::fuzz::check;

namespace {

constexpr size_t kMaxInput = 16 * 1024;

bool isPlainKey(const std::string& key) {
    return moxiban::fuzz::isPlainFileKey(key, PhotoLoader::kMaxPlainIdLength);
}

void send(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    moxiban::fuzz::setUpEngine();
    const std::string text = moxiban::fuzz::text(data, size);
    const size_t split = std::min(text.find('\0'), text.size());
    const std::string cacheFile = text.substr(0, split);
    const std::string requestsFile = split < text.size() ? text.substr(split + 1) : "";
    moxiban::fuzz::writeFile(Facebook::kCacheFile, reinterpret_cast<const uint8_t*>(cacheFile.data()),
                             cacheFile.size());
    moxiban::fuzz::writeFile(AppRequests::kFile, reinterpret_cast<const uint8_t*>(requestsFile.data()),
                             requestsFile.size());

    // A new process: the cache and the requests are read from their files.
    Facebook::destroyInstance();
    AppRequests::destroyInstance();
    Facebook* cache = Facebook::getInstance();
    if (const GraphUser* user = cache->getUser()) (void)user->getName();
    // A tampered file may key a friend under another id than its own: its look-up misses, nothing more.
    for (const GraphUser* user : cache->getFriends())
        (void)cache->getFriend(user->getId());
    (void)cache->getInvitableFriends();
    (void)cache->getDirtyScore();
    for (const GraphRequest* request : AppRequests::getInstance()->getRequests())
        (void)request->getType();

    // The player's data takes the friends in from the cache (no database here: it plays from memory).
    managers::DataManager::destroyInstance();
    managers::DataManager* players = managers::DataManager::getInstance();
    players->initListeners();
    auto* social = managers::FBManager::getInstance();
    send(social->fbFriendsReceived);
    send(social->fbInvitableFriendsReceived);
    std::set<std::string> ids;
    for (const UserData* record : players->getFriends()) {
        check(ids.insert(record->getId()).second);
        if (!record->getId().empty()) check(isPlainKey(PhotoLoader::fileKeyOf(record->getId())));
    }
    std::set<std::string> invitable;
    for (const UserData* record : players->getInvitableFriends())
        check(invitable.insert(record->getId()).second);

    managers::DataManager::destroyInstance();
    cache->purgeData();
    AppRequests::getInstance()->purgeData();
    moxiban::fuzz::endFrame();
    return 0;
}
