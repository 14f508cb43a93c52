#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"
#include "support/PlayerDataFixture.h"
#include "support/TempSearchPath.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Node;
}  // namespace engine
class ComboTile;
class FoodBoard;
class FoodTile;
class HandlingChain;

namespace boardtest {

// What a fixture level holds besides its board.
struct LevelOptions {
    int moves = 20;
    std::string products = "0,1,2,3";
    // Obstacle percents, "kind:percent" pairs separated by commas, in file order.
    std::string obstacles;
    int chocolatePercent = 0;
    int chocolateLimit = 0;
    int gameMode = 0;
    int customers = 3;
    // Rotten food spreading, every `rottenTime` seconds.
    bool rottenApply = false;
    float rottenTime = 0.0f;
    // How many must be served; below 0, all of them.
    int mustServe = -1;
};

// A level file. `rows` are the board's rows as the file lists them (y 0, the top row, first), eight
// cells each separated by spaces:
//   "3" food 3, "-" random food, "x" a hole (ingredient -100),
//   "b3" food box (b- random), "p3" packed food, "t3" enigma tray, "d3" dice,
//   "e" empty cell, "o" void cell, "h3" "v3" "s3" basket anchors (horizontal, vertical, 2 x 2).
// Fewer than eight rows: the rest is random food.
std::string levelXml(const std::vector<std::string>& rows, const LevelOptions& options = {});
// A board where no two equal foods touch: rows alternate "0 1 0 1 ..." and "2 3 2 3 ...", row 0 (at
// the bottom) starting with 0. `apartCode` is a key's food; `apartRows` the level rows, with
// `cells` put in by key.
std::string apartCode(int key);
std::vector<std::string> apartRows(const std::map<int, std::string>& cells = {});
// One cell code of `levelXml`: the level file's ingredient (-1 random, -100 a hole) and obstacle kind.
void parseCellCode(const std::string& code, int& ingredient, int& obstacle);

// What one more fall-and-refill cycle would still move on a board at rest ("" for nothing): a hole
// in the top row, a tile over a hole, or a tile beside a hole that only a side fall reaches.
std::string stillMoving(const BoardMap& map);

// Listens to the board's notifications and the shared custom events, in arrival order.
class Recorder : public engine::Ref {
public:
    Recorder();
    ~Recorder() override;
    size_t count(const std::string& name) const;
    std::vector<std::string> names;
    // Copies of the food-count maps that arrived with "gameManagerSetMoves" and "moveComboFunction".
    std::vector<std::map<int, int>> moves;
    std::vector<std::map<int, int>> comboMoves;

private:
    std::vector<engine::EventListenerCustom*> listeners_;
};

// A running engine with the bundled content on the search paths (fixture files first), the level
// state reset, the board's clock fixed, and helpers to build and play a board.
class BoardFixture : public moxiban::testing::PlayerDataFixture {
protected:
    static constexpr long kSeed = 1'234'567;

    void SetUp() override;
    void TearDown() override;

    // Writes the level file and loads it (level numbers from 3 deal combos).
    void loadLevel(int number, const std::vector<std::string>& rows, const LevelOptions& options = {});
    void loadBundledLevel(int number);
    // A board on a node of the running scene, updated every frame.
    FoodBoard* buildBoard();
    void destroyBoard();
    // The start sweep, "levelReadyGo", and the caption's "activateBoard".
    void startPlay();
    void run(float seconds);
    // Steps until the current move has resolved; false when it did not within `limit` seconds.
    bool settle(float limit = 30.0f);

    // Touches through the chain handler, at a cell's centre.
    void press(int key);
    void drag(int key);
    void release();
    void chain(const std::vector<int>& keys);

    // A combo of `id` in place of the tile at `key` (that one goes back to its pool).
    ComboTile* placeCombo(int key, int id);
    FoodTile* tileAt(int key) const;
    HandlingChain* handling() const;
    BoardMap* map() const;
    // The map as "id" per key, obstacles as kind * 1000 + id, holes absent.
    std::map<int, int> snapshot() const;

    moxiban::testing::TempSearchPath paths;
    FoodBoard* board = nullptr;
    engine::Node* boardNode = nullptr;
    engine::Node* clips = nullptr;
    Recorder* recorder = nullptr;
};

}  // namespace boardtest
