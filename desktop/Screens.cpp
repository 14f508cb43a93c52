/*
 * Keeps one screen and its popups in top-first order and finds the shown one by asking the
 * printers afresh. The stamps that shownSince() reads change in update() alone, so a popup's age
 * counts from the first update that saw it.
 */
#include "desktop/Screens.h"

#include <algorithm>

namespace moxiban::desktop {

Screens::Screens(std::unique_ptr<ScreenPrinter> screen, std::vector<std::unique_ptr<ScreenPrinter>> popups)
    : screen_(std::move(screen)) {
    // At -1 a popup that is already up at the first update still counts as having appeared.
    for (auto& popup : popups)
        popups_.push_back({std::move(popup), -1.0});
}

ScreenPrinter* Screens::shown() const {
    for (const Popup& popup : popups_) {
        if (popup.printer->isShown()) return popup.printer.get();
    }
    return screen_->isShown() ? screen_.get() : nullptr;
}

Screens::Changes Screens::update(double now) {
    Changes changes;
    for (Popup& popup : popups_) {
        const bool shown = popup.printer->isShown();
        // The sign of `since` is the remembered state, so `now` must not be negative.
        if (shown && popup.since < 0.0) {
            popup.since = now;
            changes.appeared.push_back(popup.printer.get());
        } else if (!shown && popup.since >= 0.0) {
            popup.since = -1.0;
            changes.closed.push_back(popup.printer.get());
        }
    }
    return changes;
}

double Screens::shownSince(const ScreenPrinter* popup) const {
    for (const Popup& entry : popups_) {
        if (entry.printer.get() == popup) return entry.since;
    }
    return -1.0;
}

std::optional<ScreenButton> Screens::button(const std::string& name, ScreenPrinter*& place) const {
    // The screen is asked even while it is not shown; a null first candidate is skipped.
    for (ScreenPrinter* candidate : {shown(), screen_.get()}) {
        if (!candidate) continue;
        const std::vector<ScreenButton> buttons = candidate->buttons();
        auto found = std::find_if(buttons.begin(), buttons.end(),
                                  [&](const ScreenButton& b) { return b.name == name; });
        if (found == buttons.end()) continue;
        place = candidate;
        return *found;
    }
    return std::nullopt;
}

}  // namespace moxiban::desktop
