/*
 * Plays one booster banner at a time over a paused level. `play` sends the pause event, puts the
 * overlay, text panel and armature into the container, and runs a single action sequence on the
 * panel. The last step of that sequence calls `finish`, which sends the unpause event, takes the
 * three parts down and then calls the owner back. `panel_` doubles as the busy flag: it is set for
 * the whole run and emptied just before the callback.
 */
#include "game/level/hud/BoosterAnimation.h"

#include <algorithm>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/level/hud/StarBurst.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/OverlayScreen.h"

namespace {

constexpr float kLineWidth = 600.0f;

engine::Size visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Writes the text and shrinks it to the line width. A layout without the label is only logged and
// gives null, so the banner still plays without that line.
engine::ui::TextBMFont* line(engine::Node* panel, int tag, const std::string& text) {
    auto* label = dynamic_cast<engine::ui::TextBMFont*>(engine::ui::Helper::seekWidgetByTag(panel, tag));
    if (!label) {
        engine::log("BoosterAnimation: '%s' has no text at tag %d", BoosterAnimation::kPanel, tag);
        return nullptr;
    }
    label->setString(text);
    LocalizedString::adjustsLabelToFitWidth(label, kLineWidth, false);
    return label;
}

}  // namespace

BoosterAnimation* BoosterAnimation::create() {
    auto* animation = new BoosterAnimation();
    animation->autorelease();
    return animation;
}

BoosterAnimation::BoosterAnimation() {
    armature_ = engine::Armature::create(kArmature);
    armature_->getAnimation()->setSpeedScale(0.4f);
    armature_->setPosition(visible().width / 2, visible().height / 2 + 100);
}

// The parts sit in a container this object doesn't own, so dropping the references alone would
// leave them on screen.
BoosterAnimation::~BoosterAnimation() {
    if (panel_) panel_->removeFromParent();
    if (overlay_) overlay_->removeFromParent();
    armature_->removeFromParent();
}

bool BoosterAnimation::play(const std::string& line1, const std::string& line2, const std::string& clip,
                            engine::Node* container, std::function<void()> callback) {
    using namespace engine;
    if (panel_) {
        log("BoosterAnimation: a banner is already up; '%s' is not shown", clip.c_str());
        return false;
    }
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.totalPauseGame);
    Node* panel = ui::LayoutReader::widgetFromJsonFile(kPanel);
    // An empty node stands in for a layout that failed to load. The sequence below needs a node to
    // run on, and without it neither the unpause event nor the callback would come.
    if (!panel) panel = Node::create();
    container_ = container;
    panel_ = panel;
    overlay_ = OverlayScreen::create();
    container->addChild(overlay_.get(), 10);

    auto* first = line(panel, kLine1Tag, line1);
    auto* second = line(panel, kLine2Tag, line2);
    // Both lines take the smaller of the two fitted scales so they match: 0.8 and 1.0 become 0.8
    // for both.
    if (first && second) {
        const float scale = std::min(first->getScale(), second->getScale());
        first->setScale(scale);
        second->setScale(scale);
    }

    const float y = visible().height / 2 - 150;
    const float x = visible().width / 2;
    panel->setPosition(-20.0f, y);
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With `kBase` at 0.4 the panel slides for 0.32 s, overshoots by 20 and returns in 0.04 s
    // each, holds for 1.6 s and fades in 0.2 s, about 2.2 s in all. The star burst goes off when
    // the panel has settled.
    panel->runAction(Sequence::create(
        MoveTo::create(kBase * 0.8f, Vec2(x, y)), MoveTo::create(kBase * 0.1f, Vec2(x + 20, y)),
        MoveTo::create(kBase * 0.1f, Vec2(x, y)),
        CallFunc::create([this] { StarBurst::add(container_, armature_->getPosition(), 1000); }),
        DelayTime::create(kBase * 4.0f), FadeOut::create(kBase * 0.5f),
        CallFunc::create([this, callback = std::move(callback)] { finish(callback); }), nullptr));

    // The same armature serves each banner, so it leaves its old parent before it joins this
    // container.
    armature_->removeFromParent();
    armature_->getAnimation()->play(clip, -1, 0);
    container->addChild(armature_.get(), 200);
    container->addChild(panel, 100);
    return true;
}

// The callback is taken by value: the caller's copy lives inside the panel's action, which may go
// when the panel is removed.
void BoosterAnimation::finish(std::function<void()> callback) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.totalUnPauseGame);
    // The panel's own action is calling: keep it alive until this returns.
    engine::RefPtr<engine::Node> panel(panel_);
    panel_->removeFromParent();
    armature_->removeFromParent();
    overlay_->removeFromParent();
    // Emptied before the callback runs, so the owner may start the next banner from inside it.
    panel_.reset();
    overlay_.reset();
    container_ = nullptr;
    if (callback) callback();
}
