/*
 * Finds the orders label and its title in the given layout, fits the localized title to its width
 * and starts the count at "0/0". Creation fails if either label is absent, so `setClientLabel` can
 * use its pointer unchecked.
 */
#include "game/level/hud/ClientCounter.h"

#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

ClientCounter* ClientCounter::createWithUI(engine::Node* node) {
    return initOrNull(new ClientCounter(), node);
}

bool ClientCounter::initWithUI(engine::Node* node) {
    label_ = LayoutParts::find<engine::ui::TextBMFont>(node, "clientCounter_label");
    auto* title = LayoutParts::find<engine::ui::TextBMFont>(node, "orders_title");
    if (!label_ || !title) return false;
    title->setString(LocalizedString::getString("TOPBAR_INGAME_ORDERS"));
    LocalizedString::adjustsLabelToFitWidth(title, kTitleWidth, true);
    setClientLabel("0/0");
    return true;
}

void ClientCounter::setClientLabel(const std::string& text) {
    label_->setString(text);
}
