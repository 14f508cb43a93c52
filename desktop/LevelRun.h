#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class AutomaticBoard;
class InGameScene;

namespace moxiban::desktop {

class GameHost;

// One level played on the host: it opens the level in a level scene, lets the automatic player or
// injected touches make the moves, and writes a readable transcript of what happens (the board after
// each move, the counters, captions and popups, the result and what was saved).
class LevelRun {
public:
    enum class Outcome { RUNNING, WON, LOST, LEFT };

    // `transcript` may be null (nothing written).
    LevelRun(GameHost& host, int level, std::ostream* transcript);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Loads the level and starts its scene (it enters at the next frame). False, with the reason in
    // `error()`, when the level cannot be played.
    bool open();
    const std::string& error() const { return error_; }
    // The automatic player makes the moves from now on; with `endsMatch` it also ends the match when
    // the out-of-moves offer comes.
    void setAutoplay(bool autoplay, bool endsMatch = true);

    // One frame (of the director's interval, or `dt`), then what changed is written.
    void step();
    void step(float dt);
    // Steps until the level is over or `maxFrames` have passed (0: no limit); answers the outcome.
    Outcome runToEnd(int maxFrames, float dt = 0.0f);
    // Steps until the board takes a chain from a finger, or the level is over.
    bool waitForChainInput(int maxFrames, float dt = 0.0f);
    bool acceptsChain() const;
    // A chain as a finger draws it through the view: press, a move to each further cell, release.
    void playChain(const std::vector<int>& keys, float dt = 0.0f);
    // A tap on the widget's centre through the view.
    void tap(engine::Node* widget, float dt = 0.0f);

    Outcome outcome() const { return outcome_; }
    // Simulated seconds at the level's last end event ("gameManagerEnd"), or -1.
    double endedAt() const { return endedAt_; }
    bool isOver() const { return outcome_ != Outcome::RUNNING; }
    // The level scene while it runs, else null.
    InGameScene* scene() const;
    AutomaticBoard* automaticPlayer() const { return player_; }
    int level() const { return level_; }
    int movesMade() const { return movesMade_; }
    // Stars by the money earned against the level's goals.
    int stars() const;
    // "level N: won, S stars, score X" or "level N: lost, <reason>, score X".
    std::string resultLine() const;
    // The end lines: the result and what the player's record holds for the level.
    void writeResult();
    // The board grid and the counters, as after a move.
    void writeBoard();

    // "a1" is the bottom-left cell (column a, row 1); -1 for anything else.
    static int parseCell(const std::string& name);
    static std::string cellName(int key);
    // Cells separated by spaces; false (with the bad name in `bad`) when one is not a cell.
    static bool parseChain(const std::string& line, std::vector<int>& keys, std::string& bad);
    // The board grid with row numbers and column letters.
    static std::string boardGrid(const std::string& boardText);

private:
    void listen(const std::string& name);
    void observe();
    void watchPopups();
    void writeMove();
    void writeStatus();
    void write(const std::string& line);
    engine::Vec2 screenPointOfCell(int key) const;
    void touch(int phase, const engine::Vec2& screen);

    GameHost& host_;
    int level_;
    std::ostream* transcript_;
    std::string error_;
    engine::Scene* scene_ = nullptr;
    InGameScene* layer_ = nullptr;
    AutomaticBoard* player_ = nullptr;
    bool autoplay_ = false;
    bool endsMatch_ = true;
    bool entered_ = false;
    Outcome outcome_ = Outcome::RUNNING;
    gameUtils::CustomListeners listeners_;
    // The target of the notification observers.
    engine::Node* observer_ = nullptr;
    // The chain of the move whose board is still to be written.
    std::vector<int> pendingChain_;
    bool movePending_ = false;
    int movesMade_ = 0;
    // Popups seen shown at the last frame, by name.
    std::vector<std::string> shownPopups_;
    double outOfMovesSince_ = -1.0;
    double endedAt_ = -1.0;
};

}  // namespace moxiban::desktop
