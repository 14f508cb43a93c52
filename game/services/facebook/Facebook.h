#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/bridge/values/Data.h"
#include "game/services/facebook/GraphUser.h"

namespace vavir::facebook {

class Request;
class Session;
class SessionError;

// The game's side of the social network: it watches the session, fetches the user, the friends, the
// invitable friends and the scores, keeps them in a cache that outlives the run ("facebook.plist" in the
// writable folder) so the game can show them offline, posts the player's score and opens the invite
// dialog. Each fetch raises its notification on the director's dispatcher.
class Facebook {
public:
    static constexpr const char* kCacheFile = "facebook.plist";
    static constexpr const char* kUserId = "__user_id__";
    static constexpr const char* kProfiles = "__profiles__";
    static constexpr const char* kInvitableProfiles = "__profilesinvitable__";
    static constexpr const char* kDirtyScore = "__dirty_score__";

    static inline const std::string LoginStatusChanged = "FacebookLoginStatusChangedNotification";
    static inline const std::string LoginStatusChangedOff = "FacebookLoginStatusChangedNotificationOff";
    static inline const std::string UserDetailDidFetch = "FacebookUserDetailDidFetchNotification";
    static inline const std::string FriendsDidFetch = "FacebookFriendsDidFetchNotification";
    static inline const std::string FriendsInvitableDidFetch = "FacebookFriendsInvitableDidFetchNotification";
    static inline const std::string ScoresDidFetch = "FacebookScoresDidFetchNotification";
    static inline const std::string DidSendInvites = "FacebookDidSendInvites";

    // User states.
    static constexpr int USER_SESSION_NOT_OPEN = 1;
    static constexpr int USER_FETCHING = 2;
    static constexpr int USER_KNOWN = 3;
    // Fetches in progress.
    static constexpr int FETCH_USER = 1;
    static constexpr int FETCH_FRIENDS = 2;
    static constexpr int FETCH_SCORES = 4;
    static constexpr int FETCH_INVITABLE = 8;

    using UserCallback = std::function<void(int error, GraphUser* user)>;
    template <typename T>
    using ListCallback = std::function<void(int error, const std::vector<T*>& list)>;
    using UsersCallback = ListCallback<GraphUser>;
    using InvitablesCallback = ListCallback<GraphUserInvitable>;
    using ScoresCallback = ListCallback<GraphScore>;

    // Made on first use, reading the cache file (an empty cache when there is none); it becomes the
    // active session's status watcher, replacing any earlier one.
    static Facebook* getInstance();
    // Drops the instance; the next one reads the file again (tests).
    static void destroyInstance();
    virtual ~Facebook() = default;

    // Runs on every state report of the session.
    void sessionStatusCallback(Session* session, SessionError* error);
    int getUserState() const { return userState_; }
    bool isFetching(int kind) const { return (fetching_ & kind) != 0; }

    // New autoreleased objects over the cache: the user (null when none is known), a profile by id,
    // every profile but the user's, every invitable friend but the user.
    GraphUser* getUser() const;
    GraphUser* getFriend(const std::string& id) const;
    std::vector<GraphUser*> getFriends() const;
    std::vector<GraphUserInvitable*> getInvitableFriends() const;

    // Each fetch runs once at a time: while one of its kind runs, another does nothing (its callback is
    // never called).
    void fetchUserDetails(UserCallback callback);
    void fetchFriends(UsersCallback callback);
    void fetchInvitableFriends(InvitablesCallback callback);
    void fetchScores(ScoresCallback callback);

    // What the fetches store (kept for the answers' readers).
    void saveUserDetail(const GraphUser* user);
    void saveFriends(const std::vector<GraphUser*>& friends);
    void saveInvitableFriends(const std::vector<GraphUserInvitable*>& invitables);
    void saveScores(const std::vector<GraphScore*>& scores);

    // Keeps the score as waiting, reads the score the network holds for the player and posts the new
    // one unless the held one is as high.
    void postScore(int score);
    void doPostScore(int score);
    int getDirtyScore() const { return cache_.getInt(kDirtyScore); }
    void setDirtyScore(int score);
    void clearDirtyScore();

    // Forgets the user and the friends (the waiting score stays).
    void purgeData();
    // The invite form of the app-request dialog for the comma-separated ids; once they are sent,
    // "FacebookDidSendInvites".
    void invite(const std::string& ids);
    // Opens a session whose token is loaded, without the login screen.
    void start();

private:
    Facebook();

    // Stores each object's map under its id in the cached map at `key`, keeping the score held there.
    template <typename T>
    void mergeProfiles(const char* key, const std::vector<T*>& list);
    void post(const std::string& name) const;
    // The shape the friends', invitable friends' and scores' fetches share: one at a time, the answer
    // kept on success, then the caller's callback, then the notification (also on an error).
    template <typename T>
    using ListRequest = Request* (*)(ListCallback<T>);
    template <typename T>
    void fetchList(int kind, ListRequest<T> makeRequest, void (Facebook::*save)(const std::vector<T*>&),
                   const std::string& notification, ListCallback<T> callback);

    data::Data cache_;
    int userState_ = USER_SESSION_NOT_OPEN;
    int fetching_ = 0;
};

}  // namespace vavir::facebook
