/*
 * Formats a button list, and renders a screen to a string so that it can be compared with an
 * earlier one.
 */
#include "desktop/ScreenPrinter.h"

#include <sstream>

namespace moxiban::desktop {

std::string ScreenPrinter::buttonList(const std::vector<ScreenButton>& buttons) {
    std::string list = "buttons:";
    for (size_t i = 0; i < buttons.size(); ++i) {
        list += (i == 0 ? " " : ", ") + buttons[i].name + " (" + buttons[i].meaning + ")";
    }
    if (buttons.empty()) list += " none";
    return list;
}

// Virtual, so a printer can leave out text that changes by itself.
std::string ScreenPrinter::digest() const {
    std::ostringstream out;
    print(out);
    return out.str();
}

}  // namespace moxiban::desktop
