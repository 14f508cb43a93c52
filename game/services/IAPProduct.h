#pragma once

#include <string>

namespace managers {

// One product the purchase plug-in reported: its name is the game's identifier, its price the
// store's localised text and value.
struct IAPProduct {
    std::string id;
    std::string description;
    std::string title;
    std::string name;
    float priceValue = 0.0f;
    std::string price;
    std::string reserved1;
    std::string reserved2;
    std::string reserved3;
    std::string reserved4;
};

}  // namespace managers
