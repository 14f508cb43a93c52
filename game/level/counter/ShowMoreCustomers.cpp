/*
 * Shows the first few waiting customers as a column of faces. The faces are created once at init
 * and reused: each updateCustomers call hides them all, then fills and shows as many as there are
 * customers.
 */
#include "game/level/counter/ShowMoreCustomers.h"

#include "game/level/counter/Customer.h"
#include "game/level/counter/FaceMoreCustomers.h"

namespace {

constexpr float kFaceStep = 50.0f;
constexpr int kMoreMood = 5;

}  // namespace

ShowMoreCustomers* ShowMoreCustomers::createLayer(const std::string& side) {
    auto* indicator = new ShowMoreCustomers();
    if (!indicator->initWithSide(side)) {
        // A failed init gives up the reference from `new`; a successful one is autoreleased, so
        // the caller must retain it or add it to a parent.
        indicator->release();
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

bool ShowMoreCustomers::initWithSide(const std::string& side) {
    if (!engine::Node::init()) return false;
    side_ = side;
    for (size_t k = 0; k < faces_.size(); ++k) {
        faces_[k] = FaceMoreCustomers::createWithUI();
        // A face that could not be created stays null, and later uses check for that.
        if (!faces_[k]) continue;
        faces_[k]->setPosition(0.0f, -kFaceStep * static_cast<float>(k));
        addChild(faces_[k]);
    }
    return true;
}

void ShowMoreCustomers::updateCustomers(const std::vector<Customer*>& customers) {
    // Clears faces left from a longer list.
    for (auto* face : faces_) {
        if (face) face->setVisible(false);
    }
    for (size_t k = 0; k < faces_.size() && k < customers.size(); ++k) {
        FaceMoreCustomers* face = faces_[k];
        if (!face) continue;
        face->setCustomerId(customers[k]->getType());
        face->setMoodCustomer(customers[k]->getMood(), side_);
        face->setPosition(0.0f, -kFaceStep * static_cast<float>(k));
        face->setVisible(true);
    }
    // From three customers on, the second face stops showing its own customer and takes id -1 with
    // the fixed mood.
    if (customers.size() >= 3 && faces_[1]) {
        faces_[1]->setCustomerId(-1);
        faces_[1]->setMoodCustomer(kMoreMood, side_);
    }
}
