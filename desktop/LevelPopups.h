#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/PopupPrinter.h"
#include "desktop/ScreenPrinter.h"

class InGameScene;
class NotificationPopUp;

namespace moxiban::desktop {

// The popups that can cover a level, as printers, the top-most first: the store's and the game's
// message boxes, the booster shop, the power-play popup, the exit confirmation, the pause popup, the
// out-of-moves offer and the won and lost popups, each with its buttons by name.
// `level` answers the level scene while it runs.
std::vector<std::unique_ptr<ScreenPrinter>> levelPopups(const std::function<InGameScene*()>& level);

// A message box while it waits to be closed (the map shows the game's too).
PopupPage messageBoxPage(const std::string& name, const std::function<NotificationPopUp*()>& box);

}  // namespace moxiban::desktop
