#pragma once

#include <string>

#include "engine/scene/Node.h"

// One face of the side indicators: the head of a customer on another page with its mood badge,
// or the "2points" mark for more of them.
class FaceMoreCustomers : public engine::Node {
public:
    static const std::string LAYOUT;
    static const std::string MORE_MARK;

    // Null when the layout cannot be loaded.
    static FaceMoreCustomers* createWithUI();
    bool initWithUI();

    // Shows the head of a customer type, or the "2points" mark for -1.
    void setCustomerId(int type);
    // Shows the badge of a mood on the side ("R" or "L").
    void setMoodCustomer(int mood, const std::string& side);

    const std::string& getShownHead() const { return head_; }
    const std::string& getShownBadge() const { return badge_; }
    // The head shown for a type: "head_" and a number, or "2points".
    static std::string headName(int type);
    static std::string badgeName(int mood, const std::string& side);

private:
    void show(std::string& current, const std::string& name);

    // Its layout, a child of this node.
    engine::Node* widget_ = nullptr;
    std::string head_;
    std::string badge_;
};
