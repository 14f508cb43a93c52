/*
 * Adds the map popups' common setup to the modal popup: a backdrop, an optional close button and a
 * back key handler.
 */
#include "game/frontend/popups/MapPopup.h"

#include <utility>

#include "engine/events/Event.h"
#include "game/data/GameManager.h"

bool MapPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    useBackdrop();
    if (!closeButton.empty()) closeOn(closeButton);
    return true;
}

void MapPopup::closeOnBackKey(std::function<void()> close) {
    // A second call replaces the earlier action instead of running both.
    backKey_.clear();
    backKey_.addWithNode(getLayout(), managers::GameManager::getInstance()->names.backButton,
                         [this, close = std::move(close)](engine::EventCustom* event) {
                             // While hidden, the press is left for other listeners.
                             if (!isShown()) return;
                             event->stopPropagation();
                             close();
                         });
}
