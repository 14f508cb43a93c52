/*
 * Fills three price labels, one found in each of three layout nodes. Creation binds the labels,
 * and setPrices then writes to them in the same order.
 */
#include "game/level/widgets/PreGamePrices.h"

#include <string>

#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"

PreGamePrices* PreGamePrices::createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3) {
    return initOrNull(new PreGamePrices(), node1, node2, node3);
}

PostGamePrices* PostGamePrices::createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3) {
    return initOrNull(new PostGamePrices(), node1, node2, node3);
}

bool PreGamePrices::initWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3) {
    const std::array<engine::Node*, 3> nodes{node1, node2, node3};
    for (size_t i = 0; i < nodes.size(); ++i) {
        // A null node counts as a missing label, and the first one missing ends the init with
        // false. setPrices doesn't check the labels, so it needs an init that returned true.
        labels_[i] =
            nodes[i] ? LayoutParts::find<engine::ui::TextBMFont>(nodes[i], "starPrice_label") : nullptr;
        if (!labels_[i]) return false;
    }
    return true;
}

// Prices are written as whole numbers with no separators: 1500 becomes "$1500".
void PreGamePrices::setPrices(int first, int second, int third) {
    const std::array<int, 3> prices{first, second, third};
    for (size_t i = 0; i < prices.size(); ++i)
        labels_[i]->setString("$" + std::to_string(prices[i]));
}
