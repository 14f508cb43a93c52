/*
 * Builds on the level setup to have a real bundled level in play, and gives tests one way to wait
 * for and count what the game announces. Custom events recorded by the base and notifications
 * observed here meet in `count`, which `framesUntilHeard` polls after each frame. Scene makers,
 * observers and the game manager's flags are global, so `TearDown` resets them before the base
 * takes the rest down.
 */
#include "LevelPlayFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/IAPManager.h"
#include "game/ui/SceneFactory.h"

namespace moxiban::testing {

void LevelPlayFixture::SetUp() {
    LevelFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const char* file : {"fx/kitchenFever_vfx.xml", "fx/starsWin_db.xml"})
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) << file;

    // The registry starts with the game's properties; a clean registry gets them again.
    AchManager::getInstance()->clear();
    GameAchievements::registerWith(*AchManager::getInstance());

    setLives(5);

    // Both makers capture this fixture, so `TearDown` has to unset them before the object goes
    // away. An empty scene is enough, as only the number of requests is counted.
    SceneFactory::setLevelSceneMaker([this] {
        ++levelScenesMade;
        return engine::Scene::create();
    });
    SceneFactory::setMapSceneMaker([this] {
        ++mapScenesMade;
        return engine::Scene::create();
    });
    useLevel(kLevel);
}

void LevelPlayFixture::TearDown() {
    // The observer node exists only once `observe` was called. Its callbacks write into
    // `notices_`, so they must be gone before the fixture is.
    if (observer_) engine::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
    SceneFactory::setLevelSceneMaker(nullptr);
    SceneFactory::setMapSceneMaker(nullptr);
    auto* game = managers::GameManager::getInstance();
    game->inputEnabled = true;
    game->newLevelUnlocked = false;
    LevelFixture::TearDown();
}

// The reader is loaded first because the moves and the order count come from it: level 1 gives
// `setGameData(15, 3)`. A level that isn't playable ends this method early, before the game
// manager is touched.
void LevelPlayFixture::useLevel(int level) {
    auto* reader = LevelXMLReader::getInstance();
    reader->load(level);
    ASSERT_TRUE(reader->isPlayable()) << "level " << level;
    auto* game = managers::GameManager::getInstance();
    game->resetGame();
    // In game mode 1 the orders are glasses, in the other modes customers.
    const size_t records = reader->gameMode == 1 ? reader->glasses.size() : reader->customers.size();
    game->setGameData(reader->moves, static_cast<int>(records));
    game->inputEnabled = true;
    game->newLevelUnlocked = false;
}

// The user data takes a point in time, not a number: lives are the time since then divided by the
// seconds per life. If a life took 600 s, 3 lives would be stored as now minus 1800.
void LevelPlayFixture::setLives(int lives) {
    auto* data = managers::DataManager::getInstance();
    data->getMe()->setLives(data->getCurrenTimeStamp() -
                            std::int64_t{lives} * data->getMe()->getSecondsPerLife());
}

engine::Node* LevelPlayFixture::loadScene(const std::string& file) {
    engine::Node* node = engine::ui::LayoutReader::createNodeWithSceneFile(file);
    // A fatal assertion can't be used in a function that returns a value, so a missing file marks
    // the test as failed and the caller still gets the null node.
    EXPECT_NE(node, nullptr) << file;
    return node;
}

void LevelPlayFixture::addToScene(engine::Node* node) {
    scene()->addChild(node);
}

void LevelPlayFixture::run(float seconds, const std::function<void(float)>& tick) {
    frames(static_cast<int>(std::ceil(seconds / kDt - 1e-3f)), tick);
}

void LevelPlayFixture::frames(int count, const std::function<void(float)>& tick) {
    for (int i = 0; i < count; ++i) {
        if (tick) tick(kDt);
        step(1, kDt);
    }
}

// Counts are totals, so a name heard before the call gives 1 after the first frame; call
// `forgetRecorded` first to wait for a new custom event.
int LevelPlayFixture::framesUntilHeard(const std::string& name, int limit,
                                       const std::function<void(float)>& tick) {
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1, tick);
        if (count(name) > 0) return frame;
    }
    return -1;
}

// One node, made on first use, is the key for all these observers, so a single call can remove
// them together.
void LevelPlayFixture::observe(const std::string& notification) {
    if (!observer_) observer_ = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(
        observer_.get(), [this, notification](engine::Ref*) { notices_.push_back(notification); },
        notification);
}

int LevelPlayFixture::count(const std::string& name) const {
    return recorded(name) + static_cast<int>(std::count(notices_.begin(), notices_.end(), name));
}

int LevelPlayFixture::played(const std::string& path) const {
    const auto all = sounds();
    return static_cast<int>(std::count(all.begin(), all.end(), path));
}

}  // namespace moxiban::testing
