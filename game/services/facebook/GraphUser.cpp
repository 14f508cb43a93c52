/*
 * Wraps graph answers as typed objects and reads the fields that need more than a plain lookup: a
 * score wider than an int, and a request type that may be absent.
 */
#include "game/services/facebook/GraphUser.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vavir::facebook {

GraphUser* GraphUser::create(const engine::Value& value) {
    return createOver<GraphUser>(value);
}

GraphUserInvitable* GraphUserInvitable::create(const engine::Value& value) {
    return createOver<GraphUserInvitable>(value);
}

// Text that is no number gives 0, and a value beyond int stops at its limit: "9999999999" gives
// 2147483647.
int GraphScore::getScore() const {
    const long long score = std::strtoll(getString("score").c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long long>(score, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

GraphRequest* GraphRequest::create(const engine::Value& value) {
    return createOver<GraphRequest>(value);
}

int GraphRequest::getType() const {
    const engine::Value& data = get("data");
    if (data.getType() != engine::Value::Type::MAP) return 0;
    return getInt(std::string("data/") + AppRequestsDataTypeKey);
}

// Tells a missing type from a stored 0, which getType() reports alike.
bool GraphRequest::hasType() const {
    const engine::Value& data = get("data");
    if (data.getType() != engine::Value::Type::MAP) return false;
    return data.asValueMap().count(AppRequestsDataTypeKey) > 0;
}

}  // namespace vavir::facebook
