/*
 * Collects friends' messages in one list and pays out the gifts among them. Messages come from app
 * requests, backend records and stuck friends; `accept` marks one and remembers its key, and
 * `merge` pays its reward when a later backend record turns it done. `accepted_` lasts until
 * `clear`, while `granted_` mirrors a database table. `loadGranted` has to run before the first
 * `merge`, or a gift paid in an earlier run could be accepted and paid again.
 */
#include "game/data/Inbox.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/bridge/values/StringUtils.h"
#include "game/content/GameXMLReader.h"
#include "game/data/CppSQLCipherException.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/LocalDatabase.h"
#include "game/data/SyncRecords.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/AppRequests.h"
#include "game/services/facebook/GraphUser.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/StringUtils.h"

namespace managers {
namespace {

constexpr int kMaxHelpers = 3;
constexpr int kGiftBoosters[] = {5000, 5001, 5002};
constexpr int kStuckBooster = 5002;

bool isRoadblockHelp(int type) {
    return type == DataManager::GIVE_ROADBLOCK_1 || type == DataManager::GIVE_ROADBLOCK_2 ||
           type == DataManager::GIVE_ROADBLOCK_3;
}

// Flattens the records and their fields into one list and drops empty ids, so a roadblock without
// helpers gives an empty list.
std::vector<std::string> helpersOf(const std::string& text) {
    std::vector<std::string> helpers;
    for (const auto& record : SyncRecords::split(text)) {
        for (const std::string& id : record) {
            if (!id.empty()) helpers.push_back(id);
        }
    }
    return helpers;
}

void dispatch(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

// The pointer leads into the vector and goes stale once a message is added or removed.
msgItem* Inbox::at(int index) {
    if (index < 0 || static_cast<size_t>(index) >= messages_.size()) return nullptr;
    return &messages_[static_cast<size_t>(index)];
}

// Messages with id "0" from one sender can't be told apart here: a friend stuck at levels 12 and
// 15 has two, and the older one is found.
int Inbox::find(const std::string& id, const std::string& from) const {
    for (size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].id == id && (id != "0" || messages_[i].from == from)) return static_cast<int>(i);
    }
    return -1;
}

bool Inbox::takeAppRequests(const std::vector<vavir::facebook::GraphRequest*>& requests) {
    auto* social = FBManager::getInstance();
    for (const auto* request : requests) {
        msgItem message;
        message.id = request->getId();
        const vavir::facebook::GraphUser* from = request->getFrom();
        message.from = from ? from->getId() : "";
        message.type = request->getType();
        message.status = DataManager::MSG_NEW;
        // An invitation carries no type; it would otherwise read as a life request.
        if (!request->hasType()) {
            EventManager::getInstance()->triggerInviteReceived("FACEBOOK", message.from);
            continue;
        }
        // A request seen before is skipped, so a message already accepted or done does not go back
        // to new.
        if (message.id.empty() || find(message.id, message.from) >= 0) continue;
        message.text = social->getMessageFromRequestType(message.type);
        messages_.push_back(std::move(message));
    }
    return !requests.empty();
}

void Inbox::merge(const std::string& payload) {
    auto* social = FBManager::getInstance();
    for (const SyncRecords::Record& record : SyncRecords::split(payload)) {
        // "77,15,2,hi,1" gives id 77, sender 15, type 2 and status 1. The text field is not read;
        // the shown text is made from the type.
        if (record.size() != 5 || record[0].empty() || record[1].empty() || record[2].empty()) continue;
        const std::optional<int> type = SyncRecords::number(record[2]);
        const std::optional<int> status = SyncRecords::number(record[4]);
        if (!type || !status) continue;
        msgItem incoming{record[0], record[1], social->getMessageFromRequestType(*type), *type, *status};
        const int held = find(incoming.id, incoming.from);
        if (held < 0) {
            // Not accepted here: it is shown, and a completion of it grants nothing.
            messages_.push_back(std::move(incoming));
            continue;
        }
        msgItem& message = messages_[static_cast<size_t>(held)];
        // Done is final: a later record can neither reopen the message nor pay it again.
        if (message.status == DataManager::MSG_DONE) continue;
        // Worked out before the status is overwritten below. If one record sets a new message to
        // accepted and the next sets it to done, the key is not in `accepted_`, so nothing is
        // paid.
        const bool completes = message.status == DataManager::MSG_ACCEPTED &&
                               *status == DataManager::MSG_DONE && accepted_.count(grantKey(message)) > 0;
        message.status = *status;
        if (completes) grant(message);
    }
    dispatch(GameManager::getInstance()->names.updateMessagesMap);
    dispatch(GameManager::getInstance()->names.changeMessagesMap);
    vavir::facebook::AppRequests::getInstance()->purgeData();
    playeriosession::SessionPlayerIO::getInstance()->answerArrived();
}

// Id "0" is shared by the messages made on the device, so sender and type are added: sender 42 and
// type 3 give "0:42:3".
std::string Inbox::grantKey(const msgItem& message) {
    return message.id == "0" ? "0:" + message.from + ":" + std::to_string(message.type) : message.id;
}

void Inbox::grant(const msgItem& message) {
    const std::string key = grantKey(message);
    if (granted_.count(key)) return;
    // The key is noted before the reward and stays in memory when the save fails, so the gift is
    // still paid now, but not again while the set is held.
    granted_.insert(key);
    try {
        LocalDatabase::insertGranted(*data_.getDB(), key);
    } catch (const CppSQLCipherException& e) {
        engine::log("Inbox: saving a granted gift failed: %s", e.errorMessage().c_str());
    }
    UserData* me = data_.getMe();
    if (message.type == DataManager::GIVE_LIFE) {
        me->addLife(true);
        EventManager::getInstance()->triggerLifeReceived(message.from);
    } else if (message.type == DataManager::GIVE_BOOSTER) {
        grantBooster();
    } else if (isRoadblockHelp(message.type)) {
        grantRoadblockHelp(message.from);
    }
}

void Inbox::grantBooster() {
    const int frontier = data_.getMe()->getLastLevelCompleted();
    std::vector<int> candidates;
    for (int id : kGiftBoosters) {
        // With level 9 as the last completed, boosters with a level of 10 or lower can be drawn.
        if (GameXMLReader::getInstance()->getBooster(id).level <= frontier + 1) candidates.push_back(id);
    }
    if (candidates.empty()) return;
    // `lrand48` is never negative, so the remainder is a valid index; the empty case has to leave
    // first, as a remainder by zero is undefined.
    const int chosen = candidates[static_cast<size_t>(lrand48() % static_cast<long>(candidates.size()))];
    data_.getMe()->addBoosterAmount(chosen, 1, true, true);
}

bool Inbox::isPlayer(const std::string& id) const {
    return id == data_.getMe()->getId() || id == FBManager::getInstance()->getUserId();
}

void Inbox::grantRoadblockHelp(const std::string& from) {
    UserData* me = data_.getMe();
    const int roadblock = me->getRoadblock();
    std::vector<std::string> helpers = helpersOf(me->getRBFriends(roadblock));
    // Each friend counts once and the player never helps themself.
    if (static_cast<int>(helpers.size()) >= kMaxHelpers || from.empty() || isPlayer(from) ||
        std::find(helpers.begin(), helpers.end(), from) != helpers.end()) {
        return;
    }
    helpers.push_back(from);
    // The old number stays in `roadblock`: at roadblock 2 with helpers a and b, help from c moves
    // the player to 3 and then saves "a,b,c" under 2.
    if (static_cast<int>(helpers.size()) == kMaxHelpers) me->setRoadblock(roadblock + 1, true, false);
    me->setRBFriends(roadblock, vavir::utils::StringUtils::join(helpers, ","), true, true);
    EventManager::getInstance()->triggerRoadblockReceived(from);
}

bool Inbox::addStuck(const std::string& friendId, int level) {
    if (level < GameXMLReader::getInstance()->getBooster(kStuckBooster).level) return false;
    // The pair is kept when its message is removed, so the same request is not shown again before
    // `clear`.
    if (!stuck_.insert({friendId, level}).second) return false;
    using gameUtils::StringUtils;
    msgItem message{
        "0", friendId,
        StringUtils::trim(StringUtils::replaceString(LocalizedString::getString("STUCK_MSG"), "[X]", "")),
        DataManager::ASK_BOOSTER, DataManager::MSG_NEW};
    messages_.push_back(std::move(message));
    return true;
}

bool Inbox::accept(int index) {
    msgItem* message = at(index);
    if (!message) return false;
    if (isRoadblockHelp(message->type)) {
        UserData* me = data_.getMe();
        const std::vector<std::string> helpers = helpersOf(me->getRBFriends(me->getRoadblock()));
        if (std::find(helpers.begin(), helpers.end(), message->from) != helpers.end()) return false;
    }
    // Status and key belong together, as `merge` pays only when it finds both. Nothing is paid
    // here.
    message->status = DataManager::MSG_ACCEPTED;
    accepted_.insert(grantKey(*message));
    return true;
}

// Later messages move down, so indexes taken before this call may no longer fit.
void Inbox::removeDone() {
    std::erase_if(messages_, [](const msgItem& message) { return message.status == DataManager::MSG_DONE; });
}

// A gift accepted but not yet done has to be accepted again after this to be paid.
void Inbox::clear() {
    messages_.clear();
    stuck_.clear();
    accepted_.clear();
}

void Inbox::loadGranted() {
    granted_.clear();
    try {
        // `readRows` throws before the loop starts, so a failed read leaves the set empty.
        for (const auto& row : LocalDatabase::readRows(*data_.getDB(), "SELECT id FROM inbox_granted"))
            granted_.insert(row.empty() ? "" : row.front());
    } catch (const CppSQLCipherException& e) {
        engine::log("Inbox: reading the granted gifts failed: %s", e.errorMessage().c_str());
    }
}

}  // namespace managers
