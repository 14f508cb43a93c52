#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class Customer;
struct CustomerData;

// Builds customers from level records. The customer type chooses the character: 16 types, of
// which 14 and 15 show the type 9 character again.
class CustomerFactory {
public:
    using Handler = std::function<void(Customer*)>;
    static constexpr int kTypeCount = 16;

    static CustomerFactory* getInstance();
    virtual ~CustomerFactory() = default;

    // A new, initialised customer with one reference owned by the caller. A type of -1 is drawn at
    // random; a type outside -1..15 is logged and drawn the same way.
    Customer* createBaseCustomerAsset(int type, const std::vector<std::string>& productIds,
                                      const std::vector<int>& quantities, const std::vector<int>& delivered,
                                      int movesToChange, int payment);
    // The customer of a record, with the area's handlers for its "showMoney" and "readyTobeRemoved".
    Customer* createCustomer(engine::Node* area, const CustomerData& record, const Handler& onShowMoney,
                             const Handler& onReadyToRemove);

    // The character armature of a type (0..15).
    static const std::string& getArmatureName(int type);

private:
    CustomerFactory() = default;
};
