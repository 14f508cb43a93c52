#pragma once

#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The platform's rating prompt: `init` and `show(force)` land in the call log. Each shown prompt reports
// its display at the next frame and then the player's scripted choice, through the game's entry points
// (`nativeOnDisplayAlert`, then `nativeOnRate`, `nativeOnDeclineToRate` or `nativeOnRemindLater`).
class RatePrompt {
public:
    enum class Choice { none, rate, decline, remindLater };

    static std::string className();
    static constexpr const char* kDisplayEntryPoint = "nativeOnDisplayAlert";
    static constexpr const char* kDeclineEntryPoint = "nativeOnDeclineToRate";
    static constexpr const char* kRateEntryPoint = "nativeOnRate";
    static constexpr const char* kRemindEntryPoint = "nativeOnRemindLater";

    explicit RatePrompt(jvm::World& world);

    // What the player does with the next prompts (none: the prompt is left open).
    void setChoice(Choice choice) { choice_ = choice; }

private:
    void answer();

    jvm::World& world_;
    Choice choice_ = Choice::none;
};

}  // namespace host::java
