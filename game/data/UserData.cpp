/*
 * Holds a player's progress in memory and, for the data manager's own record, passes changes on to
 * the database, the backend and the online services. A progress setter updates memory first, then
 * hands a statement to the common write path, then raises its event, so a failed write leaves
 * memory ahead of the database. Lives are not stored as a count: they are worked out from the
 * lives clock and the game clock at each reading, and gaining or losing one moves the lives clock.
 */
#include "game/data/UserData.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "game/data/CppSQLCipherException.h"
#include "game/data/DataManager.h"
#include "game/data/LocalDatabase.h"
#include "game/services/APSManager.h"
#include "game/services/FBManager.h"
#include "game/services/GCManager.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/services/playerio/SessionPlayerIO.h"

using managers::DataManager;
using vavir::facebook::PhotoLoader;

namespace {

constexpr int kPictureSize = 100;

int64_t now() {
    return DataManager::getInstance()->getCurrenTimeStamp();
}

int valueOr(const std::unordered_map<int, int>& map, int key, int missing) {
    auto it = map.find(key);
    return it == map.end() ? missing : it->second;
}

// An amount changed by `delta`, never below 0 and never past the largest int (a stock read back from
// a tampered database may already stand there).
int amountAfter(int amount, int delta) {
    // The sum is made in long long so that it cannot overflow before the clamp: 2 with a delta of
    // -5 gives 0, and the largest int plus 1 stays the largest int.
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(amount) + delta, 0, std::numeric_limits<int>::max()));
}

// An absent entry reads as 0 once unscrambled.
int plainOf(const std::unordered_map<int, int>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : DataManager::ixor(it->second);
}

}  // namespace

// Zero is stored scrambled too, since the getters unscramble whatever these members hold.
UserData::UserData() : totalScore_(DataManager::ixor(0LL)), roadblock_(DataManager::ixor(0)) {}

// The default constructor runs first, so the scrambled members are set before setId starts.
UserData::UserData(const std::string& id, bool loadData, bool noPicture) : UserData() {
    setId(id, loadData, noPicture);
}

UserData::~UserData() {
    // The callbacks capture this, so they are dropped before the members they use are destroyed.
    listeners_.clear();
}

bool UserData::isOwn() const {
    // Ownership goes by address, not by id. isMe_ can be true for another record that carries the
    // player's id, and such a record still does not write.
    return DataManager::getInstance()->getMe() == this;
}

// The statement runs before this returns, so the callers' lambdas may capture this. Only database
// exceptions are caught; the caller gets no sign of a failure and goes on to raise its events.
void UserData::write(const char* what, const std::function<void(CppSQLCipherDB&)>& statement) const {
    if (!isOwn()) return;
    CppSQLCipherDB& db = *DataManager::getInstance()->getDB();
    // The player was told once, when the writes went off.
    if (db.writesOff() || !db.isOpen()) return;
    try {
        statement(db);
    } catch (const CppSQLCipherException& e) {
        engine::log("UserData: saving the %s failed: %s", what, e.errorMessage().c_str());
    }
}

