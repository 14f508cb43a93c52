#include "desktop/ScreenPrinter.h"

namespace moxiban::desktop {

std::string ScreenPrinter::buttonList(const std::vector<ScreenButton>& buttons) {
    std::string list = "buttons:";
    for (size_t i = 0; i < buttons.size(); ++i) {
        list += (i == 0 ? " " : ", ") + buttons[i].name + " (" + buttons[i].meaning + ")";
    }
    if (buttons.empty()) list += " none";
    return list;
}

}  // namespace moxiban::desktop
