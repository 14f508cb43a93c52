#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/ScreenPrinter.h"

class ModalLayoutPopup;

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

// A popup on its own layout: up while it is shown, its layout's visible texts (and what `extra` adds),
// and the buttons of `rows` (widget name, what it does) its layout has, each under its short name
// ("closeXBtn" is `close`, "nextBtn" `next`, "greenBtn", "continue_btn" and "playBtn" `continue`,
// "refillBtn" `refill`, "askBtn" `ask`; another widget by its own name).
std::unique_ptr<ScreenPrinter> layoutPopup(const std::string& name, std::function<ModalLayoutPopup*()> find,
                                           std::vector<std::pair<std::string, std::string>> rows,
                                           std::function<std::string()> extra = nullptr);

}  // namespace moxiban::desktop
