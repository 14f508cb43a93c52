#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/data/CppSQLCipherDB.h"
#include "game/data/Inbox.h"
#include "game/data/msgItem.h"
#include "game/events/CustomListeners.h"
#include "game/events/GameEventNames.h"
#include "game/services/SocialPlayerData.h"
#include "game/services/playerio/BackendPlayerData.h"

class NotificationPopUp;
class UserData;

namespace managers {

// The data manager's event names, in their fixed order ("lifes_change" is never sent).
#define MOXIBAN_DATA_EVENTS(X)       \
    X(data_change, custom)           \
    X(data_change_lifes, custom)     \
    X(data_change_boosters, custom)  \
    X(data_change_powers, custom)    \
    X(data_change_magicfood, custom) \
    X(booster_change, custom)        \
    X(powers_change, custom)         \
    X(lifes_change, unsent)

MOXIBAN_EVENT_NAME_TABLE(DataEventNames, MOXIBAN_DATA_EVENTS);

// Owner of the player's data in memory: the local database, the player's record and the friends'
// records, the invite and request selections, the inbox messages, the game clock, the sound volumes,
// the video-booster and news rules and the shared message box; and its mirror at the backend: the
// synchronisation payloads it sends and the handlers of what the backend sends back.
class DataManager : public engine::Ref, public SocialPlayerData, public playeriosession::BackendPlayerData {
public:
    // Message kinds: a friend asks (life, booster, roadblock help at roadblocks 1 to 3) or gives.
    static constexpr int ASK_LIFE = requestkind::ASK_LIFE;
    static constexpr int ASK_BOOSTER = requestkind::ASK_BOOSTER;
    static constexpr int ASK_ROADBLOCK_1 = requestkind::ASK_ROADBLOCK_1;
    static constexpr int ASK_ROADBLOCK_2 = requestkind::ASK_ROADBLOCK_2;
    static constexpr int ASK_ROADBLOCK_3 = requestkind::ASK_ROADBLOCK_3;
    static constexpr int GIVE_LIFE = requestkind::GIVE_LIFE;
    static constexpr int GIVE_BOOSTER = requestkind::GIVE_BOOSTER;
    static constexpr int GIVE_ROADBLOCK_1 = requestkind::GIVE_ROADBLOCK_1;
    static constexpr int GIVE_ROADBLOCK_2 = requestkind::GIVE_ROADBLOCK_2;
    static constexpr int GIVE_ROADBLOCK_3 = requestkind::GIVE_ROADBLOCK_3;
    // Message statuses.
    static constexpr int MSG_NEW = 0;
    static constexpr int MSG_ACCEPTED = 1;
    static constexpr int MSG_DONE = 2;
    static constexpr int MSG_IDLE = 3;
    // The marker record of a booster or power-up send the backend may override.
    static constexpr int SYNC_MARKER = -999;
    // The leaderboards row that keeps the total score (written and read under this one id).
    static constexpr const char* kTotalScoreRow = "com.quorvane.Moxiban.TotalScoreEarned";
    static constexpr int kSecondsPerDay = 86400;

    // Made on first use, anchoring the game clock at the device time.
    static DataManager* getInstance();
    // Ends the instance as the process end would (its listeners go, the database closes); the next
    // `getInstance` starts afresh (tests).
    static void destroyInstance();

    // Scrambled counters are kept only in this form: the XOR with one of two even masks chosen by the
    // lowest bit, which survives, so the same call scrambles and unscrambles.
    static int ixor(int value);
    // Unscrambles, adds `amount`, scrambles again.
    static int ixorAdd(int scrambled, int amount);
    // The 64-bit forms scramble the low word only; the add carries into the high word.
    static long long ixor(long long value);
    static long long ixorAdd(long long scrambled, int amount);

    // Start: the game settings' level count and roadblocks, the database, the player's record, the
    // listeners and the shared message box.
    void initDataManager();
    // The game settings' level count and roadblocks copied again (after new content was loaded).
    void refreshGameSettings();
    // Opens the database, creates the schema and reads the backend counter.
    void initDB();
    // Loads the player's record from the database; values outside their ranges are kept within them
    // (logged), rows whose values are no numbers are skipped (logged).
    void initMyData();
    void initListeners();
    UserData* getMe() const { return me_.get(); }
    CppSQLCipherDB* getDB() { return &db_; }

