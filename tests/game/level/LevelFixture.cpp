#include "LevelFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/SceneFactory.h"
#include "game/services/GCManager.h"
#include "game/services/IAPManager.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace moxiban::testing {

namespace {

// Some time after the clock's start, so that the lives clock has room below it.
constexpr std::int64_t kNow = 1'000'000;

}  // namespace

void LevelFixture::SetUp() {
    EngineFixture::SetUp();
    const char* assets = std::getenv("MOXIBAN_ASSETS");
    ASSERT_NE(assets, nullptr) << "MOXIBAN_ASSETS names the assets folder";
    auto* files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files->getSearchPaths();
    files->setSearchPaths({std::string(assets) + "/"});
    LocalizedString::purge();
    gameUtils::SoundUtils::forgetAll();

    // The game services register the game's properties when first made; a clean registry gets them again.
    auto* services = managers::GCManager::getInstance();
    AchManager::getInstance()->clear();
    services->registerAchievements();

    auto* data = managers::DataManager::getInstance();
    data->setCurrentTimeStamp(kNow, true);
    data->getMe()->clearData();
    setLives(5);
    managers::IAPManager::getInstance()->setAvailable(false);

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

void LevelFixture::TearDown() {
    auto* dispatcher = director()->getEventDispatcher();
    for (auto* listener : listeners_)
        dispatcher->removeEventListener(listener);
    if (observer_) engine::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
    SceneFactory::setLevelSceneMaker(nullptr);
    SceneFactory::setMapSceneMaker(nullptr);
    auto* game = managers::GameManager::getInstance();
    game->resetGame();
    game->inputEnabled = true;
    game->newLevelUnlocked = false;
    engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
    EngineFixture::TearDown();
    gameUtils::SoundUtils::forgetAll();
}

void LevelFixture::useLevel(int level) {
    auto* reader = LevelXMLReader::getInstance();
    reader->load(level);
    ASSERT_TRUE(reader->isPlayable()) << "level " << level;
    auto* game = managers::GameManager::getInstance();
    game->resetGame();
    const size_t records = reader->gameMode == 1 ? reader->glasses.size() : reader->customers.size();
    game->setGameData(reader->moves, static_cast<int>(records));
    game->inputEnabled = true;
    game->newLevelUnlocked = false;
}

void LevelFixture::setLives(int lives) {
    auto* me = managers::DataManager::getInstance()->getMe();
    me->setLives(kNow - std::int64_t{lives} * me->getSecondsPerLife());
}

engine::Node* LevelFixture::loadScene(const std::string& file) {
    engine::Node* node = engine::ui::LayoutReader::createNodeWithSceneFile(file);
    EXPECT_NE(node, nullptr) << file;
    return node;
}

void LevelFixture::advance(float seconds, const std::function<void(float)>& tick) {
    frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)), tick);
}

void LevelFixture::frames(int count, const std::function<void(float)>& tick) {
    for (int i = 0; i < count; ++i) {
        if (tick) tick(kFrame);
        step(1, kFrame);
    }
}

int LevelFixture::framesUntilHeard(const std::string& name, int limit,
                                   const std::function<void(float)>& tick) {
    for (int frame = 1; frame <= limit; ++frame) {
        frames(1, tick);
        if (count(name) > 0) return frame;
    }
    return -1;
}

void LevelFixture::listen(const std::string& customEvent) {
    auto* listener = engine::EventListenerCustom::create(
        customEvent, [this, customEvent](engine::EventCustom*) { heard_.push_back(customEvent); });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 100);
    listeners_.push_back(listener);
}

void LevelFixture::addToScene(engine::Node* node) {
    scene()->addChild(node);
}

void LevelFixture::listenText(const std::string& customEvent) {
    auto* listener = engine::EventListenerCustom::create(customEvent, [this](engine::EventCustom* event) {
        const auto* text = static_cast<const std::string*>(event->getUserData());
        texts_.push_back(text ? *text : "(none)");
    });
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 100);
    listeners_.push_back(listener);
}

void LevelFixture::observe(const std::string& notification) {
    if (!observer_) observer_ = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(
        observer_.get(), [this, notification](engine::Ref*) { heard_.push_back(notification); },
        notification);
}

int LevelFixture::count(const std::string& name) const {
    return static_cast<int>(std::count(heard_.begin(), heard_.end(), name));
}

int LevelFixture::played(const std::string& path) const {
    const auto& log = engine::AudioEngine::getPlayLog();
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&path](const engine::AudioLogEntry& entry) {
            return entry.kind == engine::AudioLogEntry::Kind::PLAY && entry.path == path;
        }));
}

}  // namespace moxiban::testing
