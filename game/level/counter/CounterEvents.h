#pragma once

#include <functional>
#include <string>

#include "engine/events/NotificationCenter.h"

// Hands one notification that an order's owner (a customer or a glass) posts about itself to its
// area's handler. The owner is the observer's target, so the observer goes when the owner does.
template <typename Owner>
void relayOwnerNotification(Owner* owner, const std::string& name,
                            const std::function<void(Owner*)>& handler) {
    if (!handler) return;
    engine::NotificationCenter::getInstance()->addObserver(
        owner, [owner, handler](engine::Ref*) { handler(owner); }, name, owner);
}
