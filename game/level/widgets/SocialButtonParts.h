#pragma once

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class TextBMFont;
class Widget;
}  // namespace engine::ui

// The parts the social connect buttons of the pre-game screen and the end popups share: the button,
// its icon and label on the first node (with the loading icons of "publish/loadingData_1.json" added
// to it), the description on the second. All are parts of the layout, which holds them.
struct SocialButtonParts {
    static constexpr const char* kLoading = "publish/loadingData_1.json";

    engine::ui::Button* button = nullptr;
    engine::ui::Widget* icon = nullptr;
    engine::ui::TextBMFont* label = nullptr;
    engine::ui::Widget* description = nullptr;
    engine::ui::Widget* refresh = nullptr;

    // Adds the loading icons, finds the parts, writes the connect texts and hides the log-out and
    // status icons; false when a part is missing.
    bool bind(engine::Node* node1, engine::Node* node2);
    // The icon and the label side by side, centred on the button.
    void fixPositions();
    // The button, description, icon and label; hiding hides the refresh icon too.
    void setVisible(bool visible);
};
