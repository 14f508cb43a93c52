/*
 * Loads the game's content behind a still picture and then opens the main menu. `init` checks the
 * version, queues the content and starts the preloader, then reads the settings, player data and
 * map in the same call. The preloader's callback runs `complete`, which finishes the setup and
 * replaces the scene. The destructor stops the preloader, because that callback points back at
 * this scene.
 */
#include "game/frontend/menu/LoadingScreenScene.h"

#include <string>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/content/GameXMLReader.h"
#include "game/content/MapXMLReader.h"
#include "game/content/ResourcePaths.h"
#include "game/content/ResourcesXMLReader.h"
#include "game/data/DataManager.h"
#include "game/frontend/menu/LoadingBackground.h"
#include "game/frontend/menu/MainGameScene.h"
#include "game/services/DownloadManager.h"
#include "game/services/EventManager.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/ResolutionUtils.h"

namespace {

// The preloaded images, in loading order: the atlases, the default picture, the map textures (the last
// map texture comes with its sheet), the effects and the font pages.
const res::Path kImages[] = {
    res::ATLAS_0,
    res::ATLAS_1,
    res::FX_0,
    res::CUSTOMERS,
    res::FB_DEFAULT,
    static_cast<res::Path>(res::MAP_0),
    static_cast<res::Path>(res::MAP_0 + 1),
    static_cast<res::Path>(res::MAP_0 + 2),
    res::FX_STAR,
    res::FX_STAR_APPEAR,
    res::FX_SMOKE_PARTICLE,
    res::FONT_27,
    res::FONT_30,
    res::FONT_42,
    res::FONT_48,
    res::FONT_58,
    res::FONT_60,
    res::FONT_68,
    res::FONT_69,
    res::FONT_80,
    res::FONT_150,
};

// The sprite sheets (description, texture).
const std::pair<const char*, res::Path> kSheets[] = {
    {"maps/map_0.plist", res::MAP_0},
    {"maps/map_1.plist", static_cast<res::Path>(res::MAP_0 + 1)},
    {"maps/map_2.plist", static_cast<res::Path>(res::MAP_0 + 2)},
    {"maps/map_3.plist", res::MAP_3},
    {"publish/atlas_0.plist", res::ATLAS_0},
    {"publish/atlas_1.plist", res::ATLAS_1},
    {"fx/fx_0.plist", res::FX_0},
    {"publish/customers/customers.plist", res::CUSTOMERS},
};

const char* const kArmatures[] = {
    "fx/orderPanel_vfx.xml",   "fx/foodBoard_vfx.xml", "fx/obstacles_vfx.xml",
    "fx/boosters_vfx.xml",     "fx/starsWin_db.xml",   "fx/worldMap_vfx.xml",
    "fx/kitchenFever_vfx.xml", "fx/blender_vfx.xml",   "fx/rottenFood.xml",
};
// The customer files are numbered from 1 up to this count, without gaps.
constexpr int kCustomerAnimations = 14;

}  // namespace

engine::Scene* LoadingScreenScene::createScene() {
    return engine::Scene::createWithLayer<LoadingScreenScene>();
}

LoadingScreenScene* LoadingScreenScene::create() {
    return engine::createAndInit<LoadingScreenScene>();
}

LoadingScreenScene::~LoadingScreenScene() {
    // A load still under way answers later; it must not complete a scene that is gone.
    if (preloader_) preloader_->stop();
    removeAllChildren();
}

// With A stored and B running, the downloads are removed, B is stored and the answer is true; the
// next start of B finds a match and answers false.
bool LoadingScreenScene::checkVersion() {
    const std::string version = CommonUtils::getBundleVersion();
    auto* settings = engine::UserDefault::getInstance();
    if (settings->getStringForKey(kLastVersionKey) == version) return false;
    // Content downloaded for another version may not fit this one.
    CommonUtils::removeFinalDir();
    // Stored only after the removal, so a start cut short between the two steps does the removal
    // again next time.
    settings->setStringForKey(kLastVersionKey, version);
    return true;
}

void LoadingScreenScene::queueContent(managers::PreloaderManager& preloader) {
    for (res::Path image : kImages)
        preloader.addImage(ResourcePaths[image]);
    // All the sheets but the one for `MAP_3` use a texture already queued by the loop above.
    for (const auto& [sheet, texture] : kSheets)
        preloader.addSpriteFrames(sheet, ResourcePaths[texture]);
    for (const char* armature : kArmatures)
        preloader.addArmature(armature);
    // Queues `cust1_animations.xml` up to `cust14_animations.xml`; a new customer file needs the
    // count raised.
    for (int n = 1; n <= kCustomerAnimations; ++n)
        preloader.addArmature("publish/customers/cust" + std::to_string(n) + "_animations.xml");
}

bool LoadingScreenScene::init() {
    if (!Layer::init()) return false;
    gameUtils::ResolutionUtils::getInstance()->fixPosition(this);
    // Comes before any content is queued or read, so downloads kept from another version are
    // already gone by then.
    checkVersion();
    LoadingBackground::addTo(this);

    preloader_ = managers::PreloaderManager::create();
    queueContent(*preloader_);
    // The callback holds a bare `this`, which is valid because the destructor stops the preloader.
    preloader_->start([this] { complete(); });

    // Ready before the first preloader step.
    GameXMLReader::getInstance()->load("game.xml");
    managers::DataManager::getInstance()->initDataManager();
    MapXMLReader::getInstance()->load(MapXMLReader::kFileName);
    managers::EventManager::getInstance()->loadCB();
    managers::EventManager::getInstance()->loadMail();
    playeriosession::SessionPlayerIO::getInstance()->setConnection();
    return true;
}

void LoadingScreenScene::complete() {
    // A second call would otherwise set up the listeners again and replace the scene twice.
    if (completed_) return;
    completed_ = true;
    managers::DownloadManager::getInstance()->initListeners();
    ResourcesXMLReader::getInstance()->loadXML(ResourcesXMLReader::kFileName, true);
    // Comes last, so the download listeners and the content descriptor are in place before the
    // main menu is built.
    engine::Director::getInstance()->replaceScene(MainGameScene::createScene());
}
