#pragma once

#include <functional>
#include <string>

#include "engine/events/NotificationCenter.h"
#include "game/events/EventNames.h"

// The names the counter's parts send: a customer's or glass's notifications about itself (its mood,
// its money, its leaving), a balloon's served order, the areas' swipe and the waves' arrivals and
// ends.
#define MOXIBAN_COUNTER_EVENTS(X)       \
    X(moodChanged, notification)        \
    X(showMoney, notification)          \
    X(readyTobeRemoved, notification)   \
    X(customerServed, notification)     \
    X(swipeCustomersFunction, custom)   \
    X(WaveManagerSpawnCustomer, custom) \
    X(WaveManagerWaveEnded, custom)     \
    X(WaveManagerSpawnGlass, custom)    \
    X(WaveManagerWaveEndedGlasses, custom)

MOXIBAN_EVENT_NAME_TABLE(CounterEventNames, MOXIBAN_COUNTER_EVENTS);

// The one table of the counter's names.
const CounterEventNames& counterEventNames();

// Hands one notification that an order's owner (a customer or a glass) posts about itself to its
// area's handler. The owner is the observer's target, so the observer goes when the owner does.
template <typename Owner>
void relayOwnerNotification(Owner* owner, const std::string& name,
                            const std::function<void(Owner*)>& handler) {
    if (!handler) return;
    engine::NotificationCenter::getInstance()->addObserver(
        owner, [owner, handler](engine::Ref*) { handler(owner); }, name, owner);
}
