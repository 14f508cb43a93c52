#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/BlastWatch.h"
#include "desktop/CounterWatch.h"
#include "desktop/Screens.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class AutomaticBoard;
class BehaviourMain;
class InGameScene;

namespace moxiban::desktop {

class GameHost;
class LevelPrinter;

// One level played on the host: it opens the level in a level scene (or follows the one a retry
// started), lets the automatic player or injected touches make the moves, and writes a readable
// transcript in the order things happen: each move's chain, then what it caused (the cells a combo's
// blast cleared and the food it reported, food taken, served and paid, moods, customers lost,
// captions, popups with their buttons), then the board and
// the status once the move is at rest; at the end the result and what was saved.
class LevelRun {
public:
    enum class Outcome { RUNNING, WON, LOST, LEFT };
    enum class Touch { PRESS, DRAG, RELEASE, CANCEL };

    // `transcript` may be null (nothing written).
    LevelRun(GameHost& host, int level, std::ostream* transcript);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Lets the loading scene finish (`GameHost::finishLoading`), loads the level and starts its scene
    // (it enters at the next frame). False, with the reason in `error()`, when the level cannot be
    // played.
    bool open();
    // Follows the level scene that runs now, one the game started itself (a retry, a restart).
    bool follow();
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
    // Why the board takes no chain now; "" when it does.
    std::string whyNoChain() const;
    // A chain as a finger draws it through the view: press, a move to each further cell, release.
    void playChain(const std::vector<int>& keys, float dt = 0.0f);
    // One touch of the finger on a cell's centre, through the view.
    void touchCell(Touch phase, int key);
    // A tap on the widget's centre through the view.
    void tap(engine::Node* widget, float dt = 0.0f);
    // A tutorial step shows and waits for a swipe through the customers (the board is locked meanwhile).
    bool tutorialWaitsForSwipe() const;
    // A tutorial step ended and has not gone yet, or is about to show.
    bool tutorialStepChanging() const;
    // A quick swipe across the customers, as a finger pages them (forward: to the next ones).
    void swipeCustomers(bool forward, float dt = 0.0f);

    Outcome outcome() const { return outcome_; }
    bool isOver() const { return outcome_ != Outcome::RUNNING; }
    // The level scene was replaced by another screen (a retry, the map).
    bool isLeft() const { return left_; }
    // Simulated seconds at the level's last end event ("gameManagerEnd"), or -1.
    double endedAt() const { return endedAt_; }
    // The level scene while it runs, else null.
    InGameScene* scene() const;
    AutomaticBoard* automaticPlayer() const { return player_.get(); }
    int level() const { return level_; }
    int movesMade() const { return movesMade_; }
    // Chains the board dropped ("onMatchWrong").
    int chainsDropped() const { return dropped_; }
    // Stars by the money earned against the level's goals.
    int stars() const;
    // "level N: won, S stars, score X" or "level N: lost, <reason>, score X".
    std::string resultLine() const;
    // The end lines, once: the result, then what the save holds for the level, read back from the
    // file (or, when the progress could not be saved, that it was not and why).
    void writeResult();
    // "saved: level N best score S, K stars, retries R; lives L; ...", as the file holds it now.
    std::string savedLine() const;
    // The board grid and the status, as after a move.
    void writeBoard();
    void writeLegend();
    // Lines written so far.
    int linesWritten() const { return lines_; }
    // The level screen and its popups, as the player sees them.
    Screens& screens() { return screens_; }
    const LevelPrinter& printer() const;

private:
    void start();
    void listen(const std::string& name);
    void observe();
    void watchPopups();
    // Writes a tutorial step when it shows (its texts, the cells it allows, its skip button) and the
    // tutorial's end; the automatic player pages the customers when a step asks for it.
    void watchTutorial();
    // The automatic player's answer to the popup shown (a message read, the out-of-moves offer).
    void autoplayTap();
    // Writes the header of a move the board began since the last look.
    void noteMove();
    // The move's header and the counter's news, before any other line.
    void catchUp();
    void writeFirstBoard();
    // A line, after the header of a move that began.
    void write(const std::string& line);
    void out(const std::string& line);
    // What a printer prints, line by line.
    void outPrinted(const std::function<void(std::ostream&)>& print);
    engine::Vec2 screenPointOfCell(int key) const;
    void touch(Touch phase, const engine::Vec2& screen);

    GameHost& host_;
    int level_;
    std::ostream* transcript_;
    std::string error_;
    // The level's scene and its layer (the director's; null until open).
    engine::Scene* scene_ = nullptr;
    InGameScene* layer_ = nullptr;
    engine::RefPtr<AutomaticBoard> player_;
    bool autoplay_ = false;
    bool endsMatch_ = true;
    bool entered_ = false;
    bool left_ = false;
    Outcome outcome_ = Outcome::RUNNING;
    bool resultWritten_ = false;
    gameUtils::CustomListeners listeners_;
    // The target of the notification observers.
    engine::RefPtr<engine::Node> observer_;
    CounterWatch counter_;
    BlastWatch blasts_;
    Screens screens_;
    bool firstBoardWritten_ = false;
    // The board's last move seen (held, so that a new one never takes its address).
    engine::RefPtr<BehaviourMain> lastMove_;
    // A move was taken whose board is still to be written.
    bool movePending_ = false;
    // The index of the tutorial step last seen (not held: the step must go when its tutorial lets go).
    int tutorialStep_ = 0;
    bool tutorialStepShown_ = false;
    bool tutorialOverWritten_ = false;
    double lastSwipeAt_ = -1.0;
    int movesMade_ = 0;
    int dropped_ = 0;
    int lines_ = 0;
    double endedAt_ = -1.0;
    // When the popup the automatic player last answered came up.
    double tappedAt_ = -1.0;
};

// "not saved: the save file ... cannot be opened ..." when the player's progress could not be saved
// in this process, else "".
std::string notSavedLine();

}  // namespace moxiban::desktop
