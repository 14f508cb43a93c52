/*
 * Runs one game inside the benchmark process, with temporary folders for its save data and for
 * generated levels. The two level writers edit the text of a bundled level file and store the
 * result under a new number, which an open call can then load. Each open call replaces the
 * previous LevelRun, and the scene and board are reached through the current run, so pointers to
 * them must not be kept across opens. Touches are sent straight to the view, and frame or settle
 * then advances the game and the optional automatic player.
 */
#include "bench/BenchGame.h"

#include "bench/Counters.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "desktop/GameHost.h"
#include "desktop/LevelRun.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "game/board/AutomaticBoard.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardDefs.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/data/GameManager.h"
#include "game/level/InGameScene.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// mkdtemp replaces the X's inside the string's own buffer, so the pattern must be writable. The
// closing slash lets callers append file names directly.
std::string makeTempFolder(const char* what) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("moxiban-bench-") + what + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern + "/";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string assetsFolder() {
    if (const char* folder = std::getenv("MOXIBAN_ASSETS")) return folder;
    return MOXIBAN_SOURCE_ASSETS;
}

namespace {
// The pointer lives in a function so that it is built on first use; sharedGame can fill it again
// after endSharedGame empties it.
std::unique_ptr<BenchGame>& shared() {
    static std::unique_ptr<BenchGame> game;
    return game;
}
}  // namespace

BenchGame& sharedGame() {
    if (!shared()) shared() = std::make_unique<BenchGame>(1);
    return *shared();
}

void endSharedGame() {
    shared().reset();
}

// Keys run along a row first: "b1" is 1 and "c2" is kColumns + 2. The name is not checked, so it
// must be a lowercase letter followed by a digit from 1.
int cell(const char* name) {
    return (name[1] - '1') * board::kColumns + (name[0] - 'a');
}

BenchGame::BenchGame(long seed) : dataDir_(makeTempFolder("data")), contentDir_(makeTempFolder("content")) {
    moxiban::desktop::HostOptions options;
    options.assetsDir = assetsFolder();
    options.dataDir = dataDir_;
    options.seed = seed;
    host_ = std::make_unique<moxiban::desktop::GameHost>(options);
    fs::create_directories(contentDir_ + "levels");
    engine::FileUtils::getInstance()->addSearchPath(contentDir_, true);
}

// Teardown goes from user to used: the player works on the run's board and the run on the host.
// The folders go last, and the error code overload keeps a failed removal from throwing out of the
// destructor.
BenchGame::~BenchGame() {
    engine::safeRelease(player_);
    run_.reset();
    host_.reset();
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
    fs::remove_all(contentDir_, ignored);
}

