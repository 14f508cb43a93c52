#include "game/level/popups/LivesPopUp.h"

void LivesPopUp::setData(int lives, const std::string& timer, bool /*full*/) {
    if (!isShown()) return;
    lives_ = lives;
    timer_ = timer;
}