    // Why the player's progress cannot be saved in this process: the save could not be opened
    // (damaged, not this game's, or it cannot be made), or a write failed (read-only storage, a full
    // disk). From the first problem on nothing is written again, the game goes on from memory, and the
    // player is told once through the shared message box (a problem found at the start waits for the
    // first scene after it, since the start's own scene is about to be replaced).
    enum class SaveProblem { None, CannotOpen, CannotWrite };
    SaveProblem getSaveProblem() const { return saveProblem_; }
    int getLevelCount() const { return levelCount_; }
    const std::vector<int>& getRoadblocks() const { return roadblocks_; }

    // The game clock: the server time once received, else the first device time, counted forward by
    // the device's tick counter (so a change of the device's date changes nothing). A server time
    // re-anchors it and clamps the stored lives clock against it.
    void setCurrentTimeStamp(int64_t seconds, bool fromServer) override;
    int64_t getCurrenTimeStamp() const;

    // Friends (the player included), friends without the player, invitable friends, selections.
    const std::vector<UserData*>& getFriends() const { return friends_; }
    const std::vector<UserData*>& getFriendsWithoutMe() const { return friendsWithoutMe_; }
    int getFriendsWithoutMeCount() const { return static_cast<int>(friendsWithoutMe_.size()); }
    const std::vector<UserData*>& getInvitableFriends() const { return invitableView_; }
    const std::vector<UserData*>& getFriendsToInvite() const { return friendsToInvite_; }
    const std::vector<UserData*>& getFriendsToRequest() const { return friendsToRequest_; }
    // Takes the record unless a friend with its id is listed (then the record goes); answers the
    // listed record or null.
    UserData* addFriend(std::unique_ptr<UserData> user);
    // Takes the record unless an invitable friend with its id or its name is listed.
    UserData* addInvitableFriend(std::unique_ptr<UserData> user);
    UserData* getFriendByFBId(const std::string& id) const;
    // Friends with a score at the level, highest first.
    std::vector<UserData*> getFriendsInLevel(int level) const;
    // Friends (not the player) whose frontier level is `level`.
    std::vector<UserData*> getFriendsInLastLevel(int level) const;
    void addFriendToInvite(UserData* user);
    void addFriendToRequest(UserData* user);
    void removeFriendToInvite(UserData* user);
    void removeFriendToRequest(UserData* user);
    // After invites were sent.
    void removeFriendsToInvite() override;
    // After requests were sent.
    void removeFriendsToRequest() override;
    std::vector<std::string> friendsToInviteIds() const override;
    // The selections abandoned.
    void removeFriendsSelected();

    std::vector<msgItem>& getMessages() { return inbox_.messages(); }
    Inbox& getInbox() { return inbox_; }
    int getMessageCount() const { return static_cast<int>(inbox_.messages().size()); }
    // The messages not done (the map's badge).
    int getMessageCountMap() const;
    // Null when there is none.
    msgItem* getMessageAt(int index) { return inbox_.at(index); }
    void removeDoneMessages() { inbox_.removeDone(); }
    // The id of the message at an index ("" when there is none); the index of the message with an id
    // (-1 when none is held).
    std::string messageIdAt(int index) const override;
    int findMessage(const std::string& id) const override;
    // Sets the message aside for this visit of the map.
    void idleMessageAt(int index) override;
    // The player accepted the message: the backend completes it. Without the backend a native box
    // says so. Roadblock help from a friend who already helped at this roadblock is refused with the
    // shared message box.
    void removeMessageAt(int index) override;

    // The player's frontier level, at most the game's top level.
    int getLastLevelCompleted() const;
    // Debug: every level before the last two of the top level gets one star.
    void unlockAllLevels();

    float getEffectsVolume() const { return effectsVolume_; }
    float getMusicVolume() const { return musicVolume_; }
    // Clamped to 0..1; a change is applied to the sounds and stored.
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);

    // Whether a rewarded video booster can be offered now.
    bool checkVideoBooster() const;
    // A rewarded video was asked for: one prize may be granted for it.
    void requestVideoBooster() { videoRequested_ = true; }
    bool isVideoBoosterRequested() const { return videoRequested_; }
    // A video reported its end: true, and the request spent, only when one was asked for and a video
    // booster may still be given now; a report without a request grants nothing.
    bool takeVideoBoosterRequest();
    // A news page newer than the player's last one is to be shown.
    void setActualWhastNew(int id) override;
    bool getShowWhatsNew() const { return showWhatsNew_; }
    void setShowWhatsNew(bool show) { showWhatsNew_ = show; }

    // Local booster and power-up changes still waiting for the backend.
    void addAskToPIO();
    void resetAskToPIO();
    bool getAskToPio() const { return askToPIO_ > 0; }

    // The shared message box for the limits.
    void showMaxSpecialMix();
    void showMaxPowerUps();
    void showMaxLives();
    NotificationPopUp* getMessageBox() const { return messageBox_.get(); }

