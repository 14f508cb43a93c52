/*
 * Feeds a row of milkshake glasses and keeps it packed from the left. Blender and combo food goes
 * through feed, while ordinary and combo moves give the waves a chance to bring the next glass. A
 * spawned record becomes a glass at the end of owners_, a served one comes back through
 * onShowMoney to be paid, and update drops those that leave and closes the gap.
 */
#include "game/level/counter/GlassesArea.h"

#include <algorithm>

#include "engine/events/Event.h"
#include "game/content/LevelXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/data/GameManager.h"
#include "game/level/counter/Glass.h"
#include "game/level/counter/GlassFactory.h"
#include "game/level/counter/WaveManagerGlasses.h"
#include "game/ui/MoneyAnimation.h"
#include "game/utils/SoundUtils.h"

namespace {

const engine::Vec2 kMoneyOffset(0.0f, 100.0f);

}  // namespace

GlassesArea* GlassesArea::create() {
    return engine::createAndInit<GlassesArea>();
}

// Place 0 stands at x 50 and place 4, the last one shown, at x 570.
engine::Vec2 GlassesArea::rowPosition(size_t place) {
    return {50.0f + 130.0f * static_cast<float>(place), 40.0f};
}

bool GlassesArea::init() {
    if (!engine::Node::init()) return false;
    glassesNode_ = engine::Node::create();
    addChild(glassesNode_);
    return initCounter();
}

void GlassesArea::feed(std::map<int, int>& counts) {
    // The loop runs over a copy, so a change to owners_ while a glass is being served cannot upset
    // it. The glasses share one map: if 5 of a product come and the first glass takes 3, the next
    // is offered 2.
    const std::vector<Glass*> row(owners_.begin(), owners_.begin() + std::min(kShown, owners_.size()));
    for (Glass* glass : row) {
        if (!glass->isGone()) glass->moveDone(counts);
    }
}

void GlassesArea::moveDone(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) moveDone(*counts);
}

void GlassesArea::moveDone(const std::map<int, int>& /*counts*/) {
    checkCreateCustomer(nobodyWaiting());
}

void GlassesArea::consumeIngredient(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) consumeIngredient(*counts);
}

void GlassesArea::consumeIngredient(const std::map<int, int>& counts) {
    // feed uses up the map it is given, so it works on a copy and the event's counts stay whole.
    std::map<int, int> food = counts;
    feed(food);
}

void GlassesArea::moveDoneCombo(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) moveDoneCombo(*counts);
}

void GlassesArea::moveDoneCombo(const std::map<int, int>& counts) {
    std::map<int, int> food = counts;
    feed(food);
    // Asked after feeding, so the check sees the row as this food left it.
    checkCreateCustomer(nobodyWaiting());
}

void GlassesArea::onCustomerSpawned(GlassData* record) {
    assignNewGlass(record);
    updateCurrentScreen();
}

void GlassesArea::assignNewGlass(GlassData* record) {
    Glass* glass = GlassFactory::createGlass(
        this, *record, [this](Glass* g) { onShowMoney(g); }, [this](Glass* g) { onReadyToRemove(g); });
    owners_.push_back(glass);
    glassesNode_->addChild(glass, 0);
    // The glass has no place in the row yet, so its balloon is drawn for the starting position;
    // updateCurrentScreen, called right after, moves both.
    glass->drawOrder(products_, glassesNode_);
}

void GlassesArea::updateCurrentScreen() {
    for (size_t i = 0; i < owners_.size(); ++i) {
        Glass* glass = owners_[i];
        glass->setVisible(i < kShown);
        // A hidden glass keeps its old position until it moves up into the first five.
        if (i >= kShown) continue;
        glass->setPosition(rowPosition(i));
        glass->updateView(Glass::kSlot);
    }
}

void GlassesArea::onShowMoney(Glass* glass) {
    if (!glass->isServed()) return;
    glass->playOrderReceivedAnimation();
    // The flying money and the game manager get the same amount, double cash included: a payment
    // of 40 counts as 80 in both.
    const int money = glass->moneyEarned();
    moneyAnimation_->flyMoney(this, glass->getPosition() + kMoneyOffset, money, getActionManager());
    managers::GameManager::getInstance()->orderDoneGlass(money);
}

void GlassesArea::applyBooster2x() {
    // Hidden glasses get the booster too, unlike food, but a glass that arrives later does not.
    for (Glass* glass : owners_) {
        if (!glass->isGone()) glass->applyBooster2x();
    }
    gameUtils::SoundUtils::playEffect(ResourcePaths[res::BOOSTER_CASH]);
}

bool GlassesArea::canapplyBooster2x() const {
    return std::any_of(owners_.begin(), owners_.end(),
                       [](const Glass* glass) { return !glass->isGone() && glass->canapplyBooster2x(); });
}

void GlassesArea::update(float dt) {
    // The row closes up, so a glass that waited hidden takes the freed place.
    if (dropLeaving()) updateCurrentScreen();
    // Runs after the departed glasses are dropped, so the waves and the remaining glasses tick on
    // the closed row.
    tickWavesAndOwners(dt);
}
