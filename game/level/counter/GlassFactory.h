#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class Glass;
struct GlassData;

// Builds milkshake glasses from level records.
class GlassFactory {
public:
    using Handler = std::function<void(Glass*)>;

    // A new, initialised glass with one reference owned by the caller; the type is not used.
    static Glass* createBaseGlassAsset(int type, const std::vector<std::string>& productIds,
                                       const std::vector<int>& quantities, const std::vector<int>& delivered,
                                       int payment);
    // The glass of a record, with the area's handlers for its "showMoney" and "readyTobeRemoved".
    static Glass* createGlass(engine::Node* area, const GlassData& record, const Handler& onShowMoney,
                              const Handler& onReadyToRemove);
};
