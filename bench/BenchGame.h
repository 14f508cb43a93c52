#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace moxiban::desktop {
class GameHost;
class LevelRun;
}  // namespace moxiban::desktop
class AutomaticBoard;
class FoodBoard;
class InGameScene;

namespace bench {

// The frame every figure steps: the level's 60 frames a second.
constexpr float kFrame = 1.0f / 60.0f;

// The bundled content folder (MOXIBAN_ASSETS, else the repository's).
std::string assetsFolder();

// The game started on a stand-in device over a fresh data folder, with a folder of bench content
// (fixed boards) searched before the bundled one, and one level at a time played on it.
class BenchGame {
public:
    explicit BenchGame(long seed = 1);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // A level file of the bench content: the bundled level `from` with its board's random cells dealt
    // from a fixed pattern, and `cells` ("x_y" -> food, y 0 the top row) on top of it; every customer
    // comes at the start.
    void writeFixedLevel(int number, int from, const std::vector<std::pair<std::string, int>>& cells);
    // A level file of the bench content: the bundled level `from` with `customers` customers, all due
    // at the start, each ordering one of the level's foods, every one of them to be served.
    void writeCrowdedLevel(int number, int from, int customers);

    // Opens the level in a new level scene and steps until the board takes a chain (the level
    // started, the ready-go caption over); false when it never does.
    bool openLevel(int level);
    // Opens the level and steps only until its scene runs (its first frame).
    bool openLevelToFirstFrame(int level);
    // The level played by the automatic player to its end, as the runner plays it; answers the game
    // seconds it took (-1 when it did not end within an hour of play).
    double playWholeLevel(int level);
    // The syncs of the last frame `playWholeLevel` stepped: the one that showed the end popup.
    std::uint64_t syncsInLastFrame() const { return syncsInLastFrame_; }
    // The automatic player makes the moves from now on (stepped by `frame`).
    void startAutoplay();
    // One game frame (of `dt`): the engine's main loop and the automatic player.
    void frame(float dt = kFrame);
    void frames(int count, float dt = kFrame);
    // Touches through the view at a cell's centre (board key, row 0 at the bottom).
    void press(int key);
    void drag(int key);
    void release();
    // Steps until the board takes a chain again; answers the frames stepped (-1: never within 60 s).
    int settle(float dt = kFrame);
    bool acceptsChain() const;
    bool isOver() const;
    // The level played by `playWholeLevel` ended won.
    bool isWon() const;

    InGameScene* scene() const;
    FoodBoard* board() const;
    moxiban::desktop::GameHost& host() { return *host_; }

private:
    void touch(int phase, int key);

    std::string dataDir_;
    std::string contentDir_;
    std::unique_ptr<moxiban::desktop::GameHost> host_;
    std::unique_ptr<moxiban::desktop::LevelRun> run_;
    AutomaticBoard* player_ = nullptr;
    int lastKey_ = -1;
    std::uint64_t syncsInLastFrame_ = 0;
};

// The game the figures share (started on first use over a fresh data folder, seed 1), and its end
// (the start figures need a process without one).
BenchGame& sharedGame();
void endSharedGame();

// A board key from a column letter and a row number ("a1" is 0).
int cell(const char* name);

}  // namespace bench
