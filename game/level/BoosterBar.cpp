#include "game/level/BoosterBar.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/board/BoardEventNames.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"

BoosterBar* BoosterBar::createWithUI(engine::Node* barNode, engine::Node* buttonsNode) {
    auto* bar = new BoosterBar();
    if (!bar->initWithUI(barNode, buttonsNode)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

BoosterBar::~BoosterBar() = default;

bool BoosterBar::initWithUI(engine::Node* barNode, engine::Node* buttonsNode) {
    if (!barNode) {
        engine::log("BoosterBar: no bar node");
        return false;
    }
    barNode_ = barNode;
    buttonsNode_ = buttonsNode;
    listeners_.addWithNode(barNode_, board::eventNames().moveComboFunction,
                           [this](engine::EventCustom* event) { moveDone(event); });
    return true;
}

void BoosterBar::initilizeButtons() {
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    magicFoodID_ = level.magicFoodID;
    magicFoodCount_ = level.magicFoodCount;
    charge_ = 0;
    taken_ = managers::DataManager::getInstance()->getMe()->getLevelMagicFood(level.level);
}

void BoosterBar::updateBoostersCounters() {}

void BoosterBar::update(float dt) {
    clock_.update(dt);
}

void BoosterBar::moveDone(engine::EventCustom* event) {
    const auto* counts = event ? static_cast<const std::map<int, int>*>(event->getUserData()) : nullptr;
    if (!counts || magicFoodID_ < -1 || taken_) return;
    auto found = counts->find(magicFoodID_);
    if (found == counts->end()) return;
    charge_ = std::min(charge_ + found->second, magicFoodCount_);
}
