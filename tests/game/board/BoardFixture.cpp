/*
 * Writes small level files, builds a live board from them and plays it by simulated touches and
 * fixed time steps. Cell codes pass through parseCellCode into levelXml, loadLevel saves and loads
 * the result, and buildBoard creates the board that the callback scheduled in SetUp updates. A
 * test loads a level, builds the board and calls startPlay before it touches tiles. The Recorder
 * made in SetUp spans all boards of a test, so its counts add up over rebuilds. Key 0 is the
 * bottom left cell, while level rows are listed from the top.
 */
#include "BoardFixture.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardRandom.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "support/BundledAssets.h"

namespace boardtest {

namespace {

constexpr std::int64_t kNow = 2'000'000;

// These names go through NotificationCenter and those below through the event dispatcher. Recorder
// hears just the two lists, so count() gives 0 for another name however often it is sent.
const char* const kNotifications[] = {"activateBoard",
                                      "disableBoard",
                                      "onMatchTiles",
                                      "onMatchWrong",
                                      "onTouchTile",
                                      "onEndAnimationRemove",
                                      "onEndAllAnimationRemove",
                                      "onEndAllAnimationFinish"};
const char* const kCustomEvents[] = {
    "levelReadyGo",  "gameManagerSetMoves", "moveComboFunction",     "consumeIngredient",
    "activeBlender", "endActivePowerUp",    "onEndAllAnimationFall", "onEndAnimationCreateTiles",
    "noMoreMoves"};

std::string cell(int x, int y, int ingredient, int obstacle) {
    return "<cell id=\"" + std::to_string(x) + "_" + std::to_string(y) + "\" ingredient=\"" +
           std::to_string(ingredient) + "\" obstacle=\"" + std::to_string(obstacle) + "\"/>";
}

}  // namespace

// A leading kind letter is split off and the rest read as the food: "b2" gives obstacle 1 and
// ingredient 2, "e" gives 5 and -1, "x" gives 0 and -100. atoi turns other text into 0, so a
// mistyped code becomes food 0.
void parseCellCode(const std::string& code, int& ingredient, int& obstacle) {
    static const std::map<char, int> kinds = {{'b', 1}, {'p', 2}, {'t', 3}, {'d', 4}, {'e', 5},
                                              {'h', 6}, {'v', 7}, {'s', 8}, {'o', 9}};
    std::string rest = code;
    obstacle = 0;
    if (!rest.empty() && kinds.count(rest[0])) {
        obstacle = kinds.at(rest[0]);
        rest = rest.substr(1);
    }
    if (rest.empty() || rest == "-") {
        ingredient = -1;
    } else if (rest == "x") {
        ingredient = -100;
    } else {
        ingredient = std::atoi(rest.c_str());
    }
}

// The parity of the row picks the pair and that of the column the food in it: key 35 (row 4,
// column 3) gives 0 * 2 + 1 = 1. Diagonal neighbours differ too, since both parities change.
std::string apartCode(int key) {
    return std::to_string((board::rowOf(key) % 2) * 2 + board::columnOf(key) % 2);
}

std::vector<std::string> apartRows(const std::map<int, std::string>& cells) {
    std::vector<std::string> rows;
    // Rows run from the top down because levelXml takes its first string as y 0, the top row.
    for (int row = board::kRows - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < board::kColumns; ++column) {
            const int key = board::keyOf(row, column);
            line += (cells.count(key) ? cells.at(key) : apartCode(key)) + " ";
        }
        rows.push_back(line);
    }
    return rows;
}

