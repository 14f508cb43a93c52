#pragma once

#include <string>

#include "game/bridge/values/GraphObject.h"

namespace vavir::facebook {

// A social user: "id", "name", "first_name", "last_name", and the cache's "score" and "installed".
class GraphUser : public GraphObject {
public:
    static constexpr const char* ID = "id";
    static constexpr const char* NAME = "name";
    static constexpr const char* SCORE = "score";
    static constexpr const char* INSTALLED = "installed";

    // A new autoreleased user over a copy of the value.
    static GraphUser* create(const engine::Value& value);

    std::string getId() const { return get(ID).asString(); }
    std::string getName() const { return get(NAME).asString(); }
    int getScore() const { return get(SCORE).asInt(); }
};

// A friend who does not play yet: "id", "name" and "picture" (its address under "picture/data/url").
class GraphUserInvitable : public GraphObject {
public:
    static GraphUserInvitable* create(const engine::Value& value);

    std::string getId() const { return get("id").asString(); }
    std::string getName() const { return get("name").asString(); }
    std::string getPictureURL() const { return get("picture/data/url").asString(); }
};

}  // namespace vavir::facebook