    // Debug "clear data": the player's data is deleted here, at the backend and the social network.
    void clear();
    // Social log-out: the local data is deleted and the player starts again as a guest.
    void clearLocalData() override;

    // The backend synchronisations the change events start. Without the backend session they send
    // nothing. The lives count a change made offline; a forced booster or power-up send counts its
    // change until the backend answers with its stock, so a change the backend never heard of is sent
    // forced (never overridden by the backend's older stock) at the next login.
    void sync() override;
    void syncLifes();
    void syncBoosters();
    void forcesyncBoosters();
    void syncPowers();
    void forcesyncPowers();
    void syncMagicFood();

    // What the backend sends (records with the wrong field count or a field that is no number are
    // skipped, the others apply). The answers the session waited for remove its messages mark.
    void getSyncLevels(const std::string& payload) override;
    void getSyncLifes(int livesClock) override;
    void getSyncRoadblock(int roadblocks) override;
    void getSyncBoosters(const std::string& payload) override;
    void getSyncPowers(const std::string& payload) override;
    // id,helpers;: everything after the id is the helpers, so two or more survive.
    void getSyncRBFriends(const std::string& payload) override;
    void getSyncMessages(const std::string& payload) override;
    void getSyncSpender(int spender) override;
    void getSyncWhats(int whatsNewId) override;
    void getSyncStory(int story) override;
    void getSyncBoosterIntro(int boosterId, int state) override;
    void getSyncMagicFood(const std::string& payload) override;
    void getSyncVideoBooster(int time);
    // A friend's level records; a friend stuck at a level asks the player for a booster.
    void updateFriendData(const std::string& friendId, const std::string& payload) override;

    // The request signature (`BackendSignature`) with the session value of the backend's last time
    // record (0 before one and after a disconnection).
    void setHashSeed(int seed) override { hashSeed_ = seed; }
    int getHashSeed() const { return hashSeed_; }
    std::string getHash(const std::string& text) const override;

    // Texts of the "Stuck" booster requests.
    const std::string stuckText{"Stuck"};
    const std::string sendBoosterText{"send a booster!"};
    const DataEventNames names;

private:
    DataManager();
    ~DataManager() override;

    void loadUserRow();
    void loadTables();
    void saveFailed(SaveProblem problem, const std::string& what);
    void tellSaveProblem();
    // Another message takes the shared box.
    void supersedeSaveNotice();
    void dropPlayerTables();
    // A value read from the user row, or nullopt when there is none.
    std::optional<int> readUserLives();
    void countOfflineChange();
    // Marks (or unmarks) the invitable friends and friends with that id as selected for a request.
    void markRequestSelected(const std::string& id, bool selected);
    void setVolume(float& current, float volume, const char* key, void (*apply)(float));
    // A limit message in the level: four texts by key and an icon beside or below them.
    void showLimit(const std::array<const char*, 4>& keys, int icon, bool iconBelow);
    void onFriendsReceived();
    void onInvitableFriendsReceived();
    void onSocialConnection();
    void onRequestsReceived();
    // Whether the backend session is up (the social manager's flag).
    bool backendUp() const;
    // An amounts payload: every record with exactly an id and an amount.
    void applyAmounts(const std::string& payload, bool boosters);

    int levelCount_ = 80;
    std::vector<int> roadblocks_;
    CppSQLCipherDB db_;
    std::unique_ptr<UserData> me_;
    // Views: the records are owned by `me_` and `friendRecords_`.
    std::vector<UserData*> friends_;
    std::vector<UserData*> friendsWithoutMe_;
    // The friends' records (the player's is `me_`), each owned once.
    std::vector<std::unique_ptr<UserData>> friendRecords_;
    std::vector<std::unique_ptr<UserData>> invitableFriends_;
    std::vector<UserData*> invitableView_;
    std::vector<UserData*> friendsToInvite_;
    std::vector<UserData*> friendsToRequest_;
    Inbox inbox_{*this};
    int hashSeed_ = 0;
    bool showWhatsNew_ = false;
    float effectsVolume_ = 0.8f;
    float musicVolume_ = 0.4f;
    int64_t clockBase_ = 0;
    int64_t tickBase_ = 0;
    int askToPIO_ = 0;
    bool videoRequested_ = false;
    engine::RefPtr<NotificationPopUp> messageBox_;
    SaveProblem saveProblem_ = SaveProblem::None;
    // The start is under way (its problems wait for the next scene).
    bool starting_ = false;
    bool saveNoticePending_ = false;
    // Shown and not closed by the player yet.
    bool saveNoticeOpen_ = false;
    gameUtils::CustomListeners listeners_;
};

}  // namespace managers
