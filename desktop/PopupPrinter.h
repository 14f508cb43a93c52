#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/ScreenPrinter.h"

namespace moxiban::desktop {

// One popup as the runner shows it: when it is up, what it says, and its buttons by name.
struct PopupPage {
    std::string name;
    std::function<bool()> shown;
    std::function<std::string()> text;
    std::function<std::vector<ScreenButton>()> buttons;
};

// Prints a popup from its page: "popup: NAME: TEXT", then its buttons.
class PopupPrinter : public ScreenPrinter {
public:
    explicit PopupPrinter(PopupPage page) : page_(std::move(page)) {}

    std::string name() const override { return page_.name; }
    bool isPopup() const override { return true; }
    bool isShown() const override { return page_.shown(); }
    void print(std::ostream& out) const override;
    std::vector<ScreenButton> buttons() const override { return page_.buttons(); }

private:
    PopupPage page_;
};

}  // namespace moxiban::desktop
