#pragma once

#include <optional>
#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The notification activity: `scheduleRefillLives` keeps one pending local notice (a later one replaces
// it), and the notice's wording comes from the game through its entry point `getString`.
class GCMActivity {
public:
    static constexpr const char* kClassName = "com/gcm/GCMActivity";
    static constexpr const char* kTextEntryPoint = "getString";

    struct Notice {
        std::string text;
        int seconds = 0;
    };

    explicit GCMActivity(jvm::World& world);

    const std::optional<Notice>& scheduled() const { return scheduled_; }
    // The game's text for the key, as the activity asks for it when it words a notice ("" when the game
    // has no such entry point).
    std::string textFor(const std::string& key);

private:
    jvm::World& world_;
    std::optional<Notice> scheduled_;
};

}  // namespace host::java
