/*
 * Runs the row of milkshake glasses from spawn to removal. The wave manager announces a record by
 * event, a glass is built for it and appended to glasses_, and the first kShown of that list are
 * laid out on screen. Ordinary moves and blender food arrive through calls from the scene, while
 * combos come through the area's own listener. Glasses report back through two callbacks, one for
 * paying and one for leaving, and leaving is only queued until the next update.
 */
#include "game/level/GlassesArea.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "game/content/LevelXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/data/GameManager.h"
#include "game/level/Glass.h"
#include "game/level/GlassFactory.h"
#include "game/level/MoneyAnimation.h"
#include "game/level/WaveManagerGlasses.h"
#include "game/utils/SoundUtils.h"

const std::string GlassesArea::MOVE_COMBO = "moveComboFunction";

namespace {

const engine::Vec2 kMoneyOffset(0.0f, 100.0f);

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// The event's data is untyped, so the sender must pass a std::map<int, int>. Null data is logged
// and gives null, which makes the callers drop the event.
const std::map<int, int>* countsOf(engine::EventCustom* event) {
    const auto* counts = event ? static_cast<const std::map<int, int>*>(event->getUserData()) : nullptr;
    if (!counts)
        engine::log("GlassesArea: \"%s\" came without food counts",
                    event ? event->getEventName().c_str() : "");
    return counts;
}

}  // namespace

GlassesArea* GlassesArea::create() {
    return engine::createAndInit<GlassesArea>();
}

// glasses_ owns one reference per glass, so each is detached and then released. The wave manager
// is stopped before its reference goes.
GlassesArea::~GlassesArea() {
    for (Glass* glass : glasses_) {
        glass->removeFromParent();
        glass->release();
    }
    if (waveManager_) {
        waveManager_->stop();
        engine::safeRelease(waveManager_);
    }
    engine::safeRelease(moneyAnimation_);
}

// Place 0 stands at x 50 and place 4, the last one shown, at 50 + 130 * 4 = 570.
engine::Vec2 GlassesArea::rowPosition(size_t place) {
    return {50.0f + 130.0f * static_cast<float>(place), 40.0f};
}

bool GlassesArea::init() {
    if (!engine::Node::init()) return false;
    glassesNode_ = engine::Node::create();
    addChild(glassesNode_);
    waveManager_ = WaveManagerGlasses::create();
    waveManager_->retain();
    addChild(waveManager_);
    moneyAnimation_ = new MoneyAnimation();
    addListener(MOVE_COMBO);
    addListener(WaveManagerGlasses::SPAWN_GLASS);
    addListener(WaveManagerGlasses::WAVE_ENDED);
    wavesPaused_ = false;
    return true;
}

void GlassesArea::addListener(const std::string& name) {
    // Bound to the area: it hears its events while it is in the running scene, paused or not.
    dispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(name, [this](engine::EventCustom* event) { onEvent(event); }),
        this);
}

// Keeps pointers into the caller's vector, which must outlive the area and must not grow or shrink
// afterwards.
void GlassesArea::setGlassesList(std::vector<GlassData>& records) {
    records_.clear();
    for (GlassData& record : records)
        records_.push_back(&record);
}

void GlassesArea::setAvailableProductList(const std::vector<std::string>& products) {
    products_ = products;
}

void GlassesArea::startWaves(bool shuffle) {
    waveManager_->start(shuffle, records_);
}

// Looks at the hidden glasses too. An empty row counts as nobody waiting.
bool GlassesArea::nobodyWaiting() const {
    return std::all_of(glasses_.begin(), glasses_.end(),
                       [](const Glass* glass) { return glass->isGone() || glass->isServed(); });
}

// One map passes along the row by reference, so each glass sees what the ones before it left. The
// row is copied first, so a change to glasses_ during feeding cannot upset the loop.
void GlassesArea::feed(std::map<int, int>& counts) {
    const std::vector<Glass*> row(glasses_.begin(), glasses_.begin() + std::min(kShown, glasses_.size()));
    for (Glass* glass : row) {
        if (!glass->isGone()) glass->moveDone(counts);
    }
}

void GlassesArea::moveDone(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) moveDone(*counts);
}

void GlassesArea::moveDone(const std::map<int, int>& /*counts*/) {
    waveManager_->checkCreateCustomer(nobodyWaiting());
}

void GlassesArea::consumeIngredient(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) consumeIngredient(*counts);
}

void GlassesArea::consumeIngredient(const std::map<int, int>& counts) {
    // A private copy, because feeding changes the counts and the event's own map is read by other
    // listeners.
    std::map<int, int> food = counts;
    feed(food);
}

void GlassesArea::moveDoneCombo(engine::EventCustom* event) {
    if (const auto* counts = countsOf(event)) moveDoneCombo(*counts);
}

