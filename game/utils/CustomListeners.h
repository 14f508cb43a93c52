#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"

namespace engine {
class EventCustom;
}

namespace gameUtils {

// Custom-event listeners an object registers on the director's dispatcher, removed together when it
// is destroyed (or cleared). Each listener is held, so removing one that the dispatcher already dropped
// is harmless.
class CustomListeners {
public:
    CustomListeners() = default;
    ~CustomListeners() { clear(); }
    CustomListeners(const CustomListeners&) = delete;
    CustomListeners& operator=(const CustomListeners&) = delete;

    // Registers with the fixed priority (1 unless given).
    engine::EventListenerCustom* add(const std::string& eventName,
                                     const std::function<void(engine::EventCustom*)>& callback,
                                     int fixedPriority = 1);
    // Removes one of them.
    void remove(engine::EventListenerCustom* listener);
    void clear();
    size_t size() const { return listeners_.size(); }

private:
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners_;
};

}  // namespace gameUtils
