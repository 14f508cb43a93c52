/*
 * Puts the engine's and the game's shared singletons into a known state before each test and
 * undoes, after it, the changes that would leak into the next one. In between, a test steps frames
 * with `run`, reads started sounds out of the audio log, and has custom events counted by
 * listeners that write into `counts_` and `texts_`. An event is seen only if `record` was called
 * for its name before it was dispatched.
 */
#include "LevelFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/board/BoardRandom.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/utils/SoundUtils.h"
#include "support/BundledAssets.h"

namespace moxiban::testing {

namespace {

constexpr long kFrozenSeconds = 1'700'000'000;

}  // namespace

void LevelFixture::SetUp() {
    PlayerDataFixture::SetUp();
    // A fatal failure in the base only returns from the base's `SetUp`, so without this check the
    // setup would go on over a half-started engine.
    if (HasFatalFailure()) return;
    auto* files = engine::FileUtils::getInstance();
    searchPaths_ = files->getSearchPaths();
    files->setSearchPaths({moxiban::testing::BundledAssets::folder()});
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : {"fx/orderPanel_vfx.xml", "fx/boosters_vfx.xml", "fx/blender_vfx.xml"})
        ASSERT_TRUE(armatures->addArmatureFileInfo(file)) << file;
    for (int n = 1; n <= 14; ++n) {
        const std::string file = "publish/customers/cust" + std::to_string(n) + "_animations.xml";
        ASSERT_TRUE(armatures->addArmatureFileInfo(file)) << file;
    }
    GameXMLReader::getInstance()->load("game.xml");
    auto* level = LevelXMLReader::getInstance();
    level->reset();
    level->products = {"1", "2", "3", "4", "5"};
    level->stars = {"10", "20", "30"};
    BoardRandom::setTimeSource([] { return kFrozenSeconds; });
    gameUtils::SoundUtils::forgetAll();
    auto* game = managers::GameManager::getInstance();
    game->resetGame();
    // The arguments are the moves and the number of orders, in the order `useLevel` passes them:
    // 50 moves and 100 orders leave a test with a few customers far from the end of the level.
    game->setGameData(50, 100);
}

void LevelFixture::TearDown() {
    for (engine::Node* node : owned_) {
        // Detaching comes first, while the test's own reference still keeps the node alive;
        // released first, the node could be gone before it left its parent.
        node->removeFromParent();
        node->release();
    }
    owned_.clear();
    BoardRandom::setTimeSource({});
    auto* level = LevelXMLReader::getInstance();
    level->reset();
    level->level = -1;
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
    PlayerDataFixture::TearDown();
    gameUtils::SoundUtils::forgetAll();
}

CustomerData LevelFixture::customer(std::vector<std::string> products, std::vector<int> quantities,
                                    int movesToSpawn, int movesToChange, int type, int payment) {
    CustomerData record;
    record.id = type;
    record.products = std::move(products);
    record.quantities = std::move(quantities);
    // Sized from the record, because the parameter has been moved from by now. Each product thus
    // has a delivered count of 0.
    record.delivered.assign(record.quantities.size(), 0);
    record.movesToChange = movesToChange;
    record.orderPayment = payment;
    record.movesToSpawn = movesToSpawn;
    return record;
}

// The small allowance keeps float error from adding a frame: 0.35 s is 21 frames even if the
// division gives slightly more than 21, while 0.01 s still rounds up to one.
void LevelFixture::run(float seconds) {
    step(static_cast<int>(std::ceil(seconds / kDt - 1e-3f)), kDt);
}

std::vector<std::string> LevelFixture::sounds() const {
    std::vector<std::string> played;
    for (const auto& entry : engine::AudioEngine::getPlayLog()) {
        if (entry.kind == engine::AudioLogEntry::Kind::PLAY) played.emplace_back(entry.path);
    }
    return played;
}

void LevelFixture::clearSounds() {
    engine::AudioEngine::clearLog();
}

// The names stay as keys with a count of 0; only the kept texts are dropped.
void LevelFixture::forgetRecorded() {
    for (auto& [name, count] : counts_)
        count = 0;
    texts_.clear();
}

// Call it once per name: a second call adds a second listener, and each dispatch then counts
// twice.
void LevelFixture::record(const std::string& eventName, bool keepTexts) {
    counts_[eventName] = 0;
    director()->getEventDispatcher()->addCustomEventListener(
        eventName, [this, eventName, keepTexts](engine::EventCustom* e) {
            ++counts_[eventName];
            // The cast is unchecked, so `keepTexts` fits only events whose payload is a
            // `std::string`. The text is copied, as the pointer need not outlive the dispatch.
            if (keepTexts && e->getUserData())
                texts_[eventName].push_back(*static_cast<const std::string*>(e->getUserData()));
        });
}

int LevelFixture::recorded(const std::string& eventName) const {
    auto found = counts_.find(eventName);
    return found == counts_.end() ? 0 : found->second;
}

const std::vector<std::string>& LevelFixture::recordedTexts(const std::string& eventName) const {
    // Gives names without texts something lasting to refer to, since a const method can't insert
    // an empty entry.
    static const std::vector<std::string> none;
    auto found = texts_.find(eventName);
    return found == texts_.end() ? none : found->second;
}

}  // namespace moxiban::testing