// The file gets an entry for all 64 cells: rows or codes that are left out become random food
// without an obstacle, and codes beyond the eighth are ignored. Options go into the XML unescaped,
// so they must not hold quotes or markup.
std::string levelXml(const std::vector<std::string>& rows, const LevelOptions& options) {
    std::string cells;
    for (int y = 0; y < board::kRows; ++y) {
        std::vector<std::string> codes;
        if (y < static_cast<int>(rows.size())) {
            std::istringstream line(rows[static_cast<size_t>(y)]);
            for (std::string code; line >> code;)
                codes.push_back(code);
        }
        for (int x = 0; x < board::kColumns; ++x) {
            int ingredient = -1;
            int obstacle = 0;
            if (x < static_cast<int>(codes.size()))
                parseCellCode(codes[static_cast<size_t>(x)], ingredient, obstacle);
            cells += cell(x, y, ingredient, obstacle);
        }
    }
    std::string percents;
    std::istringstream pairs(options.obstacles);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const auto colon = pair.find(':');
        if (colon == std::string::npos) continue;
        percents += "<o id=\"" + pair.substr(0, colon) + "\" value=\"" + pair.substr(colon + 1) + "\"/>";
    }
    std::string orders;
    for (int i = 0; i < options.customers; ++i) {
        // Mode 1 writes glasses and other modes customers; loadBundledLevel picks the list to
        // count by the same mode.
        orders += options.gameMode == 1
                      ? "<glass id=\"" + std::to_string(i) + "\" movesToSpawn=\"0\" products=\"18|3\"/>"
                      : "<c id=\"" + std::to_string(i) + "\" movesToSpawn=\"0\" products=\"0|30\"/>";
    }
    return "<level moves=\"" + std::to_string(options.moves) +
           "\" movesToChange=\"5\" tilePayment=\"1\" orderPayment=\"10\" bkgrd=\"0\" stars=\"100,200,300\" "
           "products=\"" +
           options.products + "\" boosters=\"\" gameMode=\"" + std::to_string(options.gameMode) +
           "\" chocolatePercent=\"" + std::to_string(options.chocolatePercent) + "\" chocolateLimit=\"" +
           std::to_string(options.chocolateLimit) + "\" rottenApply=\"" + (options.rottenApply ? "1" : "0") +
           "\" rottenTimeExpantion=\"" + std::to_string(options.rottenTime) + "\"><obstaclePercents>" +
           percents + "</obstaclePercents><customers random=\"0\" mustServe=\"" +
           std::to_string(options.mustServe < 0 ? options.customers : options.mustServe) + "\">" + orders +
           "</customers><board>" + cells + "</board></level>";
}

// First lists the holes that nothing can drop into, those below a tile that cannot fall, down to
// the next tile. With such a tile at key 35, holes at 27 and 19 are listed, and a falling tile at
// 34 or 36 could still slip sideways into 27. Void cells do not block in this sense. The rest
// reports the first movement found.
std::string stillMoving(const BoardMap& map) {
    auto tileAt = [&map](int key) -> FoodTile* {
        auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    };
    std::set<int> listed;
    for (int column = 0; column < board::kColumns; ++column) {
        for (int row = board::kRows - 1; row >= 0; --row) {
            FoodTile* tile = tileAt(board::keyOf(row, column));
            if (!tile || tile->canFall() || tile->getObstacle() == board::kVoidCell) continue;
            for (int below = row - 1; below >= 0 && !tileAt(board::keyOf(below, column)); --below) {
                listed.insert(board::keyOf(below, column));
            }
        }
    }
    for (int column = 0; column < board::kColumns; ++column) {
        if (!tileAt(board::keyOf(board::kRows - 1, column))) return "a hole in the top row";
    }
    for (const auto& [key, tile] : map) {
        if (!tile->canFall() || board::rowOf(key) == 0) continue;
        const int column = board::columnOf(key);
        if (!tileAt(key - 8)) return "a tile over a hole at " + std::to_string(key);
        // The column tests stop a diagonal step from wrapping round the edge: key 15 (row 1,
        // column 7) minus 7 is key 8, in the same row at the other side.
        if (column < 7 && !tileAt(key - 7) && listed.count(key - 7))
            return "a side fall from " + std::to_string(key);
        if (column > 0 && !tileAt(key - 9) && listed.count(key - 9))
            return "a side fall from " + std::to_string(key);
    }
    return "";
}