// Feeds first, so a glass this combo completes no longer counts as waiting when the waves are
// checked.
void GlassesArea::moveDoneCombo(const std::map<int, int>& counts) {
    std::map<int, int> food = counts;
    feed(food);
    waveManager_->checkCreateCustomer(nobodyWaiting());
}

void GlassesArea::checkCreateCustomer(bool nobodyWaiting) {
    waveManager_->checkCreateCustomer(nobodyWaiting);
}

void GlassesArea::onEvent(engine::EventCustom* event) {
    const std::string& name = event->getEventName();
    if (name == MOVE_COMBO) {
        moveDoneCombo(event);
    } else if (name == WaveManagerGlasses::SPAWN_GLASS) {
        auto* record = static_cast<GlassData*>(event->getUserData());
        // Only a pointer taken from this area's own list is accepted as a record.
        if (std::find(records_.begin(), records_.end(), record) != records_.end()) onCustomerSpawned(record);
    } else if (name == WaveManagerGlasses::WAVE_ENDED) {
        // The end of one wave is not enough: the waves stop being updated only once every glass
        // has spawned.
        if (waveManager_->getSpawned() == waveManager_->getTotal()) wavesPaused_ = true;
    }
}

void GlassesArea::onCustomerSpawned(GlassData* record) {
    assignNewGlass(record);
    updateCurrentScreen();
}

void GlassesArea::assignNewGlass(GlassData* record) {
    Glass* glass = GlassFactory::createGlass(
        this, *record, [this](Glass* g) { onShowMoney(g); }, [this](Glass* g) { onReadyToRemove(g); });
    // No retain here: the reference glasses_ holds is the one that came with the new glass.
    glasses_.push_back(glass);
    glassesNode_->addChild(glass, 0);
    glass->drawOrder(products_, glassesNode_);
}

void GlassesArea::updateCurrentScreen() {
    for (size_t i = 0; i < glasses_.size(); ++i) {
        Glass* glass = glasses_[i];
        glass->setVisible(i < kShown);
        // A glass past the fifth place is only hidden, and gets its position when it moves up. If
        // place 2 frees, the glass at index 5 becomes index 4 and appears at x 570.
        if (i >= kShown) continue;
        glass->setPosition(rowPosition(i));
        glass->updateView(Glass::kSlot);
    }
}

void GlassesArea::onShowMoney(Glass* glass) {
    if (!glass->isServed()) return;
    glass->playOrderReceivedAnimation();
    const int money = glass->moneyEarned();
    moneyAnimation_->flyMoney(this, glass->getPosition() + kMoneyOffset, money, getActionManager());
    managers::GameManager::getInstance()->orderDoneGlass(money);
}

// Only queues the glass, since releasing it here could destroy it while its own callback is still
// running. A repeated call adds nothing.
void GlassesArea::onReadyToRemove(Glass* glass) {
    if (std::find(leaving_.begin(), leaving_.end(), glass) == leaving_.end()) leaving_.push_back(glass);
}

void GlassesArea::removeLeftGlasses() {
    if (leaving_.empty()) return;
    // The queue is taken over and emptied first, so a glass queued during the removals waits for
    // the next update.
    const std::vector<Glass*> leaving = std::move(leaving_);
    leaving_.clear();
    for (Glass* glass : leaving) {
        auto found = std::find(glasses_.begin(), glasses_.end(), glass);
        if (found == glasses_.end()) continue;
        glasses_.erase(found);
        glass->removeFromParent();
        glass->release();
    }
    // The row closes up, so a glass that waited hidden takes the freed place.
    updateCurrentScreen();
}

// Reaches the hidden glasses as well as the shown ones; the sound plays once for the whole row.
void GlassesArea::applyBooster2x() {
    for (Glass* glass : glasses_) {
        if (!glass->isGone()) glass->applyBooster2x();
    }
    gameUtils::SoundUtils::playEffect(ResourcePaths[res::BOOSTER_CASH]);
}

bool GlassesArea::canapplyBooster2x() const {
    return std::any_of(glasses_.begin(), glasses_.end(),
                       [](const Glass* glass) { return !glass->isGone() && glass->canapplyBooster2x(); });
}

void GlassesArea::pauseWaveManager() {
    waveManager_->pause();
}

void GlassesArea::resumeWaveManager() {
    waveManager_->resume();
}

void GlassesArea::update(float dt) {
    // Leaving glasses go before anything is updated, so the loop below never meets a released one.
    // The copy of the list lets a glass be added while the loop runs.
    removeLeftGlasses();
    if (!wavesPaused_) waveManager_->update(dt);
    const std::vector<Glass*> glasses = glasses_;
    for (Glass* glass : glasses)
        glass->update(dt);
}
