/*
 * Shows up to three stars by swapping an "on" and an "off" widget for each. In pre-game mode init
 * compares the player's score with the level's goals and sets the stars at once. In post-game mode
 * init only prepares, and a later setStars call plays an animation for each star won. Delays and
 * animations share one private clock, so the owner has to forward update for them to advance.
 */
#include "game/level/widgets/PreGameStars.h"

#include "engine/scene/Actions.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/level/widgets/WinStarAnimation.h"
#include "game/ui/LayoutParts.h"

PreGameStars* PreGameStars::createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3,
                                         bool preGame) {
    return initOrNull(new PreGameStars(), node1, node2, node3, preGame);
}

PostGameStars* PostGameStars::createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3,
                                           bool preGame) {
    return initOrNull(new PostGameStars(), node1, node2, node3, preGame);
}

PreGameStars::~PreGameStars() = default;

bool PreGameStars::initWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3, bool preGame) {
    const std::array<engine::Node*, 3> nodes{node1, node2, node3};
    for (size_t i = 0; i < nodes.size(); ++i) {
        on_[i] = LayoutParts::find(nodes[i], "starHuge_on");
        off_[i] = LayoutParts::find(nodes[i], "starHuge_off");
        if (!on_[i] || !off_[i]) return false;
        on_[i]->setVisible(false);
    }
    // Set before setStars can run below, since setStar chooses between the instant swap and the
    // animation by it.
    preGame_ = preGame;
    delays_ = engine::Node::create();
    animation_ = WinStarAnimation::create(engine::ui::LayoutReader::getGUIComponent(node3));
    if (!preGame) return true;
    const auto* level = LevelXMLReader::getInstance();
    const int score = managers::DataManager::getInstance()->getMe()->getScore(level->level);
    // Tries the highest goal first, so the first match is the best result. With goals 100, 200 and
    // 300, a score of 250 fails the third, meets the second and gives two stars. A score below the
    // first goal calls nothing, and the "on" widgets stay hidden.
    for (int stars = 3; stars >= 1; --stars) {
        if (score >= level->getStarGoal(stars - 1)) {
            setStars(stars);
            break;
        }
    }
    return true;
}

// Clears all three before lighting any, so a lower count can follow a higher one in pre-game mode.
// A count outside 1 to 3 ends after the clearing.
void PreGameStars::setStars(int n) {
    for (int i = 0; i < 3; ++i)
        setStar(i, false);
    if (n < 1 || n > 3) return;
    for (int i = 0; i < n; ++i)
        setStar(i, true);
}

void PreGameStars::setStar1(bool on) {
    setStar(0, on);
}

void PreGameStars::setStar2(bool on) {
    setStar(1, on);
}

void PreGameStars::setStar3(bool on) {
    setStar(2, on);
}

// Pre-game mode swaps both widgets immediately. Post-game mode leaves the "on" widget to the
// animation: index 0 plays at once, index 1 after 0.25 s and index 2 after 0.5 s.
void PreGameStars::setStar(int index, bool on) {
    off_[index]->setVisible(!on);
    if (preGame_) {
        on_[index]->setVisible(on);
        return;
    }
    if (!on) return;
    engine::Node* off = off_[index];
    engine::Node* shine = on_[index];
    if (index == 0) {
        playAnimation(off, shine);
        return;
    }
    using namespace engine;
    clock_.run(Sequence::create(DelayTime::create(kStarDelay * static_cast<float>(index)),
                                CallFunc::create([this, off, shine] { playAnimation(off, shine); }), nullptr),
               delays_.get());
}

void PreGameStars::update(float dt) {
    clock_.update(dt);
}

// The animation gets the clock's action manager, so it advances with the same update as the delays
// that started it.
void PreGameStars::playAnimation(engine::Node* off, engine::Node* on) {
    off->setVisible(false);
    animation_->play(off, on, clock_.getActionManager());
}