Recorder::Recorder() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const char* name : kNotifications) {
        const std::string text = name;
        centre->addObserver(
            this, [this, text](engine::Ref*) { names.push_back(text); }, text);
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const char* name : kCustomEvents) {
        const std::string text = name;
        listeners_.push_back(
            dispatcher->addCustomEventListener(text, [this, text](engine::EventCustom* event) {
                names.push_back(text);
                // The cast is made for every event, but the pointer is read just for the two names
                // known to carry a count map. The map is copied, so the record does not depend on
                // how long the sender keeps it.
                auto* counts = static_cast<std::map<int, int>*>(event->getUserData());
                if (text == "gameManagerSetMoves" && counts) moves.push_back(*counts);
                if (text == "moveComboFunction" && counts) comboMoves.push_back(*counts);
            }));
    }
}

// The callbacks hold this, so both kinds must be removed before the object goes.
Recorder::~Recorder() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (auto* listener : listeners_)
        dispatcher->removeEventListener(listener);
}

size_t Recorder::count(const std::string& name) const {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

void BoardFixture::SetUp() {
    PlayerDataFixture::SetUp();
    auto* files = engine::FileUtils::getInstance();
    files->addSearchPath(moxiban::testing::BundledAssets::folder());
    GameXMLReader::getInstance()->load("game.xml");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("publish/atlas_1.plist");
    for (const char* file :
         {"fx/foodBoard_vfx.xml", "fx/obstacles_vfx.xml", "fx/rottenFood.xml", "fx/blender_vfx.xml"}) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }
    // A constant seed makes the same level deal the same board on every run.
    BoardRandom::setTimeSource([] { return kSeed; });
    auto* data = managers::DataManager::getInstance();
    data->setCurrentTimeStamp(kNow, true);
    data->getMe()->setLives(kNow - 6000);
    managers::GameManager::getInstance()->resetGame();
    recorder = new Recorder();
    director()->getScheduler()->scheduleUpdateCallback(
        [this](float dt) {
            if (board) board->update(dt);
        },
        this, 0, false);
}

// The board goes first, while the recorder it reports to still exists. The shared managers, the
// level number and the time source are then reset, because they outlive this fixture.
void BoardFixture::TearDown() {
    destroyBoard();
    director()->getScheduler()->unscheduleUpdate(this);
    engine::safeRelease(recorder);
    engine::AutoreleasePool::getInstance().clear();
    auto* manager = managers::GameManager::getInstance();
    manager->resetGame();
    manager->setGameData(0, 0);
    LevelXMLReader::getInstance()->level = -1;
    BoardRandom::setTimeSource(nullptr);
    PlayerDataFixture::TearDown();
}

void BoardFixture::loadLevel(int number, const std::vector<std::string>& rows, const LevelOptions& options) {
    paths.write("levels/level_" + std::to_string(number) + ".xml", levelXml(rows, options));
    loadBundledLevel(number);
}

void BoardFixture::loadBundledLevel(int number) {
    auto* level = LevelXMLReader::getInstance();
    // Tests reuse level numbers for different files, so the remembered number is cleared before
    // loading.
    level->level = -1;
    level->load(number);
    ASSERT_TRUE(level->isPlayable()) << "level " << number;
    managers::GameManager::getInstance()->setGameData(
        level->moves,
        static_cast<int>(level->gameMode == 0 ? level->customers.size() : level->glasses.size()));
}

// Drops the previous board first, so a test may call it repeatedly. The board and both nodes are
// retained here, and destroyBoard gives those references back.
FoodBoard* BoardFixture::buildBoard() {
    destroyBoard();
    boardNode = engine::Node::create();
    boardNode->retain();
    boardNode->setPosition(0.0f, 100.0f);
    clips = engine::Node::create();
    clips->retain();
    scene()->addChild(boardNode);
    scene()->addChild(clips);
    board = FoodBoard::createWithUI(boardNode, scene(), clips);
    board->retain();
    return board;
}

