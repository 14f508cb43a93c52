#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace moxiban::desktop {

// A button the player presses by name (`tap NAME`) on the screen or popup shown.
struct ScreenButton {
    // Short and stable: "buy-moves", "give-up".
    std::string name;
    // What pressing it does, for the list printed with the popup.
    std::string meaning;
    // The widget a tap lands on (borrowed; null while it has none).
    engine::Node* widget = nullptr;
    // Runs before the tap (an offer scrolled into view); a button without a widget is only this (a
    // native box's answer).
    std::function<void()> prepare = {};
};

// What the runner prints of one kind of screen or popup, and the buttons a tap can press there.
// Each kind has its printer; a run asks them, the top-most popup first, which one the player sees.
class ScreenPrinter {
public:
    virtual ~ScreenPrinter() = default;
    // As printed: "level", "out of moves".
    virtual std::string name() const = 0;
    virtual bool isPopup() const = 0;
    virtual bool isShown() const = 0;
    // What the player sees, ending with the list of buttons.
    virtual void print(std::ostream& out) const = 0;
    virtual std::vector<ScreenButton> buttons() const = 0;
    // What tells whether the screen changed since it was printed: all it prints, unless a printer
    // leaves out what moves by itself (a clock).
    virtual std::string digest() const;

    // "buttons: buy-moves (10 more moves), give-up (end the level lost)".
    static std::string buttonList(const std::vector<ScreenButton>& buttons);
};

}  // namespace moxiban::desktop
