#pragma once

#include <memory>

#include "desktop/ScreenPrinter.h"

class MapScene;

namespace moxiban::desktop {

// The printers of the map's service popups as the runner shows them: the roadblock (with its first
// tutorial's step), the booster shop (its tab and offers, each offer's button by row), the settings
// (with the log-out confirmation), the credits (with their hidden areas where the build has its
// development aids) and the native box's question, each with its buttons by name.
class MapPopupPages {
public:
    // Borrowed: the running map (the pages are made again when it changes).
    static std::unique_ptr<ScreenPrinter> roadblock(MapScene* layer);
    static std::unique_ptr<ScreenPrinter> roadblockTutorial(MapScene* layer);
    static std::unique_ptr<ScreenPrinter> boosterShop(MapScene* layer);
    static std::unique_ptr<ScreenPrinter> settings(MapScene* layer);
    static std::unique_ptr<ScreenPrinter> logOut(MapScene* layer);
    static std::unique_ptr<ScreenPrinter> credits(MapScene* layer);
    // A native yes-or-no box waiting for its answer: buttons `yes` and `no`.
    static std::unique_ptr<ScreenPrinter> question();
};

}  // namespace moxiban::desktop
