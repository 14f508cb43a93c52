#pragma once

#include <string>

#include "game/bridge/values/GraphObject.h"

namespace vavir::facebook {

// A social user: "id", "name", "first_name", "last_name", and the cache's "score" and "installed".
class GraphUser : public GraphObject {
public:
    static constexpr const char* ID = "id";
    static constexpr const char* NAME = "name";
    static constexpr const char* FIRST_NAME = "first_name";
    static constexpr const char* LAST_NAME = "last_name";
    static constexpr const char* SCORE = "score";
    static constexpr const char* INSTALLED = "installed";

    // A new autoreleased user over a copy of the value.
    static GraphUser* create(const engine::Value& value);

    std::string getId() const { return getString(ID); }
    std::string getName() const { return getString(NAME); }
    std::string getFirstName() const { return getString(FIRST_NAME); }
    std::string getLastName() const { return getString(LAST_NAME); }
    int getScore() const { return getInt(SCORE); }
    bool isInstalled() const { return getBool(INSTALLED); }
};

// A friend who does not play yet: "id", "name" and "picture" (its address under "picture/data/url").
class GraphUserInvitable : public GraphObject {
public:
    static GraphUserInvitable* create(const engine::Value& value);

    std::string getId() const { return getString("id"); }
    std::string getName() const { return getString("name"); }
    std::string getPictureURL() const { return getString("picture/data/url"); }
};

// A score the graph service holds: the player it belongs to ("user") and the "score".
class GraphScore : public GraphObject {
public:
    // The player, or null when the answer names none.
    GraphUser* getUser() const { return getProperty<GraphUser>("user"); }
    // Read through its text form: wide scores arrive as decimal text.
    int getScore() const;
};

// An app request a friend sent: "id", the sender under "from" and the request's own "data", whose
// "_t" is its type.
class GraphRequest : public GraphObject {
public:
    static constexpr const char* AppRequestsDataTypeKey = "_t";

    static GraphRequest* create(const engine::Value& value);

    std::string getId() const { return getString("id"); }
    GraphUser* getFrom() const { return getProperty<GraphUser>("from"); }
    // 0 when the request has no "data" map or it has no type.
    int getType() const;
    // Whether its data names a type (a plain invitation has none).
    bool hasType() const;
};

}  // namespace vavir::facebook
