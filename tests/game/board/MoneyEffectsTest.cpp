/*
 * Checks that a money text pays 1 when it lands rather than when it is shown, and that a text used
 * again behaves like a new one. The first test gets its texts from a real chain on a board; the
 * others drive MoneyEffects by hand on a layer of their own, in steps of 1/60 s, so nothing else
 * pays in the meantime. The total is read from the GameManager singleton, which the effects pay
 * into.
 */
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
    // Counted before the chain, so that whatever the layer already holds does not pass for a text.
    const size_t before = board->getEffectsLayer()->getChildrenCount();
    chain({56, 57, 58, 59, 60});
    EXPECT_EQ(board->getEffectsLayer()->getChildrenCount(), before + 5);
    EXPECT_EQ(gm()->actualMoney(), 0);
    // A text pops in (0.24 s) and rises (0.5 s) before it pays.
    run(0.6f);
    EXPECT_EQ(gm()->actualMoney(), 0);
    // The first 0.6 s fall short of the 0.74 s flight; these 0.3 s bring the total to 0.9 s, past
    // the landing.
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
    // After 60 frames (1 s) the first text has landed unpaid, while the one delayed by 1 s still
    // has its 0.74 s flight ahead. The next 60 frames carry it past 1.74 s.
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
    // Takes the text shown last and packs its place, its label's place, scale and opacity and the
    // layer's child count into one vector. A single exact comparison then catches a value that a
    // reused text failed to reset.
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
    // The layer has to be empty first: a text still in flight could not be the one handed out
    // again.
    ASSERT_EQ(layer->getChildrenCount(), 0u);
    effects->showMoneyFx(false, 0.0f, 10.0f, 20.0f);
    // The same text, risen and shrunk when it landed, comes back as it was first shown.
    EXPECT_EQ(layer->getChildren().back(), shown);
    EXPECT_EQ(look(), first);
    for (int frame = 0; frame < 60; ++frame)
        effects->update(1.0f / 60.0f);
    EXPECT_EQ(effects->getShowing(), 0u);
}

// The look of a text's label frame by frame from its show until it has landed, and the frame it paid in.
struct Flight {
    std::vector<std::vector<float>> looks;
    // Frame index of the payment, counted from 0; -1 while nothing was paid.
    int paidAt = -1;
    // Compares the floats without tolerance, so two flights are equal only if they match in every
    // frame.
    bool operator==(const Flight&) const = default;
};

// Shows one paying text and records it after each update until none is showing. The cap of 240
// frames (4 s) ends the loop for a text that never lands.
Flight fly(MoneyEffects* effects, engine::Node* layer, float delay) {
    Flight flight;
    // Earlier flights have already paid, so a payment shows as a change from this total, not from
    // 0.
    const int before = gm()->actualMoney();
    effects->showMoneyFx(true, delay, 10.0f, 20.0f);
    engine::Node* label = layer->getChildren().back()->getChildren().front()->getChildByName("tipText");
    for (int frame = 0; effects->getShowing() > 0 && frame < 240; ++frame) {
        effects->update(1.0f / 60.0f);
        flight.looks.push_back({label->getPositionX(), label->getPositionY(), label->getScaleX(),
                                label->getScaleY(), static_cast<float>(label->getOpacity())});
        if (flight.paidAt < 0 && gm()->actualMoney() != before) flight.paidAt = frame;
    }
    return flight;
}

TEST_F(MoneyEffectsTest, ATextShownAgainFliesAsANewOneWithTheSameDelay) {
    // One text shown over and over (it lands before the next show) against a new text each time.
    auto* layer = engine::Node::create();
    scene()->addChild(layer);
    engine::RefPtr<MoneyEffects> effects(MoneyEffects::create(layer));
    // Delays repeat, grow and shrink, so a delay left over from the previous flight would shift
    // the next one. The longest flight takes 0.5 + 0.74 s, well within the cap.
    for (float delay : {0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.25f}) {
        SCOPED_TRACE(delay);
        const Flight again = fly(effects.get(), layer, delay);
        engine::RefPtr<MoneyEffects> fresh(MoneyEffects::create(layer));
        const Flight first = fly(fresh.get(), layer, delay);
        // Two flights that never paid would both hold -1 and compare equal; this rules that out.
        EXPECT_GT(again.paidAt, 0);
        EXPECT_EQ(again, first);
    }
}

}  // namespace
}  // namespace boardtest
