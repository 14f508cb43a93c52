#pragma once

#include <string>

namespace vavir::facebook {

// The game's side of the social network's app events and open-graph stories.
class AppEventsMgr {
public:
    static void achievedLevelM(int level);
    static void completedTutorialM(int tutorial);
    static void customeventM(const std::string& name);
    static void purchaseCompletedM(int amount, const std::string& text1, const std::string& text2);
};

class OGEventsMgr {
public:
    // The seven texts go in this order.
    static void send(const std::string& appNamespace, const std::string& action, const std::string& object,
                     const std::string& title, const std::string& description, const std::string& link,
                     const std::string& last);
};

}  // namespace vavir::facebook
