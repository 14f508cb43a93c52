#pragma once

#include <memory>

#include "desktop/Screens.h"

class PreGameScene;

namespace moxiban::desktop {

// The pre-game screen as the runner shows it: the level's title, stars and objective, the booster
// slots with their counts, the social panel, and its popups (lives, log-in suggestion, purchases,
// ask friends) with their buttons.
class PreGameScreens {
public:
    static std::unique_ptr<Screens> forLayer(PreGameScene* layer);
};

}  // namespace moxiban::desktop