void BenchGame::writeFixedLevel(int number, int from, const std::vector<std::pair<std::string, int>>& cells) {
    std::string text = readFile(assetsFolder() + "/levels/level_" + std::to_string(from) + ".xml");
    // The match holds iterators into text, so text must stay unchanged while products is read.
    const std::smatch products = [&] {
        std::smatch match;
        std::regex_search(text, match, std::regex("products=\"([0-9,]+)\""));
        return match;
    }();
    // Foods are counted by their commas: "0,1,2,3" has three, so kinds is 4.
    const int kinds = static_cast<int>(std::count(products[1].first, products[1].second, ',')) + 1;
    // Neighbours (the eight around a cell) never share a food in this pattern: no group but those set.
    const std::regex random("<cell id=\"([0-9])_([0-9])\" ingredient=\"-1\"");
    std::string fixed;
    auto at = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), random), end; it != end; ++it) {
        const int x = std::stoi((*it)[1]);
        const int y = std::stoi((*it)[2]);
        fixed.append(at, (*it)[0].first);
        // Neighbours differ by 1, 2 or 3 in x + 2y, so their remainders differ when there are at
        // least four kinds. With 4 kinds, cell 1_1 gets 3 and its diagonal neighbour 2_2 gets 6 %
        // 4 = 2.
        fixed += "<cell id=\"" + std::to_string(x) + "_" + std::to_string(y) + "\" ingredient=\"" +
                 std::to_string((x + 2 * y) % kinds) + "\"";
        at = (*it)[0].second;
    }
    fixed.append(at, text.cend());
    fixed = std::regex_replace(fixed, std::regex("movesToSpawn=\"[0-9]+\""), "movesToSpawn=\"0\"");
    // These run after the pattern so that they win over it; the expression takes any number
    // because the cell has been dealt by now. For a repeated id the last food stays, and an id the
    // file lacks changes nothing.
    for (const auto& [id, food] : cells) {
        const std::regex one("<cell id=\"" + id + "\" ingredient=\"-?[0-9]+\"");
        fixed = std::regex_replace(fixed, one,
                                   "<cell id=\"" + id + "\" ingredient=\"" + std::to_string(food) + "\"");
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cached entries are dropped.
    std::ofstream(contentDir_ + "levels/level_" + std::to_string(number) + ".xml", std::ios::binary) << fixed;
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

void BenchGame::writeCrowdedLevel(int number, int from, int customers) {
    const std::string text = readFile(assetsFolder() + "/levels/level_" + std::to_string(from) + ".xml");
    std::smatch products;
    std::regex_search(text, products, std::regex("products=\"([0-9,]+)\""));
    std::vector<std::string> foods;
    std::istringstream list(products[1].str());
    for (std::string food; std::getline(list, food, ',');)
        foods.push_back(food);
    std::string crowd = "<customers random=\"0\" mustServe=\"" + std::to_string(customers) + "\">\n";
    // Foods are handed out in turn: with 4 foods, customer 5 orders foods[1]. The source level
    // must list at least one product, as the list's size is the divisor.
    for (int id = 0; id < customers; ++id) {
        crowd += "    <customer id=\"" + std::to_string(id) + "\" movesToSpawn=\"0\" products=\"" +
                 foods[static_cast<size_t>(id) % foods.size()] + "|1\"/>\n";
    }
    crowd += "  </customers>";
    const size_t start = text.find("<customers");
    const size_t end = text.find("</customers>");
    if (start == std::string::npos || end == std::string::npos) std::abort();
    // The whole customers block is swapped, closing tag included, since crowd brings its own.
    const std::string crowded =
        text.substr(0, start) + crowd + text.substr(end + std::string("</customers>").size());
    std::ofstream(contentDir_ + "levels/level_" + std::to_string(number) + ".xml", std::ios::binary)
        << crowded;
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

bool BenchGame::openLevel(int level) {
    // The player is released first because it was built on the old run's board, and the old run
    // ends before the new one is created.
    engine::safeRelease(player_);
    run_.reset();
    run_ = std::make_unique<moxiban::desktop::LevelRun>(*host_, level, nullptr);
    if (!run_->open()) return false;
    return run_->waitForChainInput(60 * 60, kFrame);
}

bool BenchGame::openLevelToFirstFrame(int level) {
    engine::safeRelease(player_);
    run_.reset();
    run_ = std::make_unique<moxiban::desktop::LevelRun>(*host_, level, nullptr);
    if (!run_->open()) return false;
    for (int frames = 0; frames < 60 && !scene(); ++frames)
        run_->step(kFrame);
    return scene() != nullptr;
}

double BenchGame::playWholeLevel(int level) {
    engine::safeRelease(player_);
    run_.reset();
    run_ = std::make_unique<moxiban::desktop::LevelRun>(*host_, level, nullptr);
    if (!run_->open()) return -1.0;
    run_->setAutoplay(true);
    // The clock is read after the level opens, so game time spent in opening is left out.
    const double start = host_->elapsed();
    for (int frames = 0; frames < 60 * 60 * 60 && !run_->isOver(); ++frames) {
        // Overwritten on every step, so the value left at the end belongs to the final frame.
        const std::uint64_t before = syncs();
        run_->step(kFrame);
        syncsInLastFrame_ = syncs() - before;
    }
    return run_->isOver() ? host_->elapsed() - start : -1.0;
}

// Needs an opened level: without a board the former player is still released and no new one
// starts. Unlike playWholeLevel, which has the run play, this player is stepped by frame.
void BenchGame::startAutoplay() {
    engine::safeRelease(player_);
    if (!board()) return;
    player_ = new AutomaticBoard(board());
    player_->start();
}

void BenchGame::frame(float dt) {
    host_->frame(dt);
    // The scene is looked up after the host's frame, which may have changed it, and the player
    // then acts on the board as that frame left it.
    InGameScene* level = scene();
    if (player_ && level && level->getRunState() == InGameScene::RUNNING) player_->update(dt);
}

void BenchGame::frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        frame(dt);
}

InGameScene* BenchGame::scene() const {
    return run_ ? run_->scene() : nullptr;
}

FoodBoard* BenchGame::board() const {
    InGameScene* level = scene();
    return level ? level->getBoard() : nullptr;
}

// A chain can start when the level is running, touch handling is enabled with no selection under
// way, and the current behaviour, if there is one, is not resolving.
bool BenchGame::acceptsChain() const {
    InGameScene* level = scene();
    if (!level || level->getRunState() != InGameScene::RUNNING) return false;
    FoodBoard* food = level->getBoard();
    BehaviourMain* move = food->getCurrentBehaviour();
    return food->getHandling()->isEnabled() && !food->getHandling()->isSelecting() &&
           (!move || !move->isResolving());
}

bool BenchGame::isOver() const {
    return !scene() || managers::GameManager::getInstance()->isGameEnd();
}

bool BenchGame::isWon() const {
    return run_ && run_->outcome() == moxiban::desktop::LevelRun::Outcome::WON;
}

// A frame is stepped before the first check, so the smallest answer is 1. The limit is in game
// time: with dt 0.5 it allows 120 frames.
int BenchGame::settle(float dt) {
    for (int frames = 1; frames * dt <= 60.0f; ++frames) {
        frame(dt);
        if (acceptsChain()) return frames;
    }
    return -1;
}

// Phase 0 begins, 1 moves and 2 ends the touch. The same touch id throughout makes them one
// gesture, and a board must be open to place the cell.
void BenchGame::touch(int phase, int key) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 world = board()->getTilesLayer()->convertToWorldSpace(board::cellCenter(key));
    const engine::Vec2 screen = view->convertToScreen(world);
    if (phase == 0) view->handleTouchBegin(1, screen.x, screen.y);
    if (phase == 1) view->handleTouchMove(1, screen.x, screen.y);
    if (phase == 2) view->handleTouchEnd(1, screen.x, screen.y);
}

void BenchGame::press(int key) {
    lastKey_ = key;
    touch(0, key);
}

void BenchGame::drag(int key) {
    lastKey_ = key;
    touch(1, key);
}

// The touch ends on the cell last pressed or dragged to, so a press must come first.
void BenchGame::release() {
    touch(2, lastKey_);
}

}  // namespace bench
