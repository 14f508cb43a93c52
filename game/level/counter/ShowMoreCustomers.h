#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class Customer;
class FaceMoreCustomers;

// A side indicator of the counter: the faces of up to two customers on the pages to that side,
// or one face and the mark for more.
class ShowMoreCustomers : public engine::Node {
public:
    static ShowMoreCustomers* createLayer(const std::string& side);
    bool initWithSide(const std::string& side);

    // Shows the first of `customers` (and the second, or the mark when there are three or more).
    void updateCustomers(const std::vector<Customer*>& customers);

    const std::string& getSide() const { return side_; }
    FaceMoreCustomers* getFace(size_t index) const { return index < faces_.size() ? faces_[index] : nullptr; }

private:
    std::string side_;
    // Children of this node.
    std::array<FaceMoreCustomers*, 2> faces_{};
};
