#pragma once

#include <string>
#include <vector>

#include "LevelFixture.h"

class Customer;
class CustomerArea;

namespace moxiban::testing {

// A customer area in the running scene, updated every frame, with the level's customers.
class AreaFixture : public LevelFixture {
protected:
    void SetUp() override;

    // A new, empty area in place of the current one, and the level state from the start.
    void restart();
    // Starts the waves and waits for the customers who come at once.
    void open(std::vector<CustomerData> customers);
    Customer* at(size_t index) const;
    // Delivered counts of a customer's order.
    std::vector<int> delivered(size_t index) const;
    // A move of the board, as the level scene passes it on.
    void move(const std::map<int, int>& counts);
    // Combo food, as the combo behaviours send it.
    void combo(std::map<int, int> counts);

    CustomerArea* area = nullptr;
    std::vector<CustomerData> records;
};

}  // namespace moxiban::testing
