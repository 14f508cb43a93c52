#pragma once

// What the rating prompt tells its listener, in the order the prompt defines.
class RatePromptListener {
public:
    virtual ~RatePromptListener() = default;
    virtual void onDisplayAlert() = 0;
    virtual void onDeclineToRate() = 0;
    virtual void onRate() = 0;
    virtual void onRemindLater() = 0;
};

// The platform's rating prompt, reached through the Java side's class "<pkg>/RatePrompt" (each call
// looks its method up). The player's choice comes back through its entry points, which tell the
// listener set here.
class RatePrompt {
public:
    // Borrowed: the listener outlives its registration (null removes it).
    static void setListener(RatePromptListener* listener);
    static RatePromptListener* getListener();
    static void init();
    // With `force` the prompt shows whatever the platform's own pacing says.
    static void show(bool force);
};
