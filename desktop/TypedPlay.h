#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "desktop/CommandReader.h"

namespace moxiban::desktop {

class GameHost;
class LevelRun;

// A level played from commands typed at the prompt (chains of cells, hint, wait, tap, pause and
// the rest of the table in the source, which `help` lists). After each command the game runs until
// it waits for the player again (the board takes a chain, or a popup has come to rest), so every
// line of the transcript comes after the command that caused it. A retry or restart is followed
// into the new level scene; the map ends the session, as the runner does not show it yet.
class TypedPlay {
public:
    // `echo` repeats each line read after the prompt, for input that is not a terminal.
    TypedPlay(GameHost& host, int level, std::istream& in, std::ostream& out, bool echo);
    ~TypedPlay();
    TypedPlay(const TypedPlay&) = delete;
    TypedPlay& operator=(const TypedPlay&) = delete;

    // Opens the level; false, with the reason in `run().error()`, when it cannot be played.
    bool open();
    // Reads and runs commands until the input ends, `quit`, or the game leaves for a screen the
    // runner does not show. Answers the exit status: 1 when input that is not a terminal ended while
    // the level still ran, else 0.
    int play();

    LevelRun& run() { return *run_; }
    std::string help() const;

private:
    std::vector<Command> commands();
    // Runs the game until it waits for the player, or `seconds` of game time have passed.
    void settle(double seconds);
    bool settled() const;
    void step();
    // After the level scene was replaced: into the new level, or the end of the session.
    void followScene();
    void chain(const std::string& line);
    void hint();
    void wait(const std::vector<std::string>& words);
    void tap(const std::string& name);
    // A booster of the bar, tapped as the player taps it; a power-up put on a cell.
    void booster(const std::vector<std::string>& words);
    void place(const std::vector<std::string>& words);

    GameHost& host_;
    int level_;
    std::istream& in_;
    std::ostream& out_;
    bool echo_;
    std::unique_ptr<LevelRun> run_;
    CommandReader reader_;
    bool finished_ = false;
    // Level scenes followed after a retry or restart.
    int scenesFollowed_ = 0;
};

}  // namespace moxiban::desktop
