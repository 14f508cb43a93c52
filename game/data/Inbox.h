#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/msgItem.h"

namespace vavir::facebook {
class GraphRequest;
}

namespace managers {

class DataManager;

// The inbox: the messages friends sent through the social network's app requests and the backend's
// message list, merged by id, and the rewards of the gifts. A gift's reward is granted once, when a
// message the player holds and accepted turns done; the granted ones are kept in the database, so a
// completion the backend sends again grants nothing.
class Inbox {
public:
    // `data` owns the inbox (borrowed).
    explicit Inbox(DataManager& data) : data_(data) {}

    std::vector<msgItem>& messages() { return messages_; }
    const std::vector<msgItem>& messages() const { return messages_; }
    // The message at an index, null when there is none.
    msgItem* at(int index);
    // The index of a message: by id, and for messages made on the device (id "0") by sender too.
    int find(const std::string& id, const std::string& from) const;

    // The social network's app requests, each kept once by id; plain invitations (no type in their
    // data) are only reported. Answers whether there were any.
    bool takeAppRequests(const std::vector<vavir::facebook::GraphRequest*>& requests);
    // The backend's message records (id,from,type,text,status;): merged by id, rewards granted.
    void merge(const std::string& payload);
    // A friend stuck at a level asks for a booster, once per friend and level. Answers whether it is new.
    bool addStuck(const std::string& friendId, int level);
    // The player accepts a message; refused (false) for roadblock help from a friend who already helped
    // at the current roadblock.
    bool accept(int index);
    void removeDone();
    // Forgets the messages (the granted ones stay known).
    void clear();
    // Reads the granted ones from the database.
    void loadGranted();

private:
    // A message's key among the granted ones.
    static std::string grantKey(const msgItem& message);
    void grant(const msgItem& message);
    void grantBooster();
    void grantRoadblockHelp(const std::string& from);
    bool isPlayer(const std::string& id) const;

    DataManager& data_;
    std::vector<msgItem> messages_;
    std::set<std::string> granted_;
    // The messages the player accepted in this run (a status the backend sends is not an acceptance).
    std::set<std::string> accepted_;
    std::set<std::pair<std::string, int>> stuck_;
};

}  // namespace managers
