#include "game/level/popups/PurchasePopup.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/GameManager.h"

namespace {

void send(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

}  // namespace

void PurchasePopup::show(bool inGame) {
    if (isShown()) return;
    inGame_ = inGame;
    ModalLayoutPopup::show("");
    send(managers::GameManager::getInstance()->names.totalPauseGame);
}

void PurchasePopup::hidden() {
    if (!isShown()) return;
    ModalLayoutPopup::hidden();
    send(managers::GameManager::getInstance()->names.totalUnPauseGame);
}
