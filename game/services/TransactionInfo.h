#pragma once

#include <string>

namespace managers {

// What the store's events carry. It lives for the dispatch only: receivers copy what they keep.
struct TransactionInfo {
    std::string productId;
    std::string reserved1;
    std::string reserved2;
    // The purchased product's name (one of IAPManager's identifiers).
    std::string productName;
    // Set when a message came with the answer.
    bool failed = false;
    std::string message;
};

}  // namespace managers
