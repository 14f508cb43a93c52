/*
 * Switches each star between its lit and unlit picture and spins it the first time it lights.
 * setStars works out the stagger in delay_, which setStar hands to the animation, while shown_
 * remembers which stars have had their spin. The spins run on the private clock, so they move only
 * when update is called.
 */
#include "game/level/hud/Stars.h"

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "game/data/GameManager.h"
#include "game/level/hud/TopStarAnimation.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/SoundUtils.h"

Stars* Stars::createWithUI(engine::Node* star1, engine::Node* star2, engine::Node* star3) {
    return initOrNull(new Stars(), star1, star2, star3);
}

Stars::~Stars() = default;

bool Stars::initWithUI(engine::Node* star1, engine::Node* star2, engine::Node* star3) {
    const std::array<engine::Node*, 3> nodes{star1, star2, star3};
    for (size_t i = 0; i < nodes.size(); ++i) {
        on_[i] = LayoutParts::find(nodes[i], "starOn");
        off_[i] = LayoutParts::find(nodes[i], "starOff");
        if (!on_[i] || !off_[i]) return false;
    }
    animation_ = TopStarAnimation::create();
    // Puts every star in the unlit state whatever the layout shows. shown_ stays false, so the
    // first lighting still spins.
    for (int i = 0; i < 3; ++i)
        setStar(i, false);
    if (gameUtils::EnvironmentUtils::getInstance()->hasDevelopmentAids()) addWinCheat();
    return true;
}

void Stars::setStars(int n) {
    if (n < 1 || n > 3) return;
    delay_ = 0.0f;
    // Only the highest star asked for decides the sound, so a repeated call for stars already lit
    // is silent.
    if (!shown_[n - 1]) gameUtils::SoundUtils::playEffect("audio/star3.mp3");
    setStar1(true);
    if (n >= 2) {
        // The delay grows even if the star before was lit earlier. A first setStars(3) gives
        // delays of 0, 0.2 and 0.4 s; a setStars(2) with star 1 already lit still starts star 2
        // after 0.2 s.
        delay_ += kNextStarDelay;
        setStar2(true);
    }
    if (n == 3) {
        delay_ += kNextStarDelay;
        setStar3(true);
    }
}

void Stars::setStar1(bool on) {
    setStar(0, on);
}

void Stars::setStar2(bool on) {
    setStar(1, on);
}

void Stars::setStar3(bool on) {
    setStar(2, on);
}

void Stars::setStar(int index, bool on) {
    on_[index]->setVisible(on);
    off_[index]->setVisible(!on);
    // Switching a star off does not clear shown_, so lighting it again only swaps the pictures.
    if (!on || shown_[index]) return;
    shown_[index] = true;
    animation_->play(on_[index], delay_, clock_.getActionManager());
}

void Stars::update(float dt) {
    clock_.update(dt);
}

void Stars::addWinCheat() {
#if MOXIBAN_DEV_AIDS
    auto* cheat = engine::EventListenerTouchOneByOne::create();
    cheat->setSwallowTouches(true);
    engine::ui::Widget* star = on_[0];
    cheat->onTouchBegan = [star](engine::Touch* touch, engine::Event*) {
        if (!star->getParent()) return false;
        // The bounding box is in the parent's coordinates, so the touch must be converted to the
        // parent's space, not the star's own.
        const engine::Vec2 point = star->getParent()->convertTouchToNodeSpace(touch);
        if (!star->getBoundingBox().containsPoint(point)) return false;
        gameUtils::SoundUtils::playClickEffect();
        managers::GameManager::getInstance()->winCheat(3);
        return true;
    };
    cheat_.addWithNode(star, cheat);
#endif
}
