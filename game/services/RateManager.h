#pragma once

#include "game/services/RatePrompt.h"

namespace managers {

// Asks the player, every few completed levels, to rate the game through the platform's rating prompt.
// Once the player rated or declined ("rated" in the settings store) it never asks again.
class RateManager : public RatePromptListener {
public:
    static constexpr const char* kRatedKey = "rated";

    static RateManager* getInstance();
    // Ends the instance (its listening goes); the next `getInstance` starts afresh (tests).
    static void destroyInstance();
    RateManager(const RateManager&) = delete;
    RateManager& operator=(const RateManager&) = delete;
    ~RateManager() override;

    // The device is online.
    bool isAvailable() const;
    // Once, when online: listens to the prompt and initialises it.
    void initRate();
    bool isInitialised() const { return initialised_; }
    // Not rated, online and the game settings' interval above 0: the prompt shows when the frontier
    // level is a multiple of the interval.
    void checkRate();

    void onDisplayAlert() override {}
    void onDeclineToRate() override;
    void onRate() override;
    void onRemindLater() override {}

private:
    RateManager() = default;
    static RateManager*& instance();

    void markRated();

    bool initialised_ = false;
};

}  // namespace managers
