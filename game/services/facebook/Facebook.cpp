/*
 * Turns asynchronous answers about the player, friends, invitable friends and scores into one
 * file-backed cache, and serves readers from that cache. profileOf cuts each answer down to a few
 * fields, the save methods merge the result into a map keyed by id and write the file, and the
 * getters wrap the stored maps in new objects without any request. The user's profile sits in the
 * same map as the friends' and is told apart by the id under kUserId. Answers reach the singleton
 * through getInstance(), and a session must be active before the first such call for its status to
 * be watched.
 */
#include "game/services/facebook/Facebook.h"

#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/bridge/values/FileUtils.h"
#include "game/services/facebook/Request.h"
#include "game/services/facebook/RequestDialogBuilder.h"
#include "game/services/facebook/Session.h"

namespace vavir::facebook {
namespace {

// Returned by reference so that getInstance() can fill the holder and destroyInstance() can empty
// it; the holder owns the object.
std::unique_ptr<Facebook>& instance() {
    static std::unique_ptr<Facebook> holder;
    return holder;
}

// A key that is missing or holds another type reads as an empty map, so callers need no check of
// their own. To change entries, copy the map, edit the copy and set it back.
const engine::ValueMap& mapAt(const data::Data& cache, const char* key) {
    static const engine::ValueMap empty;
    const engine::Value& value = cache.get(key);
    return value.getType() == engine::Value::Type::MAP ? value.asValueMap() : empty;
}

// Ids are looked up as map keys, never as paths: an id from an answer may hold a "/".
const engine::Value* entryOf(const engine::ValueMap& profiles, const std::string& id) {
    auto it = profiles.find(id);
    return it == profiles.end() ? nullptr : &it->second;
}

// 0 stands for an unknown id, an entry that is not a map and an entry without a score, so a caller
// cannot tell these from a real score of 0.
int scoreOf(const engine::ValueMap& profiles, const std::string& id) {
    const engine::Value* entry = entryOf(profiles, id);
    if (!entry || entry->getType() != engine::Value::Type::MAP) return 0;
    auto it = entry->asValueMap().find(GraphUser::SCORE);
    return it == entry->asValueMap().end() ? 0 : it->second.asInt();
}

// Despite the name, numbers and booleans pass too: the test rejects containers and null, which is
// what keeps nested data out of the stored profile.
bool isText(const engine::Value& value) {
    return value.getType() != engine::Value::Type::MAP && value.getType() != engine::Value::Type::VECTOR &&
           value.getType() != engine::Value::Type::INT_KEY_MAP && !value.isNull();
}

// The profile fields the cache keeps of a graph object ("id", "name", "first_name", "last_name", and
// an invitable friend's picture address), or nullopt for an answer without an id. Nothing else of an
// answer is kept, so no answer can make the cache's file too deep to read back; an id with a NUL could
// not be kept in it at all.
std::optional<engine::ValueMap> profileOf(const GraphObject* object) {
    if (!object || object->getValue().getType() != engine::Value::Type::MAP) return std::nullopt;
    const std::string id = object->getString(GraphUser::ID);
    if (id.empty() || id.find('\0') != std::string::npos) return std::nullopt;
    engine::ValueMap profile;
    const engine::ValueMap& fields = object->getValue().asValueMap();
    for (const char* name : {GraphUser::ID, GraphUser::NAME, GraphUser::FIRST_NAME, GraphUser::LAST_NAME}) {
        // A field that is absent or nested is left out rather than stored empty; the profile is
        // still kept, since the id alone is required.
        auto it = fields.find(name);
        if (it != fields.end() && isText(it->second)) profile[name] = it->second;
    }
    // The address is put back under the same nesting, so GraphUserInvitable::getPictureURL() finds
    // it by the same path in a cached profile; whatever else the picture held is dropped.
    const engine::Value& picture = object->get("picture/data/url");
    if (picture.getType() == engine::Value::Type::STRING) {
        profile["picture"] =
            engine::Value(engine::ValueMap{{"data", engine::Value(engine::ValueMap{{"url", picture}})}});
    }
    return profile;
}

// Every entry of the cached map but the user's, wrapped as T.
template <typename T>
std::vector<T*> profilesOf(const data::Data& cache, const char* key) {
    std::vector<T*> list;
    // With no user known this is empty and excludes nothing, because the save methods refuse
    // profiles with an empty id.
    const std::string userId = cache.getString(Facebook::kUserId);
    for (const auto& [id, profile] : mapAt(cache, key)) {
        if (id != userId) list.push_back(GraphObject::createOver<T>(profile));
    }
    return list;
}

}  // namespace

// Works on a copy of the map and writes it back once, after the whole list. Entries the list does
// not mention stay, while a listed one is rebuilt from the answer apart from its score. With "7"
// cached at score 40, an answer naming "7" and a new "8" leaves 40 on "7" and gives "8" a 0.
template <typename T>
void Facebook::mergeProfiles(const char* key, const std::vector<T*>& list) {
    engine::ValueMap profiles = mapAt(cache_, key);
    for (const T* object : list) {
        std::optional<engine::ValueMap> fields = profileOf(object);
        if (!fields) continue;
        const std::string id = object->getId();
        engine::ValueMap entry = std::move(*fields);
        // A friend fetched again keeps the score the cache knows.
        entry[GraphUser::SCORE] = engine::Value(scoreOf(profiles, id));
        profiles[id] = engine::Value(std::move(entry));
    }
    cache_.set(key, engine::Value(std::move(profiles)));
    cache_.save();
}

Facebook* Facebook::getInstance() {
    if (!instance()) {
        // Stored before the callback is registered, so a status report arriving during
        // registration finds this instance instead of building a second one. Registration happens
        // in this branch alone: later calls do not look for a session again.
        instance().reset(new Facebook());
        if (Session* session = Session::getActiveSession()) {
            session->setStatusCallback(
                [](Session* s, SessionError* error) { getInstance()->sessionStatusCallback(s, error); });
        } else {
            engine::log("Facebook: no social session to watch yet");
        }
    }
    return instance().get();
}

// The callbacks already handed out do not hold the old object. One that runs later goes through
// getInstance() and so creates a new instance from the file.
void Facebook::destroyInstance() {
    instance().reset();
}

Facebook::Facebook() : cache_(engine::ValueMap{}, utils::FileUtils::getDocumentPath(kCacheFile)) {}

// The event is sent with its name alone; listeners read the new data from the instance.
void Facebook::post(const std::string& name) const {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// A cached user id is enough to count the user as known, so an opened session requests the profile
// just when no id is stored. Both notifications go out after userState_ is set, so listeners can
// read it.
void Facebook::sessionStatusCallback(Session* session, SessionError*) {
    if (session && session->isOpened()) {
        if (cache_.getString(kUserId).empty()) {
            // Set before the request runs, because saveUserDetail moves the state on to
            // USER_KNOWN. This request does not mark FETCH_USER and raises no UserDetailDidFetch.
            userState_ = USER_FETCHING;
            Request::requestForMe([](int error, GraphUser* user) {
                if (error == 0 && user) getInstance()->saveUserDetail(user);
            })->execute();
        } else {
            userState_ = USER_KNOWN;
        }
    } else {
        userState_ = USER_SESSION_NOT_OPEN;
    }
    // The "Off" notification needs a session that reports itself closed. A missing session, or one
    // that is neither opened nor closed, raises just the general one.
    if (userState_ == USER_SESSION_NOT_OPEN && session && session->isClosed()) post(LoginStatusChangedOff);
    post(LoginStatusChanged);
}

// Resolves the stored id through getFriend(), so the result is also null when the id is known but
// its profile is not in the map.
GraphUser* Facebook::getUser() const {
    const std::string id = cache_.getString(kUserId);
    if (id.empty()) return nullptr;
    return getFriend(id);
}

GraphUser* Facebook::getFriend(const std::string& id) const {
    const engine::Value* entry = entryOf(mapAt(cache_, kProfiles), id);
    return entry ? GraphUser::create(*entry) : nullptr;
}

std::vector<GraphUser*> Facebook::getFriends() const {
    return profilesOf<GraphUser>(cache_, kProfiles);
}

std::vector<GraphUserInvitable*> Facebook::getInvitableFriends() const {
    return profilesOf<GraphUserInvitable>(cache_, kInvitableProfiles);
}

// The order is save, notification, callback, so both kinds of listener find the new profile in the
// cache. A failed fetch raises no notification, unlike the list fetches; its callback still gets
// the error.
void Facebook::fetchUserDetails(UserCallback callback) {
    if (isFetching(FETCH_USER)) return;
    fetching_ |= FETCH_USER;
    Request::requestForMe([callback = std::move(callback)](int error, GraphUser* user) {
        Facebook* facebook = getInstance();
        // An answer can carry no error and still no user. Nothing is saved then, and the callback
        // receives error 0 with a null user, so it must test the pointer as well.
        const bool fetched = error == 0 && user;
        if (fetched) {
            facebook->saveUserDetail(user);
            facebook->post(UserDetailDidFetch);
        }
        if (callback) callback(error, user);
        // Cleared last: a fetchUserDetails() made from the callback or from a listener of the
        // notification still counts as a repeat and does nothing.
        facebook->fetching_ &= ~FETCH_USER;
    })->execute();
}

template <typename T>
void Facebook::fetchList(int kind, ListRequest<T> makeRequest, void (Facebook::*save)(const std::vector<T*>&),
                         const std::string& notification, ListCallback<T> callback) {
    if (isFetching(kind)) return;
    fetching_ |= kind;
    // The capture copies the notification's text and the save method's pointer, since the answer
    // may come after this call has returned.
    makeRequest([=, callback = std::move(callback)](int error, const std::vector<T*>& list) {
        // The instance is looked up again: the answer may outlive this one.
        Facebook* facebook = getInstance();
        // Saved ahead of the callback, so the callback can already use the getters over the cache.
        // On an error the cache stays as it was, and the callback still gets the list.
        if (error == 0) (facebook->*save)(list);
        if (callback) callback(error, list);
        // Each kind is one bit, so fetches of different kinds overlap freely: with friends (2) and
        // scores (4) running the field is 6, and ending friends leaves 4. It is cleared before the
        // notification, so a listener may start the same fetch again, but the callback above may
        // not.
        facebook->fetching_ &= ~kind;
        facebook->post(notification);
    })->execute();
}

void Facebook::fetchFriends(UsersCallback callback) {
    fetchList<GraphUser>(FETCH_FRIENDS, &Request::requestForFriends, &Facebook::saveFriends, FriendsDidFetch,
                         std::move(callback));
}

void Facebook::fetchInvitableFriends(InvitablesCallback callback) {
    fetchList<GraphUserInvitable>(FETCH_INVITABLE, &Request::requestForInvitableFriends,
                                  &Facebook::saveInvitableFriends, FriendsInvitableDidFetch,
                                  std::move(callback));
}

void Facebook::fetchScores(ScoresCallback callback) {
    fetchList<GraphScore>(FETCH_SCORES, &Request::requestForScores, &Facebook::saveScores, ScoresDidFetch,
                          std::move(callback));
}

// Stores the profile among the friends' and then points kUserId at it. An answer without a usable
// id changes neither the cache nor the state.
void Facebook::saveUserDetail(const GraphUser* user) {
    std::optional<engine::ValueMap> fields = profileOf(user);
    if (!fields) {
        engine::log("Facebook: a user without an id is not kept");
        return;
    }
    const std::string id = user->getId();
    engine::ValueMap profiles = mapAt(cache_, kProfiles);
    engine::ValueMap entry = std::move(*fields);
    // Read before the entry is replaced below, or the known score would be lost. A 0 is not
    // written, as it may just mean that no score is known.
    const int score = scoreOf(profiles, id);
    if (score != 0) entry[GraphUser::SCORE] = engine::Value(score);
    entry[GraphUser::INSTALLED] = engine::Value(1);
    profiles[id] = engine::Value(std::move(entry));
    cache_.set(kProfiles, engine::Value(std::move(profiles)));
    cache_.set(kUserId, id);
    cache_.save();
    userState_ = USER_KNOWN;
}

void Facebook::saveFriends(const std::vector<GraphUser*>& friends) {
    mergeProfiles(kProfiles, friends);
}

// Kept in a map apart from kProfiles, so invitable friends do not turn up in getFriends() or
// getFriend().
void Facebook::saveInvitableFriends(const std::vector<GraphUserInvitable*>& invitables) {
    mergeProfiles(kInvitableProfiles, invitables);
}

// Scores have no map of their own: each goes into its player's profile in kProfiles.
void Facebook::saveScores(const std::vector<GraphScore*>& scores) {
    engine::ValueMap profiles = mapAt(cache_, kProfiles);
    for (const GraphScore* score : scores) {
        const GraphUser* user = score->getUser();
        // Also covers a score that names no player: profileOf turns null into nullopt, so user is
        // not null past the check below.
        std::optional<engine::ValueMap> fields = profileOf(user);
        if (!fields) continue;
        const std::string id = user->getId();
        auto it = profiles.find(id);
        if (it != profiles.end() && it->second.getType() == engine::Value::Type::MAP) {
            // Just the score changes here, and the names and other fields stay. The new value
            // replaces the old one even when it is lower.
            it->second.asValueMap()[GraphUser::SCORE] = engine::Value(score->getScore());
        } else {
            engine::ValueMap entry = std::move(*fields);
            entry[GraphUser::INSTALLED] = engine::Value(1);
            entry[GraphUser::SCORE] = engine::Value(score->getScore());
            profiles[id] = engine::Value(std::move(entry));
        }
    }
    cache_.set(kProfiles, engine::Value(std::move(profiles)));
    cache_.save();
}

// Saved at once, so a score still waiting to be posted survives the end of the run.
void Facebook::setDirtyScore(int score) {
    cache_.set(kDirtyScore, score);
    cache_.save();
}

void Facebook::clearDirtyScore() {
    cache_.clear(kDirtyScore);
    cache_.save();
}

// Marks the score as waiting before any request, so a failure at either step leaves it marked. For
// a score of 120, a held 100 or an empty answer leads to a post, while a held 120 or 150 just
// clears the mark.
void Facebook::postScore(int score) {
    setDirtyScore(score);
    // The instance is looked up again in the answers: the request may outlive this one.
    Request::requestForMyScore([score](int error, const std::vector<GraphScore*>& posted) {
        if (error != 0) return;
        if (posted.empty() || posted.front()->getScore() < score) {
            getInstance()->doPostScore(score);
        } else {
            getInstance()->clearDirtyScore();
        }
    })->execute();
}

// Posts without comparing and without setting the waiting mark itself; the mark goes away on
// success and stays on failure.
void Facebook::doPostScore(int score) {
    Request::requestForPostScore(score, [](int, bool success) {
        if (success) getInstance()->clearDirtyScore();
    })->execute();
}

// userState_ is left alone. With the id gone, the next report of an opened session requests the
// user again.
void Facebook::purgeData() {
    cache_.clear(kProfiles);
    cache_.clear(kInvitableProfiles);
    cache_.clear(kUserId);
    cache_.save();
}

void Facebook::invite(const std::string& ids) {
    // Sent invites clear the player's selection (the social manager listens).
    RequestDialogBuilder::create()
        ->setTo(ids)
        ->setCallback([](int error, const std::string& requestId, const std::vector<std::string>&) {
            // An error or an empty request id raises nothing, so listeners hear of requests that
            // were really made.
            if (error == 0 && !requestId.empty()) getInstance()->post(DidSendInvites);
        })
        ->build()
        ->showInvite();
}

void Facebook::start() {
    Session* session = Session::getActiveSession();
    // In any other state, or with no session, this does nothing, so an already opened session is
    // not opened twice.
    if (session && session->getState() == Session::CREATED_TOKEN_LOADED) session->open(false, {}, 3, 3);
}

}  // namespace vavir::facebook
