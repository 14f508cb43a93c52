#pragma once

#include <array>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
class Widget;
}  // namespace engine::ui

// The level's objective on the pre-game screen, the pause popup and the won popup: the money to
// earn in the level's moves, the customers to serve, and the mode icons. The first node holds the
// two lines and, at child tag 3, the icon groups (tags 21 and 27); the second and third nodes may
// hold a "starPrice_label".
class Description : public engine::Ref {
public:
    static constexpr int kIconsTag = 3;
    static constexpr int kIcons1Tag = 21;
    static constexpr int kIcons2Tag = 27;
    static constexpr float kLineWidth = 520.0f;
    static constexpr float kBoostersWidth = 550.0f;

    // `node2` and `node3` may be null.
    static Description* createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3);
    bool initWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3);

    // -1 shows no icon; any other mode the objective icon.
    void setGameIcon1(int mode);
    // Mode 0 the customers icon, 1 the milkshake icon, other values none.
    void setGameIcon2(int mode);
    void setDescription(int goal, int moves);

    engine::ui::TextBMFont* getLine1() const { return line1_; }
    engine::ui::TextBMFont* getLine2() const { return line2_; }
    engine::ui::Widget* getIcon(int group, int index) const;

protected:
    Description() = default;

    // Both lines take the smaller of their scales.
    void shareScale();

    // Parts of the layout it was made on (the layout holds them).
    engine::ui::TextBMFont* line1_ = nullptr;
    engine::ui::TextBMFont* line2_ = nullptr;

private:
    static void showIcon(const std::array<engine::ui::Widget*, 4>& group, int index);

    // Parts of the layout it was made on (the layout holds them).
    std::array<engine::ui::Widget*, 4> icons1_{};
    std::array<engine::ui::Widget*, 4> icons2_{};
    engine::ui::TextBMFont* objective_ = nullptr;
    engine::ui::TextBMFont* boosters_ = nullptr;
};

// The won popup's form: the money earned against the third star's goal.
class PostGameDescription : public Description {
public:
    static constexpr float kEarnedWidth = 344.0f;

    static PostGameDescription* createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3);

    void setFinalDescription(int earned, int goal);

private:
    PostGameDescription() = default;
};
