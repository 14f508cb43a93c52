#pragma once

#include <array>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
}

// The three star prices of the pre-game layout, one "starPrice_label" in each node; no screen shows
// them yet.
class PreGamePrices : public engine::Ref {
public:
    static PreGamePrices* createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3);
    bool initWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3);

    // "$" and each number.
    void setPrices(int first, int second, int third);
    engine::ui::TextBMFont* getLabel(int index) const { return labels_.at(index); }

protected:
    PreGamePrices() = default;

private:
    // Parts of the layout it was made on (the layout holds them).
    std::array<engine::ui::TextBMFont*, 3> labels_{};
};

// The won popup's form of the star prices.
class PostGamePrices : public PreGamePrices {
public:
    static PostGamePrices* createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3);

private:
    PostGamePrices() = default;
};
