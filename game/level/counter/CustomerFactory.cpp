/*
 * Turns a level record into a customer for the counter: the type picks the character's armature,
 * then the order, the payment and the mood are copied onto a new object. createCustomer builds on
 * createBaseCustomerAsset and adds the two notification relays that tie the customer to its area.
 * Nothing here autoreleases the customer, so the reference made by new passes to the caller.
 */
#include "game/level/counter/CustomerFactory.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "game/board/BoardRandom.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/counter/CounterEvents.h"
#include "game/level/counter/Customer.h"

namespace {

std::array<std::string, CustomerFactory::kTypeCount> makeArmatureNames() {
    std::array<std::string, CustomerFactory::kTypeCount> names;
    // Types 0..13 show characters 1..14; 14 and 15 show character 10 (type 9) again.
    for (int type = 0; type < CustomerFactory::kTypeCount; ++type) {
        const int character = type < 14 ? type + 1 : 10;
        names[static_cast<size_t>(type)] =
            "_Tarvello/_anims/customer" + std::to_string(character) + "_allAnims";
    }
    return names;
}

}  // namespace

CustomerFactory* CustomerFactory::getInstance() {
    static CustomerFactory* instance = new CustomerFactory();
    return instance;
}

// The names are built once, on the first call, and the returned reference stays valid for the rest
// of the run. A type outside 0..15 falls back to type 0, so -1 gives character 1 here and not a
// random one.
const std::string& CustomerFactory::getArmatureName(int type) {
    static const auto names = makeArmatureNames();
    if (type < 0 || type >= kTypeCount) type = 0;
    return names[static_cast<size_t>(type)];
}

Customer* CustomerFactory::createBaseCustomerAsset(int type, const std::vector<std::string>& productIds,
                                                   const std::vector<int>& quantities,
                                                   const std::vector<int>& delivered, int movesToChange,
                                                   int payment) {
    if (type < -1 || type >= kTypeCount) {
        engine::log("CustomerFactory: customer type %d is not one of -1..%d; a random one comes instead",
                    type, kTypeCount - 1);
        type = -1;
    }
    // The draw comes before the armature is chosen, so the stored type and the character shown
    // agree.
    if (type == -1) type = BoardRandom::draw(kTypeCount);
    auto* customer = new Customer();
    customer->init();
    customer->setCustomerType(type, engine::Armature::create(getArmatureName(type)));
    customer->setCustomerMoves(movesToChange);
    customer->setCustomerOrderItemIds(productIds);
    customer->setCustomerOrderItemQuantities(quantities);
    customer->setCustomerCurrentOrderItemQuantities(delivered);
    customer->setCustomerPayment(payment);
    return customer;
}

Customer* CustomerFactory::createCustomer(engine::Node* /*area*/, const CustomerData& record,
                                          const Handler& onShowMoney, const Handler& onReadyToRemove) {
    Customer* customer = createBaseCustomerAsset(record.id, record.products, record.quantities,
                                                 record.delivered, record.movesToChange, record.orderPayment);
    // The mood is set only on this path; a customer from createBaseCustomerAsset alone keeps the
    // mood it starts with.
    customer->setMood(record.mood);
    relayOwnerNotification(customer, Customer::SHOW_MONEY, onShowMoney);
    relayOwnerNotification(customer, Customer::READY_TO_BE_REMOVED, onReadyToRemove);
    return customer;
}
