#pragma once

#include <optional>
#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The analytics client: every event lands in the call log. Its engagement answers are scripted: one set
// with `answerMissionFailures` follows every reported failed level, and `engage` sends one at the
// next frame, each through the game's entry point `sendEngageResponse`.
class DeltaDNA {
public:
    static constexpr const char* kClassName = "com/deltadna/DeltaDNA";
    static constexpr const char* kEngageEntryPoint = "sendEngageResponse";

    struct Engagement {
        std::string text;
        int boosterCount = 0;
        int second = 0;
        int third = 0;
    };

    explicit DeltaDNA(jvm::World& world);

    // Nothing: failed levels get no answer.
    void answerMissionFailures(std::optional<Engagement> answer) { failureAnswer_ = std::move(answer); }
    void engage(const Engagement& answer);

private:
    jvm::World& world_;
    std::optional<Engagement> failureAnswer_;
};

}  // namespace host::java
