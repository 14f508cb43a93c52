#pragma once

#include <memory>
#include <string>

#include "desktop/Screens.h"

class MapScene;
class MapBase;

namespace moxiban::desktop {

// The world map as the runner shows it: the player's lives and the time to the next life, where the
// truck stands, each base in view with its number, state and stars, the top bar's buttons by name,
// and the map's popups and stories over it with their buttons.
class MapScreens {
public:
    static std::unique_ptr<Screens> forLayer(MapScene* layer);

    // "done, 3 stars", "current", "locked": how a bound base looks.
    static std::string describe(const MapBase& base, int current);
    // The level whose base the truck stands at, 0 when it stands elsewhere (a sign).
    static int truckLevel(const MapScene& layer);
    // The map scrolled, without animation, so that the level's base is bound and in view; false when
    // the level has no base on the map.
    static bool bringIntoView(MapScene& layer, int level);
};

}  // namespace moxiban::desktop
