// The settings store read back into the game's records: each input is the store's file as a killed,
// damaged or tampered device may leave it ("UserDefault.xml" in the writable folder). A new process
// starts over it: the data manager takes its clock, volumes and backend counter from it, the
// achievements the steps they reported, the strings their language. Whatever the file holds, the volumes
// stay within 0..1, the steps within 0..100, and the language is one the game has.

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/content/GameXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/services/GCManager.h"
#include "game/utils/LocalizedString.h"

using moxiban::fuzz::check;

namespace {

constexpr size_t kMaxInput = 16 * 1024;

bool isVolume(float volume) {
    return !std::isnan(volume) && volume >= 0.0f && volume <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    static const bool ready = [] {
        moxiban::fuzz::setUpEngine();
        engine::FileUtils::getInstance()->addSearchPath(MOXIBAN_SOURCE_ASSETS);
        GameXMLReader::getInstance()->load("game.xml");
        return true;
    }();
    (void)ready;
    // A new process over the file: no Java world here, so the database does not open, which the data
    // manager survives (it says so and plays from memory).
    managers::DataManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    moxiban::fuzz::writeFile("UserDefault.xml", data, size);
    managers::DataManager* manager = managers::DataManager::getInstance();
    manager->initDataManager();
    check(isVolume(manager->getEffectsVolume()) && isVolume(manager->getMusicVolume()));
    (void)manager->getCurrenTimeStamp();
    (void)manager->getAskToPio();

    AchManager* achievements = AchManager::getInstance();
    achievements->clear();
    GameAchievements::registerWith(*achievements);
    achievements->checkAchievements();
    for (const std::string& id : managers::GCManager::getInstance()->getAchievementIds()) {
        const Achievement* achievement = achievements->getAchievement(id);
        check(achievement && achievement->getSubmittedSteps() >= 0 &&
              achievement->getSubmittedSteps() <= 100);
    }

    const std::string lang = LocalizedString::getSystemLang();
    check(lang.size() == 2);
    managers::DataManager::destroyInstance();
    moxiban::fuzz::endFrame();
    return 0;
}