void UserData::notify(const std::string& eventName) const {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

void UserData::livesChanged() const {
    if (!isOwn()) return;
    managers::APSManager::getInstance()->scheduleRefillLives();
}

// Identity and picture.

void UserData::setId(const std::string& id, bool loadData, bool noPicture) {
    auto* social = managers::FBManager::getInstance();
    id_ = id;
    isMe_ = id == social->getUserId();
    engine::log("============setId %s, %d", id_.c_str(), isMe_ ? 1 : 0);

    // Skipped while a picture is held, so setting the id again keeps it. The default picture goes
    // up first; the record's own replaces it at once when download returns true, otherwise when
    // the loader's event arrives.
    if (!picture_ && !id_.empty() && !noPicture) {
        auto* loader = PhotoLoader::getInstance();
        setTexture(loader->loadTexture(""));
        if (loader->download(id_, kPictureSize)) {
            engine::log("============idPhotoLoaded %s", id_.c_str());
            setTexture(loader->loadTexture(id_));
        } else {
            engine::log("============idPhotoLoaded1 %s", id_.c_str());
            awaitPicture();
        }
    }

    if (!isMe_ && loadData) {
        // Without a backend connection the request waits for the login event. The id is read when
        // the request is sent, not when the listener is added.
        if (social->isPIOConnected()) {
            getPIOData();
        } else {
            listeners_.add(social->loginConnectionEnd, [this](engine::EventCustom*) { getPIOData(); });
        }
    }
}

void UserData::setTexture(engine::Texture2D* texture) {
    picture_ = texture;
}

void UserData::awaitPicture() {
    // One listener per record is enough, however often a picture is asked for.
    if (pictureListener_) return;
    pictureListener_ =
        listeners_.add(vavir::facebook::PhotoLoaderEvent::kName, [this](engine::EventCustom* event) {
            // The loader's event reaches every waiting record, whichever picture was loaded, hence
            // the id check. The cast relies on this event name being raised only with a
            // PhotoLoaderEvent.
            auto* loaded = static_cast<vavir::facebook::PhotoLoaderEvent*>(event);
            if (loaded->getUserId() == id_) setTexture(PhotoLoader::getInstance()->loadTexture(id_));
        });
}

void UserData::setName(const std::string& name) {
    name_ = name.empty() ? "Guest" : name;
}

engine::Texture2D* UserData::getTexture() const {
    if (picture_) return picture_.get();
    // The default picture is returned but not kept: picture_ stays null, so setId or setPicture
    // can still load the real one.
    return engine::Director::getInstance()->getTextureCache()->addImage(PhotoLoader::kDefaultPicture);
}

void UserData::setPicture(const std::string& url) {
    if (picture_) return;
    auto* loader = PhotoLoader::getInstance();
    setTexture(loader->loadTexture(""));
    // The picture from the address is requested under id_, and awaitPicture matches on the same
    // id, so the id has to be set before this call.
    if (loader->downloadURL(id_, url)) {
        setTexture(loader->loadTexture(id_));
    } else {
        awaitPicture();
    }
}

void UserData::getPIOData() {
    playeriosession::SessionPlayerIO::getInstance()->sendGetFriendData(id_);
}

void UserData::clearData() {
    // Works on memory alone, with no write and no event. The count of opened roadblocks, the total
    // score, the lives clock and the identity keep their values.
    scores_.clear();
    stars_.clear();
    retries_.clear();
    boosters_.clear();
    powers_.clear();
    magicFood_.clear();
    levelIntros_.clear();
    boosterIntros_.clear();
    stories_.clear();
    roadblockFriends_.clear();
}

// Lives.

int64_t UserData::fullClock() const {
    // The clock at which the stock is just full: 5 lives of 1200 seconds put it 6000 seconds
    // before now. An earlier clock gives no more lives.
    return now() - int64_t{maxLives_} * secondsPerLife_;
}

int UserData::getLives() const {
    return getLivesNow().lives;
}

int UserData::getSecondsNextLive() const {
    return getLivesNow().secondsNextLive;
}

// With 3000 seconds elapsed, 3000 / 1200 gives 2 lives, and 1200 - 600 leaves 600 seconds to the
// next. From 6000 seconds on it is 5 lives and -1.
UserData::LivesNow UserData::getLivesNow() const {
    const int64_t elapsed = now() - livesClock_;
    LivesNow lives{0, -1};
    if (elapsed > 0) lives.lives = static_cast<int>(std::min<int64_t>(elapsed / secondsPerLife_, maxLives_));
    // A clock ahead of now gives no life, and the remainder is then negative, which lengthens the
    // wait: 100 seconds ahead gives 1200 + 100 = 1300 seconds.
    if (elapsed <= 0 || elapsed / secondsPerLife_ < maxLives_)
        lives.secondsNextLive = static_cast<int>(secondsPerLife_ - elapsed % secondsPerLife_);
    return lives;
}

void UserData::setLives(int64_t clock) {
    // A clock far in the past, such as 0, becomes a full stock, and one in the future is pulled
    // back to a second ago, which gives no lives and a wait of 1199 seconds.
    livesClock_ = std::clamp(clock, fullClock(), now() - 1);
    livesChanged();
}

void UserData::addLife(bool notify) {
    const int64_t full = fullClock();
    // Moving the clock back by one life keeps the seconds already waited: 3000 elapsed becomes
    // 4200, so 2 lives become 3 and the next is still 600 seconds away. A clock at or before the
    // full mark is set to the mark.
    livesClock_ = livesClock_ <= full ? full : livesClock_ - secondsPerLife_;
    saveLives(notify);
    livesChanged();
}

void UserData::consumeLife(bool notify) {
    // Raising the clock to the full mark first discards time spent with a full stock. With 9000
    // seconds elapsed it counts as 6000, and taking a life leaves 4800: 4 lives, the next in 1200
    // seconds. Without the max, 7800 would remain and the stock would still read as full.
    livesClock_ = std::max(livesClock_, fullClock()) + secondsPerLife_;
    saveLives(notify);
    livesChanged();
}

void UserData::saveLives(bool notify) {
    if (!isOwn()) return;
    write("lives",
          [this](CppSQLCipherDB& db) { LocalDatabase::updateUserLives(db, static_cast<int>(livesClock_)); });
    // The flag hides the method of the same name, so this-> is needed here and in the other
    // setters.
    if (notify) this->notify(DataManager::getInstance()->names.data_change_lifes);
}

// Per level.

int UserData::getScore(int level) const {
    return plainOf(scores_, level);
}

int UserData::getStars(int level) const {
    return plainOf(stars_, level);
}

int UserData::getLastRetry(int level) const {
    return valueOr(retries_, level, 0);
}

void UserData::setScore(int level, int score, bool save, bool notify) {
    if (level < 1 || score < 1) return;
    auto* data = DataManager::getInstance();
    // Stands before the best-score test because the total grows by every score, not only by
    // records: 500 and then 300 on one level add 800 to the total, while the best stays 500.
    if (isOwn() && save && notify) {
        totalScore_ = DataManager::ixorAdd(totalScore_, score);
        const long long total = getTotalScore();
        write("total score", [this](CppSQLCipherDB& db) {
            // The total is written in its scrambled form, whereas the per-level statements below
            // get plain numbers.
            LocalDatabase::upsertTotalScore(db, DataManager::kTotalScoreRow, totalScore_);
        });
        auto* services = managers::GCManager::getInstance();
        services->submitScore(total, services->getLeaderboardId());
        if (managers::FBManager::getInstance()->isLoggedIn()) {
            vavir::facebook::Facebook::getInstance()->postScore(static_cast<int>(total));
        }
    }
    // An equal score is no new best: it is neither written nor announced.
    if (score <= getScore(level)) return;
    scores_[level] = DataManager::ixor(score);
    if (save) {
        write("score", [=](CppSQLCipherDB& db) {
            LocalDatabase::upsertLevel(db, level, LocalDatabase::LevelColumn::Score, score);
        });
    }
    if (notify) this->notify(data->names.data_change);
}

void UserData::setStars(int level, int stars, bool save, bool notify) {
    if (level <= 0 || stars <= 0 || stars <= getStars(level)) return;
    stars_[level] = DataManager::ixor(stars);
    if (save) {
        write("stars", [=](CppSQLCipherDB& db) {
            LocalDatabase::upsertLevel(db, level, LocalDatabase::LevelColumn::Stars, stars);
        });
    }
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

void UserData::setLastRetry(int level, int count, bool save, bool notify) {
    if (level <= 0 || count < 0) return;
    // Zero passes as the reset; another count must beat the stored one. With 3 stored, 2 is
    // ignored and 0 is taken.
    if (count != 0 && count <= getLastRetry(level)) return;
    retries_[level] = count;
    if (save) {
        write("retries", [=](CppSQLCipherDB& db) {
            LocalDatabase::upsertLevel(db, level, LocalDatabase::LevelColumn::LastRetry, count);
        });
    }
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

void UserData::setLastRetryTime(int level) {
    if (getStars(level) == 0) {
        setLastRetry(level, getLastRetry(level) + 1, true, true);
    } else {
        // Read before the reset, so that the change event goes out only if there was a count to
        // clear. The zero is written either way.
        const bool hadRetries = getLastRetry(level) > 0;
        setLastRetry(level, 0, true, hadRetries);
    }
}

void UserData::resetRetry() {
    for (auto& [level, count] : retries_)
        count = 0;
}

void UserData::setFastRowData(int level, int score, int stars, int count, bool notify) {
    // Unlike setStars and setScore, this replaces the values in memory even with lower ones. The
    // retry count goes only to the row, not to retries_.
    stars_[level] = DataManager::ixor(stars);
    scores_[level] = DataManager::ixor(score);
    write("level",
          [=](CppSQLCipherDB& db) { LocalDatabase::insertLevelRow(db, level, stars, score, count); });
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

int UserData::getLastLevelCompleted() const {
    const int levels = DataManager::getInstance()->getLevelCount();
    // The search stops at the first gap: stars on levels 1, 2 and 4 give 3.
    for (int level = 1; level <= levels; ++level) {
        if (getStars(level) == 0) return level;
    }
    return levels;
}

int UserData::getStarsCount() const {
    int total = 0;
    for (const auto& [level, stars] : stars_)
        total += DataManager::ixor(stars);
    return total;
}

int UserData::getAllTimeMaxScore() const {
    int best = 0;
    for (const auto& [level, score] : scores_)
        best = std::max(best, DataManager::ixor(score));
    return best;
}

long long UserData::getTotalScore() const {
    return DataManager::ixor(totalScore_);
}

// Boosters and power-ups.

int UserData::getBooster(int id) const {
    return plainOf(boosters_, id);
}

int UserData::getPowerUp(int id) const {
    return plainOf(powers_, id);
}

// The kind chooses both the table and the events, so it must match the map passed in.
void UserData::setAmount(std::unordered_map<int, int>& amounts, LocalDatabase::AmountTable kind, int id,
                         int amount, bool save, bool notify) {
    amounts[id] = DataManager::ixor(amount);
    // A friend's record, or a call without save, changes memory only and raises no event, even
    // with notify set.
    if (!isOwn() || !save) return;
    const bool boosters = kind == LocalDatabase::AmountTable::Boosters;
    write(boosters ? "boosters" : "power-ups",
          [=](CppSQLCipherDB& db) { LocalDatabase::upsertAmount(db, kind, id, amount); });
    const auto& names = DataManager::getInstance()->names;
    if (notify) this->notify(boosters ? names.data_change_boosters : names.data_change_powers);
    // Goes out whether or not notify is set, after the notify event.
    this->notify(boosters ? names.booster_change : names.powers_change);
}

void UserData::setBooster(int id, int amount, bool save, bool notify) {
    setAmount(boosters_, LocalDatabase::AmountTable::Boosters, id, amount, save, notify);
}

void UserData::setPowerUp(int id, int amount, bool save, bool notify) {
    setAmount(powers_, LocalDatabase::AmountTable::Powers, id, amount, save, notify);
}

void UserData::addBoosterAmount(int id, int delta, bool save, bool notify) {
    setBooster(id, amountAfter(getBooster(id), delta), save, notify);
}

void UserData::addPowerUpAmount(int id, int delta, bool save, bool notify) {
    setPowerUp(id, amountAfter(getPowerUp(id), delta), save, notify);
}

// Intros, stories, magic food.

int UserData::getLevelIntro(int id) const {
    return valueOr(levelIntros_, id, -1);
}

int UserData::getBoosterIntro(int id) const {
    return valueOr(boosterIntros_, id, -1);
}

int UserData::getStory(int id) const {
    return valueOr(stories_, id, -1);
}

bool UserData::getLevelMagicFood(int level) const {
    return magicFood_.count(level) != 0;
}

// The value is what the getters hand back, the id itself for intros and stories. Magic food keeps
// 1, as its getter looks only for the key. The row holds just the id.
void UserData::markSeen(std::unordered_map<int, int>& seen, int id, int value, LocalDatabase::IdTable table,
                        const char* what, bool save) {
    seen[id] = value;
    if (save) write(what, [=](CppSQLCipherDB& db) { LocalDatabase::insertId(db, table, id); });
}

void UserData::setLevelIntro(int id, bool save, bool notify) {
    markSeen(levelIntros_, id, id, LocalDatabase::IdTable::LevelIntro, "level intro", save);
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

void UserData::setStory(int id, bool save, bool notify) {
    markSeen(stories_, id, id, LocalDatabase::IdTable::Story, "story", save);
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

void UserData::setLevelMagicFood(int level, bool save, bool notify) {
    markSeen(magicFood_, level, 1, LocalDatabase::IdTable::MagicFood, "magic food", save);
    if (notify) this->notify(DataManager::getInstance()->names.data_change_magicfood);
}

void UserData::setBoosterIntro(int id, bool save, bool send) {
    markSeen(boosterIntros_, id, id, LocalDatabase::IdTable::BoosterIntro, "booster intro", save);
    // Reporting does not depend on the save flag.
    if (send && isOwn()) playeriosession::SessionPlayerIO::getInstance()->sendSyncBoosterIntro(true, id, id);
}

// Roadblocks.

int UserData::getRoadblock() const {
    return DataManager::ixor(roadblock_);
}

void UserData::setRoadblock(int count, bool save, bool notify) {
    roadblock_ = DataManager::ixor(count);
    if (save) write("roadblocks", [=](CppSQLCipherDB& db) { LocalDatabase::updateUserRoadblock(db, count); });
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

bool UserData::checkRoadblock(int level) const {
    const auto& roadblocks = DataManager::getInstance()->getRoadblocks();
    const int opened = getRoadblock();
    // Roadblock n is open once more than n have been opened. With roadblocks at levels 20 and 40
    // and one opened, level 20 passes (0 < 1) and level 40 is blocked (1 >= 1). A level without a
    // roadblock of its own passes.
    for (size_t n = 0; n < roadblocks.size(); ++n) {
        if (roadblocks[n] == level && static_cast<int>(n) >= opened) return false;
    }
    return true;
}

int UserData::checkCurrentRoadblock(int level) const {
    const auto& roadblocks = DataManager::getInstance()->getRoadblocks();
    for (size_t n = 0; n < roadblocks.size(); ++n) {
        if (roadblocks[n] == level) return static_cast<int>(n);
    }
    // 0 is also the index of the first roadblock, so the result alone does not tell whether the
    // level has one.
    return 0;
}

std::string UserData::getRBFriends(int roadblock) const {
    auto it = roadblockFriends_.find(roadblock);
    return it == roadblockFriends_.end() ? "" : it->second;
}

void UserData::setRBFriends(int roadblock, const std::string& friends, bool save, bool notify) {
    // The whole list is replaced, so a caller adding a helper must pass the earlier ones too.
    roadblockFriends_[roadblock] = friends;
    if (save)
        write("roadblock helpers",
              [=](CppSQLCipherDB& db) { LocalDatabase::upsertRoadblockFriends(db, roadblock, friends); });
    if (notify) this->notify(DataManager::getInstance()->names.data_change);
}

// Other.

void UserData::setWhatsNewID(int id, bool send) {
    whatsNewId_ = id;
    // There is no save flag here: the player's own record is written on each call, whatever send
    // says.
    write("news",
          [=](CppSQLCipherDB& db) { LocalDatabase::insertId(db, LocalDatabase::IdTable::WhatsNew, id); });
    if (send && isOwn()) playeriosession::SessionPlayerIO::getInstance()->sendSyncWhats(true, id);
}

void UserData::setVideoBooster(int time, bool save, bool send, bool countSession) {
    videoBoosterTime_ = time;
    // Counted before the early return, so a call without save still adds to the session. Sending,
    // in contrast, needs save as well.
    if (countSession) ++videoBoostersThisSession_;
    if (!isOwn() || !save) return;
    write("video booster", [=](CppSQLCipherDB& db) {
        LocalDatabase::insertId(db, LocalDatabase::IdTable::VideoBooster, time);
    });
    if (send) {
        // As in the full synchronisation: the flag is set unless a logged-in player has a time.
        const bool flag = !managers::FBManager::getInstance()->isLoggedIn() || time == 0;
        // A logged-in player with time 500 sends false; a time of 0, or no login, sends true.
        playeriosession::SessionPlayerIO::getInstance()->sendVideoBooster(flag, time);
    }
}
