#pragma once

#include <string>

namespace vavir::jni {

// The social network's app events, each one static call on "com/vavir/facebook/EventsAndroid".
class AppEvents {
public:
    static void achievedLevel(int level);
    static void completedTutorial(int tutorial);
    static void customEvent(const std::string& name);
    static void purchaseCompleted(int amount, const std::string& text1, const std::string& text2);
};

// Open-graph stories, one static call on "com/vavir/facebook/OpenGraphAndroid" with seven texts.
class OpenGraphEvents {
public:
    static void send(const std::string& appNamespace, const std::string& action, const std::string& object,
                     const std::string& title, const std::string& description, const std::string& link,
                     const std::string& last);
};

}  // namespace vavir::jni
