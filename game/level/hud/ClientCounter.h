#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
}

// The orders done out of all orders, in the top bar (node 10008).
class ClientCounter : public engine::Ref {
public:
    static constexpr float kTitleWidth = 140.0f;

    static ClientCounter* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void setClientLabel(const std::string& text);
    engine::ui::TextBMFont* getLabel() const { return label_; }

private:
    ClientCounter() = default;

    // A part of the layout it was made on (the layout holds it).
    engine::ui::TextBMFont* label_ = nullptr;
};
