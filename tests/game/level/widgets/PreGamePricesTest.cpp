// The star prices: "$" and each number in its node's label; a node without its label is refused.
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "game/level/widgets/PreGamePrices.h"
#include "support/EngineFixture.h"

namespace {

using moxiban::testing::EngineFixture;

// The label is found by its name, so a node built without it stands for a layout that lacks the
// price text. The returned pointer keeps the node alive for the test.
engine::RefPtr<engine::Node> priceNode(bool withLabel) {
    engine::RefPtr<engine::Node> node(engine::ui::Layout::create());
    if (withLabel) {
        auto* label = engine::ui::TextBMFont::create();
        label->setName("starPrice_label");
        node->addChild(label);
    }
    return node;
}

class PreGamePricesTest : public EngineFixture {};

TEST_F(PreGamePricesTest, EachStarShowsItsPrice) {
    auto a = priceNode(true);
    auto b = priceNode(true);
    auto c = priceNode(true);
    engine::RefPtr<PostGamePrices> prices(PostGamePrices::createWithUI(a.get(), b.get(), c.get()));
    ASSERT_TRUE(prices);
    // Zero is shown as a price like the others, and 1200 comes without a thousands separator.
    prices->setPrices(50, 1200, 0);
    EXPECT_EQ(prices->getLabel(0)->getString(), "$50");
    EXPECT_EQ(prices->getLabel(1)->getString(), "$1200");
    EXPECT_EQ(prices->getLabel(2)->getString(), "$0");

    auto missing = priceNode(false);
    // One bad node refuses the whole set, although the other two are complete: first a node
    // without a label, then a null node.
    EXPECT_EQ(PreGamePrices::createWithUI(a.get(), missing.get(), c.get()), nullptr);
    EXPECT_EQ(PreGamePrices::createWithUI(a.get(), b.get(), nullptr), nullptr);
}

}  // namespace
