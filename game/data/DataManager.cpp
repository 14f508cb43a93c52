/*
 * Holds the player's data in memory and ties it to the local database, the settings store, the
 * social network and the backend. At start it refreshes the game settings, opens the database,
 * builds the player's record from the stored rows and then adds its listeners. From there, change
 * events lead to the sync functions, which send the backend what the database and the record hold,
 * and the getSync functions hand the backend's answers to the record. The first failed save turns
 * writes off, and the game goes on from memory.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/jni/RequestAndroid.h"
#include "game/content/GameXMLReader.h"
#include "game/content/VideoBoosterXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/BackendSignature.h"
#include "game/data/CppSQLCipherException.h"
#include "game/data/GameManager.h"
#include "game/data/LocalDatabase.h"
#include "game/data/PlayerDataSave.h"
#include "game/data/PlayerRecordState.h"
#include "game/data/StoreGrants.h"
#include "game/data/SyncPayloads.h"
#include "game/data/SyncRecords.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/GCManager.h"
#include "game/services/IAPManager.h"
#include "game/services/PlayerState.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/NotificationPopUp.h"
#include "game/utils/SoundUtils.h"

namespace managers {

namespace {

// Two distinct even masks: XOR with either keeps the lowest bit, which picks the mask back. They must
// never change: databases keep the total score scrambled with them.
constexpr std::uint32_t kMaskEven = 0x5A3C96E4u;
constexpr std::uint32_t kMaskOdd = 0x2B7D41A6u;

constexpr const char* kAskToPIO = "askToPIO";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kInitTimeStamp = "initTS";
constexpr const char* kInitTickCount = "initTC";
constexpr float kDefaultEffectsVolume = gameUtils::SoundUtils::kDefaultEffectsVolume;
constexpr float kDefaultMusicVolume = gameUtils::SoundUtils::kDefaultMusicVolume;
constexpr int kGraphDelete = 2;

// The tables a reset drops; the news and video-booster times stay.
constexpr const char* kPlayerTables[] = {
    "levels",    "user",        "story",         "spender",           "boosters",  "powers",
    "magicfood", "level_intro", "booster_intro", "roadblock_friends", "ach_props", "leaderboards"};

// A volume from the settings store, kept within 0..1 (a value that is no number is the default).
float storedVolume(const char* key, float defaultVolume) {
    const float volume = engine::UserDefault::getInstance()->getFloatForKey(key, defaultVolume);
    // Tested before the clamp, because comparisons with NaN are false and the clamp would hand it
    // back unchanged.
    if (std::isnan(volume)) return defaultVolume;
    return std::clamp(volume, 0.0f, 1.0f);
}

// Both masks are even, so the lowest bit survives and a second call picks the same mask and undoes
// the first. For example, 1 becomes 0x2B7D41A7, which is odd again and turns back into 1.
std::uint32_t scramble(std::uint32_t value) {
    return value ^ ((value & 1u) ? kMaskOdd : kMaskEven);
}

// Returned by reference so that getInstance can set the one pointer and the destructor can clear
// it.
DataManager*& instance() {
    static DataManager* current = nullptr;
    return current;
}

using Row = std::vector<std::string>;

std::vector<Row> readRows(CppSQLCipherDB& db, const std::string& sql,
                          const std::vector<std::string>& values = {}) {
    return LocalDatabase::readRows(db, sql, values);
}

// A column past the end of the row reads as empty text, which wholeNumber rejects, so a short row
// is skipped and not read out of bounds.
std::string text(const Row& row, size_t column) {
    return column < row.size() ? row[column] : "";
}

// A whole number as the database gives it back, or none (an empty or null value, text, a real).
std::optional<long long> wholeNumber(const std::string& value) {
    long long number = 0;
    const char* end = value.data() + value.size();
    // The number has to fill the whole text: "12" gives 12, while "12.0", "12 " and "+12" give
    // none. A number too large for long long is an error too, not a cut-off value.
    auto [at, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || at != end) return std::nullopt;
    return number;
}

constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();
// A level gives one to three stars.
constexpr long long kMostStars = 3;

// One stored row as the player's record takes it in: numbers read strictly; a value out of its range
// is kept within it and logged, an id that names nothing the game knows, or a value that is no
// number, is logged and its row skipped.
class StoredRow {
public:
    StoredRow(const Row& values, const char* table) : values_(values), table_(table) {}

    // The limits have to lie within the range of int, since the result is cast to it. With limits
    // of 0 to 3, a stored 7 is kept as 3, while text in its place gives none.
    std::optional<int> number(size_t column, const char* field, long long low, long long high) const {
        const std::optional<long long> stored = read(column, field);
        if (!stored) return std::nullopt;
        const long long kept = std::clamp(*stored, low, high);
        if (kept != *stored) {
            engine::log("DataManager: a row of %s holds %s %lld, outside %lld..%lld; kept as %lld", table_,
                        field, *stored, low, high, kept);
        }
        return static_cast<int>(kept);
    }

    // An id is not clamped as an amount is, since the nearest id would name something else. The
    // int range is tested as well as the caller's rule, so the cast at the end cannot change the
    // id.
    std::optional<int> id(size_t column, const std::function<bool(long long)>& known) const {
        const std::optional<long long> stored = read(column, "id");
        if (!stored) return std::nullopt;
        if (*stored < kIntMin || *stored > kIntMax || !known(*stored)) {
            engine::log("DataManager: a row of %s holds the id %lld, which names nothing here; skipped",
                        table_, *stored);
            return std::nullopt;
        }
        return static_cast<int>(*stored);
    }

    std::optional<int> anyId(size_t column) const {
        return id(column, [](long long) { return true; });
    }

    std::optional<long long> read(size_t column, const char* field) const {
        const std::string stored = text(values_, column);
        std::optional<long long> value = wholeNumber(stored);
        if (!value) {
            // At most 40 characters go to the log, so a long text in a number's place does not
            // flood it.
            engine::log("DataManager: a row of %s holds \"%s\" as %s, which is no whole number; skipped",
                        table_, stored.substr(0, 40).c_str(), field);
        }
        return value;
    }

private:
    // A reference and not a copy: the row has to outlive this object, which the loaders ensure by
    // making one per row while they hold the rows.
    const Row& values_;
    const char* table_;
};

// The ids the game settings define for boosters and for combos (the power-ups).
bool isBoosterId(long long id) {
    const auto boosters = GameXMLReader::getInstance()->getBoosters();
    return std::any_of(boosters.begin(), boosters.end(), [id](const booster& b) { return b.id == id; });
}

bool isPowerUpId(long long id) {
    const auto combos = GameXMLReader::getInstance()->getComboListFilter(-1);
    return std::any_of(combos.begin(), combos.end(), [id](const combo& c) { return c.id == id; });
}

void dispatch(const std::string& eventName) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

bool sameId(const UserData* a, const std::string& id) {
    return a->getId() == id;
}

template <typename List, typename F>
void forEachWithId(const List& list, const std::string& id, F f) {
    // Dereferencing and taking the address again gives a plain pointer for lists of raw and of
    // owning pointers alike. The walk does not stop at the first match, so duplicates of an id are
    // visited too.
    for (const auto& record : list) {
        if (sameId(&*record, id)) f(&*record);
    }
}

// Adds the record unless one with its id is selected.
void addOnce(std::vector<UserData*>& selection, UserData* user) {
    if (std::none_of(selection.begin(), selection.end(),
                     [&](const UserData* listed) { return sameId(listed, user->getId()); })) {
        selection.push_back(user);
    }
}

// Erasing one match is enough, as addOnce lets an id into a selection once at most. An id that is
// not selected is no error.
void removeFirst(std::vector<UserData*>& selection, const std::string& id) {
    auto it = std::find_if(selection.begin(), selection.end(),
                           [&](const UserData* listed) { return sameId(listed, id); });
    if (it != selection.end()) selection.erase(it);
}

// The store's grants go to the player this manager holds.
StoreGrants& storeGrants() {
    static StoreGrants grants;
    return grants;
}

}  // namespace

// Built on demand and not as a static object, so that after destroyInstance has ended one manager
// a later call can build a fresh one.
DataManager* DataManager::getInstance() {
    if (!instance()) instance() = new DataManager();
    return instance();
}

void DataManager::destroyInstance() {
    // The pointer is not cleared here but in the destructor, so it stays set for as long as the
    // object lives.
    if (DataManager* current = instance()) current->release();
}

DataManager::DataManager() : me_(std::make_unique<UserData>()) {
    // Marked as device time, so a stored anchor wins over it and the user's lives are not read,
    // which would need the database that initDB opens later.
    setCurrentTimeStamp(CommonUtils::getTimeStamp(), false);
    // The social manager answers the inbox's messages and logs out through the player's data; the
    // backend's messages change it.
    FBManager::setPlayerData(this);
    // The online facades read the player through it (they stand below the player's data).
    PlayerState::install(std::make_unique<PlayerRecordState>());
    playeriosession::SessionPlayerIO::setPlayerData(this);
}

DataManager::~DataManager() {
    // The pointer and the store's link are cleared when this is the registered instance, so the
    // end of another one would leave them in place.
    if (instance() == this) {
        instance() = nullptr;
        managers::IAPManager::setPlayerData(nullptr);
    }
    FBManager::setPlayerData(nullptr);
    PlayerState::install(nullptr);
    playeriosession::SessionPlayerIO::setPlayerData(nullptr);
    // The handlers capture this object, so they have to be gone before its members are destroyed.
    listeners_.clear();
    db_.close();
}

// Scrambling.

int DataManager::ixor(int value) {
    return static_cast<int>(scramble(static_cast<std::uint32_t>(value)));
}

// Takes and returns the scrambled form: the sum is made on the plain value in between, so
// ixorAdd(ixor(5), 3) equals ixor(8).
int DataManager::ixorAdd(int scrambled, int amount) {
    // Wrapping arithmetic: the sum of two scrambled-range ints must not be undefined.
    const auto plain = static_cast<std::uint32_t>(ixor(scrambled));
    return ixor(static_cast<int>(plain + static_cast<std::uint32_t>(amount)));
}

// The low 32 bits are scrambled and the high half passes through. The bit that picks the mask lies
// in the low half, so calling this twice still gives the value back.
long long DataManager::ixor(long long value) {
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t low = scramble(static_cast<std::uint32_t>(bits));
    return static_cast<long long>((bits & 0xFFFFFFFF00000000ull) | low);
}

long long DataManager::ixorAdd(long long scrambled, int amount) {
    const auto plain = static_cast<std::uint64_t>(ixor(scrambled));
    // The amount is widened as a signed number first, so a negative one fills the upper bits: -1
    // becomes 64 ones, and adding that takes one away.
    return ixor(static_cast<long long>(plain + static_cast<std::uint64_t>(static_cast<long long>(amount))));
}

// Start and load.

void DataManager::initDataManager() {
    starting_ = true;
    // The roadblock count taken over here is the upper limit that loadUserRow applies, so this has
    // to come before the player's row is read.
    refreshGameSettings();
    initDB();
    {
        // The start's own writes (a first lives clock, the backend counters) in one commit.
        const PlayerDataSave start;
        initMyData();
    }
    // Follows the load, so the handlers added here find the player's record already filled.
    initListeners();
    // A save problem met in initDB on a first start finds no box yet. Its notice stays pending,
    // and a later change of scene shows it.
    if (!messageBox_) {
        messageBox_ = NotificationPopUp::create();
    }
    managers::IAPManager::setPlayerData(&storeGrants());
}

void DataManager::refreshGameSettings() {
    auto* game = GameXMLReader::getInstance();
    levelCount_ = game->getTotalLevels();
    roadblocks_ = game->getRoadblocks();
    starting_ = false;
}

void DataManager::initDB() {
    // Set before the database is initialised, so that a statement failing during that step reaches
    // saveFailed as well.
    db_.setFailureListener([this](const std::string& sql) {
        saveFailed(SaveProblem::CannotWrite, "the statement \"" + sql + "\" failed");
    });
    if (!LocalDatabase::initialize(db_)) {
        saveFailed(SaveProblem::CannotOpen,
                   std::string("the save \"") + LocalDatabase::kFileName + "\" cannot be opened");
    }
    // A negative stored count is taken as 0, since the sync functions read anything above 0 as
    // changes still to be confirmed.
    askToPIO_ = std::max(0, engine::UserDefault::getInstance()->getIntegerForKey(kAskToPIO, 0));
}

void DataManager::saveFailed(SaveProblem problem, const std::string& what) {
    // The first problem is the one that counts: later failures neither log again nor bring up a
    // second notice, and writes stay off.
    if (saveProblem_ != SaveProblem::None) return;
    saveProblem_ = problem;
    db_.turnWritesOff();
    engine::log(
        "DataManager: the player's progress cannot be saved from now on (%s); the game goes on from "
        "memory",
        what.c_str());
    saveNoticePending_ = true;
    tellSaveProblem();
}

// Until the start is over and there is both a box and a running scene, this returns with the
// pending flag still set, and the scene listener tries again. The flag is cleared just before the
// box is shown, so one problem is not announced twice by repeated calls.
void DataManager::tellSaveProblem() {
    if (!saveNoticePending_ || starting_ || !messageBox_) return;
    if (!engine::Director::getInstance()->getRunningScene()) return;
    saveNoticePending_ = false;
    const std::string why = saveProblem_ == SaveProblem::CannotOpen
                                ? LocalizedString::getString("SAVE_FAILED_CANNOT_OPEN")
                                : LocalizedString::getString("SAVE_FAILED_CANNOT_WRITE");
    messageBox_->show(LocalizedString::getString("SAVE_FAILED_LINE1"), why, true,
                      LocalizedString::getString("SAVE_FAILED_LINE3"),
                      LocalizedString::getString("SAVE_FAILED_LINE4"), "");
    saveNoticeOpen_ = true;
    messageBox_->setOnClose([this] { saveNoticeOpen_ = false; });
}

// Called when another message is about to take the shared box. Without it, the scene listener
// would still take the box for the save notice and bring that notice up again.
void DataManager::supersedeSaveNotice() {
    saveNoticeOpen_ = false;
    if (messageBox_) messageBox_->setOnClose(nullptr);
}

void DataManager::initMyData() {
    // The friends list holds raw pointers, so the old record leaves it before the next line
    // destroys that record.
    std::erase(friends_, me_.get());
    me_ = std::make_unique<UserData>();
    // A plain 0 would not read back as 0: the scrambled form of 0 is 0x5A3C96E4.
    me_->setScrambledTotalScore(ixor(0LL));
    // Comes before loadTables, because a stored achievement value is dropped when its property has
    // not been registered by then.
    GCManager::getInstance()->initGC();
    loadUserRow();
    loadTables();
    inbox_.loadGranted();
    // The player is listed among the friends, so the ranking of a level includes them;
    // friendsWithoutMe_ is the list that leaves them out.
    friends_.push_back(me_.get());

    effectsVolume_ = storedVolume(kEffectsVolume, kDefaultEffectsVolume);
    musicVolume_ = storedVolume(kMusicVolume, kDefaultMusicVolume);
    // Applied directly and not through setEffectsVolume, which would write the value just read
    // back to the settings store.
    gameUtils::SoundUtils::setEffectsVolume(effectsVolume_);
    gameUtils::SoundUtils::setMusicVolume(musicVolume_);
}

void DataManager::loadUserRow() {
    const auto rows = readRows(db_, "SELECT name, fbid, lives, roadblock FROM user WHERE id = 0");
    // No row means nothing has been saved yet, and the fresh record stands as it is.
    if (rows.empty()) return;
    const StoredRow user(rows.front(), "user");
    FBManager::getInstance()->setUserId(text(rows.front(), 1));
    me_->setId(text(rows.front(), 1), false, false);
    me_->setName(text(rows.front(), 0));
    // Online, the lives come from the backend; any stored clock is kept within a refill by `setLives`.
    if (!gameUtils::InetUtils::getInstance()->hasInet()) {
        if (const auto lives = user.read(2, "lives")) me_->setLives(*lives);
    }
    // The upper limit is the number of roadblocks in the game settings, so a save from a game with
    // more of them does not point past the end.
    if (const auto roadblocks = user.number(3, "roadblock", 0, static_cast<long long>(roadblocks_.size())))
        me_->setRoadblock(*roadblocks, false, false);
}

// Fills the record table by table and checks each row on its own, so one bad row costs that row
// and not the rest of the save. The order of the rows does not matter for the checks, since none
// of them looks at another row.
void DataManager::loadTables() {
    UserData& me = *me_;
    for (const Row& values : readRows(db_, "SELECT id, score, stars, lastretry FROM levels")) {
        const StoredRow row(values, "levels");
        const auto level = row.id(0, [](long long id) { return id >= 1; });
        const auto score = row.number(1, "score", 0, kIntMax);
        const auto stars = row.number(2, "stars", 0, kMostStars);
        const auto retries = row.number(3, "lastretry", 0, kIntMax);
        // All four fields are read before any is applied, so a level is taken whole or not at all
        // and a bad star count cannot leave a score without stars.
        if (!level || !score || !stars || !retries) continue;
        me.setScore(*level, *score, false, false);
        me.setStars(*level, *stars, false, false);
        me.setLastRetry(*level, *retries, false, false);
    }
    for (const Row& values : readRows(db_, "SELECT id, amount FROM boosters")) {
        const StoredRow row(values, "boosters");
        // An id the game settings do not define drops the row, whereas an amount below 0 is kept
        // as 0.
        const auto id = row.id(0, isBoosterId);
        const auto amount = row.number(1, "amount", 0, kIntMax);
        if (id && amount) me.setBooster(*id, *amount, false, false);
    }
    for (const Row& values : readRows(db_, "SELECT id, amount FROM powers")) {
        const StoredRow row(values, "powers");
        const auto id = row.id(0, isPowerUpId);
        const auto amount = row.number(1, "amount", 0, kIntMax);
        if (id && amount) me.setPowerUp(*id, *amount, false, false);
    }
    // The tables of ids seen.
    auto eachId = [this](const char* table, const std::function<void(int)>& take) {
        // A table name cannot be bound as a value, so it is joined into the statement; the calls
        // below pass fixed names.
        for (const Row& values : readRows(db_, std::string("SELECT id FROM ") + table)) {
            if (const auto id = StoredRow(values, table).anyId(0)) take(*id);
        }
    };
    eachId("magicfood", [&](int id) { me.setLevelMagicFood(id, false, false); });
    eachId("level_intro", [&](int id) { me.setLevelIntro(id, false, false); });
    eachId("story", [&](int id) {
        engine::log("DEBUGdbstory: %d", id);
        me.setStory(id, false, false);
    });
    eachId("booster_intro", [&](int id) { me.setBoosterIntro(id, false, false); });
    for (const Row& values : readRows(db_, "SELECT id, friends FROM roadblock_friends")) {
        if (const auto id = StoredRow(values, "roadblock_friends").anyId(0))
            me.setRBFriends(*id, text(values, 1), false, false);
    }
    for (const Row& values : readRows(db_, "SELECT id, value FROM ach_props")) {
        // The value has just come from the table, so it is set without saving. A name that is no
        // longer registered is ignored.
        if (const auto value = StoredRow(values, "ach_props").number(1, "value", 0, kIntMax))
            AchManager::getInstance()->setPropertyValue(text(values, 0), *value, false);
    }
    for (const Row& values : readRows(db_, "SELECT value FROM leaderboards WHERE id = ?", {kTotalScoreRow})) {
        // Read without limits, because clamping a scrambled number would change the score it
        // stands for.
        const auto scrambled = StoredRow(values, "leaderboards").read(0, "value");
        if (!scrambled) continue;
        // The test is made on the plain score, while the record takes the scrambled form, so a
        // good value is passed on just as it was stored.
        if (ixor(static_cast<long long>(*scrambled)) < 0) {
            engine::log("DataManager: the stored total score is below 0; kept as 0");
            me.setScrambledTotalScore(ixor(0LL));
        } else {
            me.setScrambledTotalScore(*scrambled);
        }
    }
    eachId("spender", [&](int id) { me.isSpender(id); });
    eachId("whatsnew", [&](int id) { me.setWhatsNewID(id, false); });
    eachId("videobooster", [&](int id) { me.setVideoBooster(id, false, false, false); });
}

// Reads the lives from the table and not from the record, so the callers work with the last saved
// value. With no row, or with a value that is no number, it answers none and they leave things as
// they are.
std::optional<int> DataManager::readUserLives() {
    const auto rows = readRows(db_, "SELECT lives FROM user WHERE id = 0");
    if (rows.empty()) return std::nullopt;
    const auto lives = StoredRow(rows.front(), "user").number(0, "lives", kIntMin, kIntMax);
    return lives;
}

void DataManager::initListeners() {
    // Clearing first keeps a second call from adding the handlers twice.
    listeners_.clear();
    auto* social = FBManager::getInstance();
    listeners_.add(social->fbConnectionEnd, [this](engine::EventCustom*) { onSocialConnection(); });
    listeners_.add(social->loginConnectionEnd, [this](engine::EventCustom*) {
        // Uses the plain syncs for boosters and powers, which look at the pending count to decide
        // how the local stock is sent.
        syncLifes();
        syncBoosters();
        syncPowers();
        syncMagicFood();
        sync();
    });
    listeners_.add(names.data_change, [this](engine::EventCustom*) { sync(); });
    listeners_.add(names.data_change_lifes, [this](engine::EventCustom*) { syncLifes(); });
    // A change made in the game takes the forced route and is counted as unconfirmed, unlike the
    // login above.
    listeners_.add(names.data_change_boosters, [this](engine::EventCustom*) { forcesyncBoosters(); });
    listeners_.add(names.data_change_powers, [this](engine::EventCustom*) { forcesyncPowers(); });
    listeners_.add(names.data_change_magicfood, [this](engine::EventCustom*) { syncMagicFood(); });
    listeners_.add(GameManager::getInstance()->names.reactivateMessagesMap, [this](engine::EventCustom*) {
        for (msgItem& message : inbox_.messages()) {
            // Messages that are done keep their status, so they do not come back on the map.
            if (message.status == MSG_IDLE) message.status = MSG_NEW;
        }
    });
    listeners_.add(social->fbInvitableFriendsReceived,
                   [this](engine::EventCustom*) { onInvitableFriendsReceived(); });
    listeners_.add(social->fbFriendsReceived, [this](engine::EventCustom*) { onFriendsReceived(); });
    listeners_.add(social->fbRequestsReceived, [this](engine::EventCustom*) { onRequestsReceived(); });
    listeners_.add(engine::Director::EVENT_AFTER_SET_NEXT_SCENE, [this](engine::EventCustom*) {
        // A notice the player has not closed follows to the new scene: the scene it came up in may have
        // been on its way out (the start's, or the one a level replaces while it is built).
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (saveNoticeOpen_ && messageBox_ && messageBox_->getParent() != running) {
            messageBox_->hide();
            // Pending again, the notice is shown by the call below in the running scene; with no
            // scene running it waits for the next change.
            saveNoticePending_ = true;
        }
        tellSaveProblem();
    });
}

void DataManager::onRequestsReceived() {
    // The open messages reach the backend with the full synchronisation.
    if (inbox_.takeAppRequests(vavir::facebook::AppRequests::getInstance()->getRequests())) sync();
}

void DataManager::onSocialConnection() {
    auto* social = FBManager::getInstance();
    const auto rows = readRows(db_, "SELECT fbid, name FROM user WHERE id = 0");
    const Row stored = rows.empty() ? Row{} : rows.front();
    try {
        // Writes just what differs, so connecting again as the same user runs no update.
        if (social->getUserId() != text(stored, 0)) LocalDatabase::updateUserFbId(db_, social->getUserId());
        if (social->getUserName() != text(stored, 1))
            LocalDatabase::updateUserName(db_, social->getUserName());
    } catch (const CppSQLCipherException& e) {
        engine::log("DataManager: saving the social user failed: %s", e.errorMessage().c_str());
    }
    // Stands outside the try block, so the record takes over the connected user even when saving
    // failed.
    me_->setId(social->getUserId(), false, false);
    me_->setName(social->getUserName());
}

void DataManager::onInvitableFriendsReceived() {
    for (const auto* invitable : vavir::facebook::Facebook::getInstance()->getInvitableFriends()) {
        auto record = std::make_unique<UserData>(invitable->getId(), false, true);
        record->setName(invitable->getName());
        // A friend already listed gives null and the new record is destroyed inside the call, so
        // the picture is set through the returned pointer and not through the moved one.
        if (UserData* listed = addInvitableFriend(std::move(record)))
            listed->setPicture(invitable->getPictureURL());
    }
}

void DataManager::onFriendsReceived() {
    for (const auto* user : vavir::facebook::Facebook::getInstance()->getFriends()) {
        // Friends already listed keep their records, and with them the scores received so far,
        // when the list arrives again.
        if (getFriendByFBId(user->getId())) continue;
        auto record = std::make_unique<UserData>(user->getId(), true, false);
        record->setName(user->getName());
        addFriend(std::move(record));
    }
}

// The clock.

void DataManager::setCurrentTimeStamp(int64_t seconds, bool fromServer) {
    auto* store = engine::UserDefault::getInstance();
    const bool anchored = store->hasKey(kInitTimeStamp);
    const int storedTimeStamp = store->getIntegerForKey(kInitTimeStamp, 0);
    const int storedTickCount = store->getIntegerForKey(kInitTickCount, 0);
    const int64_t ticks = CommonUtils::getTickCount();
    // A device restart starts the tick counter low again: the stored pair no longer holds.
    if (!anchored || fromServer || ticks < storedTickCount) {
        clockBase_ = seconds;
        tickBase_ = ticks;
        // The pair is written together.
        const engine::UserDefault::Batch anchor;
        store->setIntegerForKey(kInitTimeStamp, static_cast<int>(seconds));
        store->setIntegerForKey(kInitTickCount, static_cast<int>(ticks));
        if (fromServer) {
            // The lives are kept as a clock too, so they are set again from the saved value once
            // the time they are measured against has changed.
            if (std::optional<int> lives = readUserLives()) me_->setLives(*lives);
        }
    } else {
        clockBase_ = storedTimeStamp;
        tickBase_ = storedTickCount;
    }
}

// With a base of 1000 taken at tick 50, a count of 80 gives 1000 + 80 - 50 = 1030, whatever date
// the device shows. The two counts are added, so ticks have to be in seconds like the timestamp.
int64_t DataManager::getCurrenTimeStamp() const {
    return clockBase_ + CommonUtils::getTickCount() - tickBase_;
}

// Friends.

UserData* DataManager::addFriend(std::unique_ptr<UserData> user) {
    if (!user || getFriendByFBId(user->getId())) return nullptr;
    UserData* record = user.get();
    friendRecords_.push_back(std::move(user));
    friends_.push_back(record);
    if (!record->isMe()) friendsWithoutMe_.push_back(record);
    return record;
}

UserData* DataManager::addInvitableFriend(std::unique_ptr<UserData> user) {
    if (!user) return nullptr;
    for (const UserData* listed : invitableView_) {
        // A match in either id or name counts as the same friend, so two people with one name
        // share a single entry.
        if (listed->getId() == user->getId() || listed->getName() == user->getName()) return nullptr;
    }
    UserData* record = user.get();
    invitableFriends_.push_back(std::move(user));
    invitableView_.push_back(record);
    return record;
}

UserData* DataManager::getFriendByFBId(const std::string& id) const {
    for (UserData* user : friends_) {
        if (user->getId() == id) return user;
    }
    return nullptr;
}

std::vector<UserData*> DataManager::getFriendsInLevel(int level) const {
    std::vector<UserData*> players;
    std::copy_if(friends_.begin(), friends_.end(), std::back_inserter(players),
                 [level](const UserData* user) { return user->getScore(level) > 0; });
    // A stable sort, so players with equal scores keep the order of the friends list.
    std::stable_sort(players.begin(), players.end(), [level](const UserData* a, const UserData* b) {
        return a->getScore(level) > b->getScore(level);
    });
    return players;
}

std::vector<UserData*> DataManager::getFriendsInLastLevel(int level) const {
    std::vector<UserData*> players;
    std::copy_if(friendsWithoutMe_.begin(), friendsWithoutMe_.end(), std::back_inserter(players),
                 [level](const UserData* user) { return user->getLastLevelCompleted() == level; });
    return players;
}

void DataManager::addFriendToInvite(UserData* user) {
    if (!user) return;
    // The selection keeps the pointer it is given, while the flag goes to the invitable records
    // with that id, which need not be the same object.
    addOnce(friendsToInvite_, user);
    forEachWithId(invitableView_, user->getId(), [](UserData* record) { record->isSelected(true); });
}

void DataManager::addFriendToRequest(UserData* user) {
    if (!user) return;
    addOnce(friendsToRequest_, user);
    markRequestSelected(user->getId(), true);
}

void DataManager::removeFriendToInvite(UserData* user) {
    if (!user) return;
    const std::string id = user->getId();
    removeFirst(friendsToInvite_, id);
    forEachWithId(invitableView_, id, [](UserData* record) { record->isSelected(false); });
}

void DataManager::removeFriendToRequest(UserData* user) {
    if (!user) return;
    const std::string id = user->getId();
    removeFirst(friendsToRequest_, id);
    markRequestSelected(id, false);
}

// A request can go to friends as well as to invitable ones, so the flag is set in both lists
// wherever the id occurs.
void DataManager::markRequestSelected(const std::string& id, bool selected) {
    auto mark = [selected](UserData* record) { record->isSelectedRequest(selected); };
    forEachWithId(invitableView_, id, mark);
    forEachWithId(friends_, id, mark);
}

// Ends a selection whose invitations have gone out: the selected marks are cleared, and those
// still in the invitable list are marked as sent. The selection is emptied last because the loop
// needs it.
void DataManager::removeFriendsToInvite() {
    for (UserData* record : invitableView_)
        record->isSelected(false);
    for (UserData* selected : friendsToInvite_) {
        const bool invitable =
            std::any_of(invitableView_.begin(), invitableView_.end(),
                        [&](const UserData* record) { return sameId(record, selected->getId()); });
        if (invitable) selected->isSended(true);
    }
    friendsToInvite_.clear();
}

std::vector<std::string> DataManager::friendsToInviteIds() const {
    std::vector<std::string> ids;
    for (const UserData* user : friendsToInvite_)
        ids.push_back(user->getId());
    return ids;
}

void DataManager::removeFriendsToRequest() {
    for (const UserData* selected : friendsToRequest_) {
        // An invitable friend counts as invited too once a request was sent, so both marks are
        // set; a listed friend gets the request mark alone.
        forEachWithId(invitableView_, selected->getId(), [](UserData* record) {
            record->isSendedRequest(true);
            record->isSended(true);
        });
        forEachWithId(friends_, selected->getId(), [](UserData* record) { record->isSendedRequest(true); });
    }
    friendsToRequest_.clear();
}

// Drops both selections without marking anyone as sent, unlike removeFriendsToInvite and
// removeFriendsToRequest, so these friends can be chosen again.
void DataManager::removeFriendsSelected() {
    for (const UserData* selected : friendsToInvite_)
        forEachWithId(invitableView_, selected->getId(), [](UserData* record) { record->isSelected(false); });
    for (const UserData* selected : friendsToRequest_)
        markRequestSelected(selected->getId(), false);
    friendsToInvite_.clear();
    friendsToRequest_.clear();
}

// Inbox messages.

std::string DataManager::messageIdAt(int index) const {
    const auto& messages = inbox_.messages();
    if (index < 0 || static_cast<size_t>(index) >= messages.size()) return "";
    return messages[static_cast<size_t>(index)].id;
}

int DataManager::findMessage(const std::string& id) const {
    const auto& messages = inbox_.messages();
    for (size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// Idle messages count as well as new ones; those that are done are left out.
int DataManager::getMessageCountMap() const {
    const auto& messages = inbox_.messages();
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [](const msgItem& m) { return m.status != MSG_DONE; }));
}

void DataManager::idleMessageAt(int index) {
    if (msgItem* message = inbox_.at(index)) message->status = MSG_IDLE;
}

void DataManager::removeMessageAt(int index) {
    if (!inbox_.at(index)) return;
    // Accepting comes before the check of the connection, so being offline brings a warning but
    // does not keep the message from being accepted. A refusal ends here with a notice about the
    // roadblock.
    if (!inbox_.accept(index)) {
        if (messageBox_) {
            messageBox_->showWithIcon(LocalizedString::getString("NOTIFICATION_ROADBLOCK_MSG1"),
                                      LocalizedString::getString("NOTIFICATION_ROADBLOCK_MSG2"), true,
                                      LocalizedString::getString("NOTIFICATION_ROADBLOCK_MSG3"), "", "", 1);
        }
        return;
    }
    if (!FBManager::getInstance()->isPIOConnected()) {
        const std::string text = LocalizedString::getString("ERROR_PLAYERIO");
        engine::MessageBox(text.c_str(), text.c_str());
    }
}

// Progress.

int DataManager::getLastLevelCompleted() const {
    // Capped at the top level of the game settings, so a record that reaches further does not lead
    // past the levels there are.
    return std::min(me_->getLastLevelCompleted(), GameXMLReader::getInstance()->getTopLevel());
}

void DataManager::unlockAllLevels() {
    // Stops two short of the top level: with a top level of 100, levels 1 to 98 are opened.
    const int last = GameXMLReader::getInstance()->getTopLevel() - 2;
    for (int level = 1; level <= last; ++level) {
        // Levels that already have stars keep their results; the others get a score of 5, one star
        // and one retry.
        if (me_->getStars(level) == 0) me_->setFastRowData(level, 5, 1, 1, level == last);
    }
    dispatch(GameManager::getInstance()->names.activateLastMap);
}

// Volumes.

void DataManager::setEffectsVolume(float volume) {
    setVolume(effectsVolume_, volume, kEffectsVolume, &gameUtils::SoundUtils::setEffectsVolume);
}

void DataManager::setMusicVolume(float volume) {
    setVolume(musicVolume_, volume, kMusicVolume, &gameUtils::SoundUtils::setMusicVolume);
}

// Shared by both volumes, with the member, the settings key and the sound function passed in. The
// comparison follows the clamp, so asking for 1.5 when the volume is 1 changes and stores nothing.
void DataManager::setVolume(float& current, float volume, const char* key, void (*apply)(float)) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == current) return;
    current = volume;
    apply(volume);
    engine::UserDefault::getInstance()->setFloatForKey(key, volume);
}

// Video booster and news.

bool DataManager::checkVideoBooster() const {
    const auto* rules = VideoBoosterXMLReader::getInstance();
    // All four conditions have to hold. The wait since the last video is kSecondsPerDay times the
    // setting, so 2 means two days, and it is worked out in 64 bits so that the product does not
    // overflow an int.
    return me_->getLastLevelCompleted() >= rules->getMinLevel() &&
           me_->getVideoBoosterSession() < rules->getMaxPerSession() &&
           getCurrenTimeStamp() > me_->getVideoBooster() + int64_t{kSecondsPerDay} * rules->getMaxPerDay() &&
           EventManager::getInstance()->canShowVideo();
}

// The request is used up when the booster can really be shown; otherwise it stays, and a later
// call may still take it.
bool DataManager::takeVideoBoosterRequest() {
    if (!videoRequested_ || !checkVideoBooster()) return false;
    videoRequested_ = false;
    return true;
}

void DataManager::setActualWhastNew(int id) {
    // Compared before the next line replaces the stored id, so news the player has already had
    // does not raise the flag again.
    if (id > 0 && id > me_->getWhatsNewID()) showWhatsNew_ = true;
    me_->setWhatsNewID(id, true);
}

// The backend counter.

void DataManager::addAskToPIO() {
    ++askToPIO_;
    engine::UserDefault::getInstance()->setIntegerForKey(kAskToPIO, askToPIO_);
}

void DataManager::resetAskToPIO() {
    askToPIO_ = 0;
    engine::UserDefault::getInstance()->setIntegerForKey(kAskToPIO, askToPIO_);
}

void DataManager::countOfflineChange() {
    if (!gameUtils::InetUtils::getInstance()->hasInet()) addAskToPIO();
}

bool DataManager::backendUp() const {
    return FBManager::getInstance()->isPIOConnected();
}

namespace {

playeriosession::SessionPlayerIO* backend() {
    return playeriosession::SessionPlayerIO::getInstance();
}

}  // namespace

// Sends the whole state apart from lives, boosters, powers and magic food, which have syncs of
// their own. Without a connection nothing is queued; the login listener calls this again.
void DataManager::sync() {
    if (!backendUp()) return;
    auto* session = backend();
    session->sendSyncLevels(SyncPayloads::levels(db_));
    const auto user = readRows(db_, "SELECT roadblock FROM user WHERE id = 0");
    // A missing row and a value that is no number both send 0.
    session->sendSyncRoadblock(
        user.empty() ? 0 : StoredRow(user.front(), "user").number(0, "roadblock", 0, kIntMax).value_or(0));
    session->sendSyncRBFriends(SyncPayloads::roadblockFriends(db_));
    session->sendSyncMessages(SyncPayloads::messages(inbox_.messages()));
    session->sendSyncSpender(true, me_->isSpender());
    session->sendSyncWhats(true, me_->getWhatsNewID());
    session->sendSyncStory(false, me_->getStory(1));
    for (int booster : {5000, 5001, 5002, 5003})
        session->sendSyncBoosterIntro(true, booster, me_->getBoosterIntro(booster));
    const int videoTime = me_->getVideoBooster();
    session->sendVideoBooster(!FBManager::getInstance()->isLoggedIn() || videoTime == 0, videoTime);
}

void DataManager::syncLifes() {
    // Counted before the connection is checked, as the early return below would skip the very case
    // that has to be remembered.
    countOfflineChange();
    if (!backendUp()) return;
    if (std::optional<int> lives = readUserLives()) backend()->sendSyncLifes(*lives);
}

void DataManager::syncBoosters() {
    if (!backendUp()) return;
    // A count above 0 means local changes the backend has not confirmed, so the stock goes out by
    // the forced route, without the marker.
    if (askToPIO_ > 0) {
        forcesyncBoosters();
        return;
    }
    // The marker is what sets this payload apart from the forced one, which carries the same
    // amounts.
    backend()->sendSyncBoosters(SyncPayloads::amounts(db_, LocalDatabase::AmountTable::Boosters) +
                                SyncPayloads::syncMarker());
}

void DataManager::forcesyncBoosters() {
    // Counted until the backend answers with its stock: a send that is lost on the way must still win
    // over the backend's stock at the next login.
    addAskToPIO();
    if (backendUp())
        backend()->sendSyncBoosters(SyncPayloads::amounts(db_, LocalDatabase::AmountTable::Boosters));
}

void DataManager::syncPowers() {
    if (!backendUp()) return;
    // Boosters and powers share one counter, so an unconfirmed change to either makes both take
    // the forced route.
    if (askToPIO_ > 0) {
        forcesyncPowers();
        return;
    }
    backend()->sendSyncPowers(SyncPayloads::amounts(db_, LocalDatabase::AmountTable::Powers) +
                              SyncPayloads::syncMarker());
}

void DataManager::forcesyncPowers() {
    // Comes before the connection check, so a change made offline is counted as well.
    addAskToPIO();
    if (backendUp())
        backend()->sendSyncPowers(SyncPayloads::amounts(db_, LocalDatabase::AmountTable::Powers));
}

void DataManager::syncMagicFood() {
    if (backendUp()) backend()->sendSyncMagicFood(SyncPayloads::magicFood(db_));
}

// What the backend sends.

void DataManager::getSyncLevels(const std::string& payload) {
    for (const auto& record : SyncRecords::split(payload)) {
        // A record is level, score, stars and retries. One with another number of fields, or with
        // a field that is no number, is dropped alone and the rest are still applied.
        if (record.size() != 4) continue;
        const auto level = SyncRecords::number(record[0]);
        const auto score = SyncRecords::number(record[1]);
        const auto stars = SyncRecords::number(record[2]);
        const auto retry = SyncRecords::number(record[3]);
        if (!level || !score || !stars || !retry || *level < 1) continue;
        me_->setFastRowData(*level, *score, *stars, *retry, false);
    }
    // Reached for an empty or wholly rejected payload too, since the backend has answered either
    // way.
    backend()->answerArrived();
}

void DataManager::getSyncLifes(int livesClock) {
    // The backend's value takes the place of the local one, so nothing is left waiting for
    // confirmation.
    resetAskToPIO();
    me_->setLives(livesClock);
    me_->saveLives(false);
    backend()->answerArrived();
}

void DataManager::getSyncRoadblock(int roadblocks) {
    me_->setRoadblock(std::max(0, roadblocks), true, false);
    backend()->answerArrived();
}

void DataManager::applyAmounts(const std::string& payload, bool boosters) {
    resetAskToPIO();
    // Items the payload does not name keep their amounts, and a negative amount such as -3 is
    // taken as 0.
    for (const auto& record : SyncRecords::split(payload)) {
        if (record.size() != 2) continue;
        const auto id = SyncRecords::number(record[0]);
        const auto amount = SyncRecords::number(record[1]);
        if (!id || !amount) continue;
        if (boosters) {
            me_->setBooster(*id, std::max(0, *amount), true, false);
        } else {
            me_->setPowerUp(*id, std::max(0, *amount), true, false);
        }
    }
    backend()->answerArrived();
}

void DataManager::getSyncBoosters(const std::string& payload) {
    applyAmounts(payload, true);
}

void DataManager::getSyncPowers(const std::string& payload) {
    applyAmounts(payload, false);
}

void DataManager::getSyncRBFriends(const std::string& payload) {
    for (const auto& record : SyncRecords::split(payload)) {
        if (record.size() < 2) continue;
        const auto id = SyncRecords::number(record[0]);
        if (!id) continue;
        // The fields from index 1 on are taken together as the friends' text, which is why a
        // record may have more than two.
        me_->setRBFriends(*id, SyncRecords::rest(record, 1), true, false);
    }
    backend()->answerArrived();
}

void DataManager::getSyncMessages(const std::string& payload) {
    inbox_.merge(payload);
}

void DataManager::getSyncSpender(int spender) {
    me_->isSpender(spender);
}

void DataManager::getSyncWhats(int whatsNewId) {
    me_->setWhatsNewID(whatsNewId, false);
}

void DataManager::getSyncStory(int story) {
    me_->setStory(story, true, false);
}

void DataManager::getSyncBoosterIntro(int boosterId, int state) {
    // A negative state leaves the intro as it is; 0 and above mark it.
    if (state >= 0) me_->setBoosterIntro(boosterId, true, false);
}

void DataManager::getSyncMagicFood(const std::string& payload) {
    for (const auto& record : SyncRecords::split(payload)) {
        if (record.size() != 1) continue;
        if (const auto level = SyncRecords::number(record[0])) me_->setLevelMagicFood(*level, true, false);
    }
}

void DataManager::getSyncVideoBooster(int time) {
    me_->setVideoBooster(time, true, false, false);
}

// Data for someone who is not in the friends list is ignored. The player is in that list as well,
// so their own id is accepted, but a call for help from it is not.
void DataManager::updateFriendData(const std::string& friendId, const std::string& payload) {
    UserData* user = getFriendByFBId(friendId);
    if (!user) return;
    bool asked = false;
    for (const auto& record : SyncRecords::split(payload)) {
        if (record.size() != 4) continue;
        const auto level = SyncRecords::number(record[0]);
        const auto score = SyncRecords::number(record[1]);
        const auto stars = SyncRecords::number(record[2]);
        if (!level || !score || !stars || *level < 1) continue;
        user->setScore(*level, *score, false, false);
        user->setStars(*level, *stars, false, false);
        // The fourth field is text here, not a retry count. The checks before addStuck keep
        // ordinary records and the player's own out of the inbox.
        if (record[3] == stuckText && !user->isMe() && inbox_.addStuck(friendId, *level)) asked = true;
    }
    // One sync after the loop covers the messages added, however many levels the friend asked
    // about.
    if (asked) sync();
}

std::string DataManager::getHash(const std::string& text) const {
    // The keys are looked up at each call, so a change through setKeys holds from the next
    // signature on.
    return BackendSignature::sign(text, hashSeed_, BackendSignature::keys());
}

// Limit messages.

void DataManager::showLimit(const std::array<const char*, 4>& keys, int icon, bool iconBelow) {
    // The box is about to show something else, so the save notice has to let go of it first.
    supersedeSaveNotice();
    if (messageBox_) {
        std::array<std::string, 4> lines;
        std::transform(keys.begin(), keys.end(), lines.begin(),
                       [](const char* key) { return LocalizedString::getString(key); });
        if (iconBelow) {
            messageBox_->showWithIconDown(lines[0], lines[1], true, lines[2], lines[3],
                                          NotificationPopUp::TAG_INGAME, icon);
        } else {
            messageBox_->showWithIcon(lines[0], lines[1], true, lines[2], lines[3],
                                      NotificationPopUp::TAG_INGAME, icon);
        }
    }
    // Stands outside the test for the box, so the game pauses even when there is none to show the
    // message.
    dispatch(GameManager::getInstance()->names.totalPauseGame);
}

void DataManager::showMaxSpecialMix() {
    showLimit(
        {"SPECIAL_MIX_MAX_LINE1", "SPECIAL_MIX_MAX_LINE2", "SPECIAL_MIX_MAX_LINE3", "SPECIAL_MIX_MAX_LINE4"},
        2, false);
}

void DataManager::showMaxPowerUps() {
    showLimit({"POWER_UPS_MAX_LINE1", "POWER_UPS_MAX_LINE2", "POWER_UPS_MAX_LINE3", "POWER_UPS_MAX_LINE4"}, 5,
              true);
}

// Unlike showLimit, this sends no pause event.
void DataManager::showMaxLives() {
    if (!messageBox_) return;
    supersedeSaveNotice();
    messageBox_->showWithIcon("", LocalizedString::getString("LIVES_MAX_LINE1"), true,
                              LocalizedString::getString("LIVES_MAX_LINE2"), "", "", 4);
}

// Resets.

void DataManager::dropPlayerTables() {
    // The try block surrounds the whole loop, so the first failure ends it and the tables after
    // that one stay. With writes off, that happens at the first table.
    try {
        for (const char* table : kPlayerTables)
            LocalDatabase::dropTable(db_, table);
    } catch (const CppSQLCipherException& e) {
        engine::log("DataManager: dropping the player's tables failed: %s", e.errorMessage().c_str());
    }
}

// Clears the stored data and what the online services hold, but not the record in memory. That is
// why it ends by hiding the scene and asking for a restart, where clearLocalData rebuilds the
// player in place.
void DataManager::clear() {
    dropPlayerTables();
    resetAskToPIO();
    auto* social = FBManager::getInstance();
    if (social->isPIOConnected()) playeriosession::SessionPlayerIO::getInstance()->sendClearData();
    if (social->isLoggedIn()) vavir::jni::RequestAndroid::request("me/scores", {}, kGraphDelete, nullptr);
    auto* services = GCManager::getInstance();
    services->reset();
    services->submitScore(0, services->getLeaderboardId());
    // The pages are deleted first, because the next line clears the unlocked flags by which they
    // are found.
    AchManager::getInstance()->deleteFbAchievements();
    AchManager::getInstance()->forgetSubmitted();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->setVisible(false);
    engine::MessageBox("You should restart the game", "Clear Data");
}

// Starts over with an empty player without a restart: tables, inbox, friends and achievements are
// emptied, then the database is set up and the record built as at the start.
void DataManager::clearLocalData() {
    dropPlayerTables();
    inbox_.clear();
    // The selections and lists hold raw pointers, so they are emptied before the records they
    // point to are destroyed.
    friendsToInvite_.clear();
    friendsToRequest_.clear();
    friends_.clear();
    friendsWithoutMe_.clear();
    friendRecords_.clear();
    invitableView_.clear();
    invitableFriends_.clear();
    me_->clearData();
    // The load below sets just the properties that have a row, and their table has been dropped,
    // so without this reset the old values would stay.
    AchManager::getInstance()->resetProperties();
    AchManager::getInstance()->forgetSubmitted();
    // Has to come before initMyData, which reads the tables dropped above.
    initDB();
    initMyData();
}

}  // namespace managers
