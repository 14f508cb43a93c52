#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "game/data/LocalDatabase.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Texture2D;
}

// One player's record: the player's own progress, or a friend's as the backend reports it. Scores,
// stars, boosters, power-ups, the roadblocks and the total score are held scrambled
// (`managers::DataManager::ixor`). Setters take a save flag, which writes the local database, and a
// notify flag, which raises the data manager's change event; only the player's own record (the data
// manager's `getMe()`) ever writes the database or reports to the backend. "Now" is the game clock,
// `managers::DataManager::getCurrenTimeStamp()`.
class UserData {
public:
    // The player's record.
    UserData();
    // A friend's record: see `setId`.
    UserData(const std::string& id, bool loadData, bool noPicture);
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Stores the id (is-me when it is the social user's); the progress counters stay as they are, so a
    // social login or the truck asking for the picture loses no opened roadblock. Unless `noPicture`,
    // a record with an id shows its cached picture, or the default one until the picture is loaded.
    // A friend's record with `loadData` asks the backend for the friend's data now, or once the
    // backend login ends.
    void setId(const std::string& id, bool loadData, bool noPicture);
    // Empties the per-level, booster, power-up, intro, story and roadblock data.
    void clearData();

    const std::string& getId() const { return id_; }
    const std::string& getName() const { return name_; }
    // An empty name is "Guest".
    void setName(const std::string& name);
    bool isMe() const { return isMe_; }
    bool isSelected() const { return selected_; }
    void isSelected(bool value) { selected_ = value; }
    bool isSended() const { return sended_; }
    void isSended(bool value) { sended_ = value; }
    bool isSelectedRequest() const { return selectedRequest_; }
    void isSelectedRequest(bool value) { selectedRequest_ = value; }
    bool isSendedRequest() const { return sendedRequest_; }
    void isSendedRequest(bool value) { sendedRequest_ = value; }

    // The picture, else the default picture.
    engine::Texture2D* getTexture() const;
    // Only without a picture: the default one until the picture at `url` is loaded.
    void setPicture(const std::string& url);
    // Asks the backend for this friend's data.
    void getPIOData();

    // Lives count up from the lives clock: one each seconds-per-life, at most the maximum.
    int getLives() const;
    // Seconds until the next life; -1 with a full stock.
    int getSecondsNextLive() const;
    // Both from one reading of the game clock (a frame that shows them reads it once).
    struct LivesNow {
        int lives;
        int secondsNextLive;
    };
    LivesNow getLivesNow() const;
    // The clock kept within [now - a full refill, now - 1]; not saved.
    void setLives(int64_t clock);
    // One life more (none beyond the maximum), saved.
    void addLife(bool notify);
    // One life less; taking one from a full stock leaves the next due in one life's seconds. Saved.
    void consumeLife(bool notify);
    // The player's record: writes the lives clock; with `notify`, sends "data_change_lifes".
    void saveLives(bool notify);
    int getMaxLives() const { return maxLives_; }
    int getSecondsPerLife() const { return secondsPerLife_; }
    int64_t getLivesClock() const { return livesClock_; }

    // Per level, from 1: 0 when never played.
    int getScore(int level) const;
    int getStars(int level) const;
    // Failed attempts since the level was last won.
    int getLastRetry(int level) const;
    // A best score is stored. The player's record with save and notify also adds every score to the
    // total score, saves it and reports it to the game services and the social network.
    void setScore(int level, int score, bool save, bool notify);
    // Only more stars than stored.
    void setStars(int level, int stars, bool save, bool notify);
    // 0, or more than stored.
    void setLastRetry(int level, int count, bool save, bool notify);
    // A level started: one more retry while it has no stars, else the count back to 0.
    void setLastRetryTime(int level);
    // Every retry count in memory back to 0 (not saved).
    void resetRetry();
    // Stars and score in memory; the level's row is written only when it has none yet.
    void setFastRowData(int level, int score, int stars, int count, bool notify);
    // The first level without stars (the frontier), or the level count when all have stars.
    int getLastLevelCompleted() const;
    int getStarsCount() const;
    int getAllTimeMaxScore() const;
    // The sum of the scores reported with save and notify.
    long long getTotalScore() const;
    // The total as the database keeps it (scrambled).
    long long getScrambledTotalScore() const { return totalScore_; }
    void setScrambledTotalScore(long long scrambled) { totalScore_ = scrambled; }

    // Amounts, 0 when never set.
    int getBooster(int id) const;
    int getPowerUp(int id) const;
    // The player's record with save: saved, "data_change_boosters" with notify, then "booster_change".
    void setBooster(int id, int amount, bool save, bool notify);
    void setPowerUp(int id, int amount, bool save, bool notify);
    // Never below 0.
    void addBoosterAmount(int id, int delta, bool save, bool notify);
    void addPowerUpAmount(int id, int delta, bool save, bool notify);

    // The id once seen, else -1.
    int getLevelIntro(int id) const;
    int getBoosterIntro(int id) const;
    int getStory(int id) const;
    bool getLevelMagicFood(int level) const;
    void setLevelIntro(int id, bool save, bool notify);
    void setStory(int id, bool save, bool notify);
    // With notify, "data_change_magicfood".
    void setLevelMagicFood(int level, bool save, bool notify);
    // With send, reported to the backend.
    void setBoosterIntro(int id, bool save, bool send);

    // Roadblocks opened.
    int getRoadblock() const;
    void setRoadblock(int count, bool save, bool notify);
    // False when the level stands behind a roadblock not yet opened.
    bool checkRoadblock(int level) const;
    // The index of the roadblock at the level, else 0.
    int checkCurrentRoadblock(int level) const;
    // The comma-separated social ids of the friends who helped at the roadblock.
    std::string getRBFriends(int roadblock) const;
    void setRBFriends(int roadblock, const std::string& friends, bool save, bool notify);

    int isSpender() const { return spender_; }
    void isSpender(int value) { spender_ = value; }
    int getWhatsNewID() const { return whatsNewId_; }
    // The player's record keeps it; with send, reported to the backend.
    void setWhatsNewID(int id, bool send);
    int getVideoBooster() const { return videoBoosterTime_; }
    int getVideoBoosterSession() const { return videoBoostersThisSession_; }
    void setVideoBooster(int time, bool save, bool send, bool countSession);

private:
    // The data manager's own record: the only one that writes the database or the backend.
    bool isOwn() const;
    // Runs the statement on the player's record only. A failing statement is logged and play goes on.
    void write(const char* what, const std::function<void(CppSQLCipherDB&)>& statement) const;
    void notify(const std::string& eventName) const;
    // Reschedules the lives-full notice of the player's record.
    void livesChanged() const;
    int64_t fullClock() const;
    // A booster or power-up amount.
    void setAmount(std::unordered_map<int, int>& amounts, LocalDatabase::AmountTable table, int id,
                   int amount, bool save, bool notify);
    // An intro, story or magic food seen: kept, and with save inserted into its table.
    void markSeen(std::unordered_map<int, int>& seen, int id, int value, LocalDatabase::IdTable table,
                  const char* what, bool save);
    // The picture is the texture, one reference held.
    void setTexture(engine::Texture2D* texture);
    // Shows the loaded picture once the loader reports this record's id.
    void awaitPicture();

    int maxLives_ = 5;
    int secondsPerLife_ = 1200;
    long long totalScore_;
    std::string name_;
    std::string id_;
    bool isMe_ = false;
    bool selected_ = false;
    bool sended_ = false;
    bool selectedRequest_ = false;
    bool sendedRequest_ = false;
    engine::RefPtr<engine::Texture2D> picture_;
    std::unordered_map<int, int> scores_;
    std::unordered_map<int, int> stars_;
    std::unordered_map<int, int> retries_;
    std::unordered_map<int, int> boosters_;
    std::unordered_map<int, int> powers_;
    std::unordered_map<int, int> magicFood_;
    std::unordered_map<int, int> levelIntros_;
    std::unordered_map<int, int> boosterIntros_;
    std::unordered_map<int, int> stories_;
    std::map<int, std::string> roadblockFriends_;
    int64_t livesClock_ = 0;
    int roadblock_;
    int spender_ = 0;
    int whatsNewId_ = 0;
    int videoBoostersThisSession_ = 0;
    int videoBoosterTime_ = 0;
    gameUtils::CustomListeners listeners_;
    // Held by `listeners_`.
    engine::EventListenerCustom* pictureListener_ = nullptr;
};
