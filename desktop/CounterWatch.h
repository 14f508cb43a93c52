#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class InGameScene;

namespace moxiban::desktop {

// Follows a level's counter, the customers or the milkshake glasses, from frame to frame: it
// numbers them by arrival ("customer 3") and tells what changed since the last look (who arrived,
// the food an order took, moods, who was served and what they paid, who left angry, which
// customers the counter shows).
class CounterWatch {
public:
    // Lines about what changed since the last call.
    std::vector<std::string> observe(InGameScene& level);
    // "customer 3", "milkshake 2"; "" for an owner not seen yet.
    std::string nameOf(const engine::Node* owner) const;

    // "happy", "less happy", "serious", "angry", "very angry".
    static std::string moodName(int mood);

private:
    struct Seen {
        // Held so that a new arrival never takes the address of one that left.
        engine::RefPtr<engine::Node> owner;
        std::string name;
        int mood = 0;
        bool served = false;
        bool gone = false;
        std::vector<int> delivered;
        // The last look that found it at the counter.
        unsigned look = 0;
    };

    template <typename Owner>
    void follow(const std::vector<Owner*>& owners, const std::string& kind, std::vector<std::string>& lines);

    // By owner: a crowded counter is looked at every frame.
    std::unordered_map<const engine::Node*, Seen> seen_;
    unsigned looks_ = 0;
    int arrivals_ = 0;
    // The customers' page shown.
    int page_ = 0;
};

}  // namespace moxiban::desktop
