#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "desktop/CommandReader.h"
#include "desktop/Screens.h"

namespace engine {
class Node;
}

namespace moxiban::desktop {

class GameHost;

// The game from its start, as the runner shows it without a level: the loading scene, the main menu,
// the first story and the map, each printed (with its texts and buttons) as it comes. The player types
// `tap NAME`, `back`, `wait [SECONDS]` and, on the map, `level N` (the table in the source, which
// `help` lists); after each command the game runs until it waits for the player again. A level opened
// from the map is played by the automatic player and left through its end popup back to the map. The
// automatic form taps its way from the menu through the first story to the map, taps the frontier
// level's base, opens the level from its pre-game screen, and stops when the map is back after as
// many levels won as asked (a lost level is played again while lives last; without lives the session
// ends at the lives popup), then writes a summary.
class StartPlay {
public:
    // `echo` repeats each line read after the prompt, for input that is not a terminal.
    StartPlay(GameHost& host, std::istream& in, std::ostream& out, bool echo);
    ~StartPlay();
    StartPlay(const StartPlay&) = delete;
    StartPlay& operator=(const StartPlay&) = delete;

    // Reads and runs commands until the input ends, `quit`, or the game ends its process (the back
    // key). Answers the exit status (0).
    int play();
    // From the menu to the map and through `levels` frontier levels won back to it, by itself; 0 once
    // the map is back after them or the lives have run out, 1 when the game got stuck on the way.
    int autoplay(int levels = 1);

    std::string help() const;
    // The screens of the running scene (null while it is one the start does not show).
    Screens* screens() const { return screens_.get(); }

private:
    std::vector<Command> commands();
    // One frame, then whatever changed on the screen is written.
    void step();
    // Runs the game until it waits for the player, or `seconds` of game time have passed.
    void settle(double seconds);
    bool settled() const;
    void tap(const std::string& name);
    // A finger pressed and lifted on the widget's centre, then the game runs until it waits again.
    void press(engine::Node* widget);
    void level(const std::vector<std::string>& words);
    // The base of the level, scrolled into view first.
    void tapLevel(int number);
    // The level scene that runs now, played by the automatic player to its end and left through its
    // end popup, its transcript written as the level runner writes it.
    void playLevel();
    void back();
    void wait(const std::vector<std::string>& words);
    // Writes the screen shown, or a popup that came, when it changed since it was last written.
    void writeChanges();
    bool mapShows() const;
    // The summary of the levels played: won, stars, score, lives left.
    void writeSummary();

    GameHost& host_;
    std::istream& in_;
    std::ostream& out_;
    bool echo_;
    CommandReader reader_;
    // The running scene's layer the screens were made for (borrowed: the director's).
    engine::Node* layer_ = nullptr;
    double layerSince_ = 0.0;
    std::unique_ptr<Screens> screens_;
    // What was last written of the screen shown, to write it again only when it changed, and when.
    std::string written_;
    double writtenAt_ = 0.0;
    bool finished_ = false;
    bool ended_ = false;
    // Game time spent in levels played from the map.
    double levelSeconds_ = 0.0;
    // The levels played from the map, in order, and how each ended.
    struct Played {
        int level;
        bool won;
    };
    std::vector<Played> played_;
};

}  // namespace moxiban::desktop