void BoardFixture::destroyBoard() {
    engine::safeRelease(board);
    // The loop takes the addresses of the members, so that safeRelease works on the fields
    // themselves and not on copies. A node that was not built is skipped.
    for (engine::Node** node : {&boardNode, &clips}) {
        if (!*node) continue;
        (*node)->removeFromParent();
        engine::safeRelease(*node);
    }
    // The board goes now, with its observers, not at the end of the frame.
    engine::AutoreleasePool::getInstance().clear();
}

void BoardFixture::startPlay() {
    // Compared with a count taken before, since an earlier board in the same test may have sent
    // its own "levelReadyGo". The activation that ends the sweep does not unlock the board, so a
    // second one is posted below.
    const size_t ready = recorder->count("levelReadyGo");
    run(2.5f);
    ASSERT_EQ(recorder->count("levelReadyGo"), ready + 1);
    engine::NotificationCenter::getInstance()->postNotification("activateBoard");
    ASSERT_TRUE(handling()->isEnabled());
}

void BoardFixture::run(float seconds) {
    const float dt = 1.0f / 60.0f;
    // Rounds to the nearest whole frame: 0.45 s gives 27 frames. Less than half a frame steps
    // nothing.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    step(frames, dt);
}

bool BoardFixture::settle(float limit) {
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < static_cast<int>(limit * 60.0f); ++frame) {
        BehaviourMain* move = board->getCurrentBehaviour();
        // Tested before stepping, so a board at rest returns true without any time passing.
        if (!move || !move->isResolving()) return true;
        step(1, dt);
    }
    return false;
}

void BoardFixture::press(int key) {
    handling()->onBeganSelecting(board::columnOf(key) * board::kCellWidth + board::kHalfCellWidth,
                                 board::rowOf(key) * board::kCellHeight + board::kHalfCellHeight);
}

void BoardFixture::drag(int key) {
    handling()->onMoveSelecting(board::columnOf(key) * board::kCellWidth + board::kHalfCellWidth,
                                board::rowOf(key) * board::kCellHeight + board::kHalfCellHeight);
}

void BoardFixture::release() {
    // A press that selected nothing leaves no chain to end.
    if (handling()->isSelecting()) handling()->onEndSelecting();
}

void BoardFixture::chain(const std::vector<int>& keys) {
    if (keys.empty()) return;
    press(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        drag(keys[i]);
    release();
}

// Also works on a hole, where there is no old tile to return. Returning one posts
// "onEndAnimationRemove", which the recorder counts as well. The mask is set by hand to match the
// id, and the sprite is placed at the cell's centre since no fall brings it there.
ComboTile* BoardFixture::placeCombo(int key, int id) {
    if (FoodTile* old = tileAt(key)) {
        map()->erase(key);
        engine::NotificationCenter::getInstance()->postNotification("onEndAnimationRemove", old);
    }
    ComboTile* combo = ComboTile::createWithID(id);
    combo->retain();
    board->getTileRegistry()->own(combo);
    combo->setComboMask(board::comboMaskOf(id));
    combo->getSprite()->setPosition(board::cellCenter(key));
    board->getTilesLayer()->addChild(combo->getSprite(), 200);
    (*map())[key] = combo;
    return combo;
}

FoodTile* BoardFixture::tileAt(int key) const {
    auto it = board->getMap()->find(key);
    return it == board->getMap()->end() ? nullptr : it->second;
}

HandlingChain* BoardFixture::handling() const {
    return board->getHandling();
}

BoardMap* BoardFixture::map() const {
    return board->getMap();
}

std::map<int, int> BoardFixture::snapshot() const {
    std::map<int, int> out;
    // Obstacle 1 with food 2 becomes 1002 and plain food 2 stays 2, so one number tells both apart
    // as long as ids stay below 1000.
    for (const auto& [key, tile] : *board->getMap())
        out[key] = tile->getObstacle() * 1000 + tile->getID();
    return out;
}

}  // namespace boardtest
