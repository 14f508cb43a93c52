/*
 * Builds a glass in two steps: the base asset with its armature, order and payment, then the
 * relays that connect its notifications to the area. The record's id is passed along but has no
 * effect, since each glass gets the same armature.
 */
#include "game/level/counter/GlassFactory.h"

#include "engine/armature/Armature.h"
#include "game/board/BoardRandom.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/counter/CounterEvents.h"
#include "game/level/counter/Glass.h"

Glass* GlassFactory::createBaseGlassAsset(int /*type*/, const std::vector<std::string>& productIds,
                                          const std::vector<int>& quantities,
                                          const std::vector<int>& delivered, int payment) {
    BoardRandom::seedFromClock();
    engine::Armature* armature = engine::Armature::create(Glass::ARMATURE);
    auto* glass = new Glass();
    glass->init();
    // This adds the armature as a child and starts the entry at once, so it follows init.
    glass->setGlassType(-1, armature);
    // The order is only stored here; the balloon that shows it appears when the area calls
    // drawOrder.
    glass->setGlassOrderItemIds(productIds);
    glass->setGlassOrderItemQuantities(quantities);
    glass->setGlassCurrentOrderItemQuantities(delivered);
    glass->setGlassPayment(payment);
    return glass;
}

Glass* GlassFactory::createGlass(engine::Node* /*area*/, const GlassData& record, const Handler& onShowMoney,
                                 const Handler& onReadyToRemove) {
    Glass* glass = createBaseGlassAsset(record.id, record.products, record.quantities, record.delivered,
                                        record.orderPayment);
    relayOwnerNotification(glass, Glass::SHOW_MONEY, onShowMoney);
    relayOwnerNotification(glass, Glass::READY_TO_BE_REMOVED, onReadyToRemove);
    return glass;
}
