#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ScreenPrinter.h"

namespace moxiban::desktop {

// A screen and the popups that can cover it, the top-most popup first: which one the player sees
// now, and which popups came up since the last look (a run prints each once, as it appears).
class Screens {
public:
    // A popup that slides in takes taps once it has been up this long (seconds).
    static constexpr double kPopupSettle = 1.0;

    Screens(std::unique_ptr<ScreenPrinter> screen, std::vector<std::unique_ptr<ScreenPrinter>> popups);

    // The top-most popup shown, else the screen while it is shown, else null.
    ScreenPrinter* shown() const;
    ScreenPrinter& screen() const { return *screen_; }
    struct Changes {
        std::vector<ScreenPrinter*> appeared;
        std::vector<ScreenPrinter*> closed;
    };
    // The popups that came up (stamped with `now`, in seconds) and those that went since the last call.
    Changes update(double now);
    // When the popup last came up, or -1 while it is not shown.
    double shownSince(const ScreenPrinter* popup) const;
    // The button of that name on the popup shown, else on the screen (its own buttons stay where they
    // are under a popup, which then takes a tap as a finger's); `place` gets where it is. Nothing when
    // neither has it.
    std::optional<ScreenButton> button(const std::string& name, ScreenPrinter*& place) const;

private:
    struct Popup {
        std::unique_ptr<ScreenPrinter> printer;
        double since = -1.0;
    };

    std::unique_ptr<ScreenPrinter> screen_;
    std::vector<Popup> popups_;
};

}  // namespace moxiban::desktop
