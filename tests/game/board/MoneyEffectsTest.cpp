#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/BehaviourMain.h"
#include "game/board/FoodBoard.h"
#include "game/board/MoneyEffects.h"
#include "game/data/GameManager.h"

namespace boardtest {
namespace {

managers::GameManager* gm() {
    return managers::GameManager::getInstance();
}

using MoneyEffectsTest = BoardFixture;

TEST_F(MoneyEffectsTest, EveryRemovedTilePaysOneWhenItsTextLands) {
    loadLevel(2, {"0 0 0 0 0 1 2 3"});
    buildBoard();
    startPlay();
    const size_t before = board->getEffectsLayer()->getChildrenCount();
    chain({56, 57, 58, 59, 60});
    EXPECT_EQ(board->getEffectsLayer()->getChildrenCount(), before + 5);
    EXPECT_EQ(gm()->actualMoney(), 0);
    // A text pops in (0.24 s) and rises (0.5 s) before it pays.
    run(0.6f);
    EXPECT_EQ(gm()->actualMoney(), 0);
    run(0.3f);
    EXPECT_EQ(gm()->actualMoney(), 5);
    // Landed texts leave the effects layer at the next update.
    EXPECT_EQ(board->getEffectsLayer()->getChildrenCount(), before);
}

TEST_F(MoneyEffectsTest, ATextWithoutMoneyPaysNothingAndADelayHoldsItBack) {
    auto* layer = engine::Node::create();
    scene()->addChild(layer);
    engine::RefPtr<MoneyEffects> effects(MoneyEffects::create(layer));
    effects->showMoneyFx(false, 0.0f, 10.0f, 20.0f);
    effects->showMoneyFx(true, 1.0f, 30.0f, 40.0f);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_EQ(layer->getChildren()[0]->getPosition(), engine::Vec2(10.0f, 20.0f));
    EXPECT_EQ(effects->getShowing(), 2u);
    for (int frame = 0; frame < 60; ++frame)
        effects->update(1.0f / 60.0f);
    EXPECT_EQ(gm()->actualMoney(), 0);
    EXPECT_EQ(effects->getShowing(), 1u);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    for (int frame = 0; frame < 60; ++frame)
        effects->update(1.0f / 60.0f);
    EXPECT_EQ(gm()->actualMoney(), 1);
    EXPECT_EQ(effects->getShowing(), 0u);
}

TEST_F(MoneyEffectsTest, ALandedTextShownAgainStartsFromItsFirstLook) {
    auto* layer = engine::Node::create();
    scene()->addChild(layer);
    engine::RefPtr<MoneyEffects> effects(MoneyEffects::create(layer));
    auto look = [&] {
        engine::Node* holder = layer->getChildren().back();
        engine::Node* label = holder->getChildren().front()->getChildByName("tipText");
        return std::vector<float>{holder->getPositionX(),
                                  holder->getPositionY(),
                                  label->getPositionX(),
                                  label->getPositionY(),
                                  label->getScaleX(),
                                  label->getScaleY(),
                                  static_cast<float>(label->getOpacity()),
                                  static_cast<float>(layer->getChildrenCount())};
    };
    effects->showMoneyFx(false, 0.0f, 10.0f, 20.0f);
    engine::Node* shown = layer->getChildren().back();
    const std::vector<float> first = look();
    for (int frame = 0; frame < 60; ++frame)
        effects->update(1.0f / 60.0f);
    ASSERT_EQ(layer->getChildrenCount(), 0u);
    effects->showMoneyFx(false, 0.0f, 10.0f, 20.0f);
    // The same text, risen and shrunk when it landed, comes back as it was first shown.
    EXPECT_EQ(layer->getChildren().back(), shown);
    EXPECT_EQ(look(), first);
    for (int frame = 0; frame < 60; ++frame)
        effects->update(1.0f / 60.0f);
    EXPECT_EQ(effects->getShowing(), 0u);
}

}  // namespace
}  // namespace boardtest
