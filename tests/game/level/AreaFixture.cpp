/*
 * Puts a live customer area into the running scene and feeds it what a level would: customer
 * records through open, then board moves and combo food as events. The results are read back from
 * the customers' balloons. The area holds no customers until open has run, so moves and lookups
 * belong after it.
 */
#include "AreaFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/board/BoardEventNames.h"
#include "game/data/GameManager.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/OrderBalloon.h"

namespace moxiban::testing {

void AreaFixture::SetUp() {
    LevelFixture::SetUp();
    area = CustomerArea::create();
    scene()->addChild(area);
    area->scheduleUpdate();
    record(managers::GameManager::getInstance()->names.showVOTexts, true);
    record(CustomerArea::SWIPE_CUSTOMERS);
}

void AreaFixture::restart() {
    area->removeFromParent();
    area = CustomerArea::create();
    scene()->addChild(area);
    area->scheduleUpdate();
    // The recorded events and sounds are cleared after this, so anything the reset itself sends or
    // plays is not counted either.
    managers::GameManager::getInstance()->resetGame();
    forgetRecorded();
    clearSounds();
}

void AreaFixture::open(std::vector<CustomerData> customers) {
    records = std::move(customers);
    area->setCustomerList(records);
    area->setAvailableProductList(LevelXMLReader::getInstance()->products);
    area->startWaves(false);
    int atOnce = 0;
    for (const auto& r : records)
        atOnce += r.movesToSpawn == 0 ? 1 : 0;
    // Allows 0.1 s for each customer with movesToSpawn 0 and a little over: three of them give
    // 0.32 s.
    run(0.1f * static_cast<float>(atOnce) + 0.02f);
}

Customer* AreaFixture::at(size_t index) const {
    const auto& customers = area->getCustomers();
    return index < customers.size() ? customers[index] : nullptr;
}

std::vector<int> AreaFixture::delivered(size_t index) const {
    return at(index)->getBalloon()->getDelivered();
}

void AreaFixture::move(const std::map<int, int>& counts) {
    std::map<int, int> copy = counts;
    engine::EventCustom event(managers::GameManager::getInstance()->names.gameManagerSetMoves);
    event.setUserData(&copy);
    area->moveDone(&event);
}

void AreaFixture::combo(std::map<int, int> counts) {
    director()->getEventDispatcher()->dispatchCustomEvent(board::eventNames().moveComboFunction, &counts);
}

}  // namespace moxiban::testing
