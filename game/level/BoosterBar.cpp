#include "game/level/BoosterBar.h"

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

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
    return true;
}

void BoosterBar::initilizeButtons() {}

void BoosterBar::updateBoostersCounters() {}

void BoosterBar::update(float dt) {
    clock_.update(dt);
}

void BoosterBar::moveDone(engine::EventCustom* /*event*/) {}
