#pragma once

#include <string>

class InGameScene;

namespace moxiban::desktop {

// This device's store while the game's store is still a stand-in: it reports its products at once
// (so a purchase can start), and a purchase under way, today only the extra moves of the
// out-of-moves offer, succeeds on the next look: the store's answer ("iap_on_purchased") and then
// the grant the store makes for that product ("addMoreMoves").
class DesktopStore {
public:
    DesktopStore();
    ~DesktopStore();
    DesktopStore(const DesktopStore&) = delete;
    DesktopStore& operator=(const DesktopStore&) = delete;

    // Completes a purchase under way; answers what was bought, "" for nothing.
    std::string answer(InGameScene* level);
};

}  // namespace moxiban::desktop
