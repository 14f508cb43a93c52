/*
 * Runs a prompt loop over one level: read a line, dispatch it to a handler from the command table,
 * then step the game until it waits for the player again. Handlers act on the level through the
 * current LevelRun, with taps and touches like a player's, and most end in settle, which prints a
 * notice if the game stays busy too long. Each game step also checks whether the level scene was
 * left; then the run is swapped for one on the new level scene, or the session is marked finished.
 * open must succeed before play, since the handlers use the run without testing it.
 */
#include "desktop/TypedPlay.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <map>
#include <optional>
#include <ostream>

#include "desktop/BoardWords.h"
#include "desktop/ChainHint.h"
#include "desktop/GameHost.h"
#include "desktop/LevelPrinter.h"
#include "desktop/LevelRun.h"
#include "desktop/TypedChain.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapScene.h"
#include "game/level/BoosterBar.h"
#include "game/level/InGameScene.h"

namespace moxiban::desktop {

namespace {

// How long the game may run after a command before the prompt comes back anyway.
constexpr double kSettleSeconds = 120.0;
// The help text of `wait` states this limit in words, so the two must change together.
constexpr double kMaxWait = 600.0;

// A null node, or one that is not a Widget, fails the cast and counts as not tappable.
bool takesTaps(engine::Node* widget) {
    auto* button = dynamic_cast<engine::ui::Widget*>(widget);
    return button && button->isEnabled() && button->isVisible();
}

// Looks only at the running scene's first child. Null means no running scene, a scene without
// children, or a first child of another type.
template <typename Layer>
Layer* runningLayer() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && !running->getChildren().empty() ? dynamic_cast<Layer*>(running->getChildren().front())
                                                      : nullptr;
}

}  // namespace

// The table's handlers capture `this`, so they are bound to this one object. The run does not
// exist yet at this point; `open` makes it.
TypedPlay::TypedPlay(GameHost& host, int level, std::istream& in, std::ostream& out, bool echo)
    : host_(host), level_(level), in_(in), out_(out), echo_(echo), reader_(commands()) {}

// Defined here because the header only declares LevelRun, and destroying the unique_ptr needs the
// full type.
TypedPlay::~TypedPlay() = default;

std::vector<Command> TypedPlay::commands() {
    // A letter and a digit reads as a cell, so a cell off the board is told as such.
    auto isCell = [](const std::string& word) {
        // The casts matter: isalpha and isdigit are undefined for negative char values. Exactly
        // two characters are required, so "a10" is not read as a cell.
        return word.size() == 2 && std::isalpha(static_cast<unsigned char>(word[0])) &&
               std::isdigit(static_cast<unsigned char>(word[1]));
    };
    return {
        {"a1 b2 c3 ...", "",
         "play a chain: cells by column letter and row number (a1 is the bottom left), separated by "
         "spaces or commas, in upper or lower case",
         [this](const auto&, const std::string& line) { chain(line); }, isCell},
        {"hint", "", "one chain you could play now, found by the board's own search",
         [this](const auto&, const auto&) { hint(); }},
        {"wait", "[SECONDS]", "let the game run (1 second unless given, at most 600)",
         [this](const auto& words, const auto&) { wait(words); }},
        {"tap", "NAME", "press a button of the popup or screen shown (its buttons are listed when it comes)",
         [this](const auto& words, const auto&) {
             // words[0] is the command itself, so two words mean exactly one name was given.
             if (words.size() != 2) {
                 out_ << "tap needs one button name; "
                      << ScreenPrinter::buttonList(run_->screens().shown()
                                                       ? run_->screens().shown()->buttons()
                                                       : std::vector<ScreenButton>{})
                      << "\n";
                 return;
             }
             tap(words[1]);
         }},
        {"booster", "NAME",
         "use a booster of the bar: special-mix, mood-relief or double-cash (one you lack opens its shop), "
         "or power-play (its popup: choose a power-up, tap use-now, then place CELL)",
         [this](const auto& words, const auto&) { booster(words); }},
        {"place", "CELL", "put the power-up chosen with use-now on a cell of the board",
         [this](const auto& words, const auto&) { place(words); }},
        {"swipe", "next|back", "page through the customers with a swipe, to the next ones or back",
         [this](const auto& words, const auto&) {
             if (words.size() != 2 || (words[1] != "next" && words[1] != "back")) {
                 out_ << "swipe needs next or back\n";
                 return;
             }
             run_->swipeCustomers(words[1] == "next");
             settle(kSettleSeconds);
         }},
        {"pause", "", "pause the level (the pause button); tap resume to play on",
         [this](const auto&, const auto&) { tap("pause"); }},
        {"board", "", "the board and the status again",
         [this](const auto&, const auto&) { run_->writeBoard(); }},
        {"legend", "", "what the board's cell codes mean",
         [this](const auto&, const auto&) { LevelPrinter::printLegend(out_); }},
        {"rules", "", "the rules a chain follows",
         [this](const auto&, const auto&) { out_ << LevelPrinter::rules(); }},
        {"help", "", "this list", [this](const auto&, const auto&) { out_ << help(); }},
        {"quit", "", "leave the runner (Ctrl-D too)", [this](const auto&, const auto&) { finished_ = true; }},
    };
}

std::string TypedPlay::help() const {
    std::string text = reader_.help();
    // The run is tested because help can be asked for before `open`, when only the command table
    // can be listed.
    if (run_ && run_->screens().shown()) {
        const ScreenPrinter* shown = run_->screens().shown();
        text += "on the " + shown->name() + (shown->isPopup() ? " popup" : "") + ", " +
                ScreenPrinter::buttonList(shown->buttons()) + "\n";
    }
    return text;
}

bool TypedPlay::open() {
    run_ = std::make_unique<LevelRun>(host_, level_, &out_);
    return run_->open();
}

// Game steps in this class go through here so that a replaced scene is noticed at once. `run_` may
// point to another LevelRun afterwards, so a scene or board fetched earlier may belong to the old
// level.
void TypedPlay::step() {
    run_->step();
    if (run_->isLeft()) followScene();
}

// The tests go from strongest to weakest: an ended session or a left scene needs no more waiting,
// a popup decides alone while it is up, and only then is the board asked.
bool TypedPlay::settled() const {
    if (finished_ || run_->isLeft()) return true;
    ScreenPrinter* shown = run_->screens().shown();
    if (shown && shown->isPopup()) {
        // A popup must have been up for kPopupSettle of host time before its buttons count.
        if (host_.elapsed() - run_->screens().shownSince(shown) < Screens::kPopupSettle) return false;
        // One tappable button is enough. With none, the popup counts as still busy, and `settle`
        // goes on until its time runs out.
        for (const ScreenButton& button : shown->buttons()) {
            if (takesTaps(button.widget)) return true;
        }
        return false;
    }
    // A tutorial step that waits for a swipe waits for the player too; one about to show is let show,
    // and one that ended still holds the screen's touches until it goes.
    if (run_->tutorialStepChanging()) return false;
    return run_->acceptsChain() || run_->tutorialWaitsForSwipe();
}

// Time is the host's elapsed game time. If the game already waits for the player, no step is run
// at all.
void TypedPlay::settle(double seconds) {
    const double until = host_.elapsed() + seconds;
    while (!settled() && host_.elapsed() < until)
        step();
    // Asked again because the loop also ends on time; the notice is printed only when the game
    // really is still busy.
    if (!settled())
        out_ << "the game is still busy (" << run_->whyNoChain() << "); type wait to let it run\n";
}

// The new run replaces the old one only after `follow` succeeds. If it fails, or another layer
// runs, the old run is kept so that `play` can still write its result.
void TypedPlay::followScene() {
    if (runningLayer<InGameScene>()) {
        auto next = std::make_unique<LevelRun>(host_, level_, &out_);
        if (next->follow()) {
            run_ = std::move(next);
            // The new scene may be of another level, so the number is taken from the run.
            level_ = run_->level();
            ++scenesFollowed_;
            return;
        }
    }
    finished_ = true;
    if (runningLayer<MapScene>()) {
        out_ << "screen: map (the runner does not show the map yet; this run ends here)\n";
    } else {
        out_ << "the game left for a screen the runner does not show; this run ends here\n";
    }
}

// Settles once before the first prompt, so the opening of the level has played out before a
// command is read.
int TypedPlay::play() {
    settle(kSettleSeconds);
    while (!finished_) {
        out_ << "> " << std::flush;
        std::string line;
        if (!std::getline(in_, line)) {
            out_ << "\n";
            // At a terminal the end of the input (Ctrl-D) is the player's quit; a file of commands
            // that ends while the level runs ran out too soon.
            if (!echo_ || run_->isOver()) break;
            out_ << "input ended before the level did\n";
            run_->writeResult();
            return 1;
        }
        if (echo_) out_ << line << "\n";
        if (!reader_.dispatch(line)) {
            out_ << "unknown command '" << CommandReader::words(line).front()
                 << "'; type help for the commands\n";
        }
    }
    // Reached after quit, after the game left for a screen that is not followed, and after an
    // accepted end of input; each of these writes the result and answers 0.
    run_->writeResult();
    return 0;
}

void TypedPlay::chain(const std::string& line) {
    std::vector<int> keys;
    std::string refusal;
    if (!BoardWords::parseChain(line, keys, refusal)) {
        out_ << refusal << "\n";
        return;
    }
    // Settling follows a refusal too, since a cancelled or dropped gesture may already have
    // stepped the game.
    const TypedChain::Verdict verdict = TypedChain::play(*run_, keys);
    if (!verdict.played) out_ << "refused: " << verdict.refusal << "\n";
    settle(kSettleSeconds);
}

namespace {

struct BoosterWord {
    const char* word;
    int id;
};

// Both the lookup and the list in the error message read this table, so a new word needs only an
// entry here.
constexpr BoosterWord kBoosterWords[] = {{"special-mix", BoosterBar::kSpecialMix},
                                         {"mood-relief", BoosterBar::kMoodRelief},
                                         {"double-cash", BoosterBar::kDoubleCash},
                                         {"power-play", BoosterBar::kPowerPlay}};

std::string boosterWords() {
    std::string words;
    for (const BoosterWord& entry : kBoosterWords)
        words += std::string(words.empty() ? "" : ", ") + entry.word;
    return words;
}

}  // namespace

// Checks run from the typed word to the bar, the level's offer and the input state, so the message
// names the first obstacle and nothing is tapped before all of them pass.
void TypedPlay::booster(const std::vector<std::string>& words) {
    const BoosterWord* chosen = nullptr;
    for (const BoosterWord& entry : kBoosterWords) {
        // A wrong number of words leaves `chosen` null, so it gets the same answer as an unknown
        // name.
        if (words.size() == 2 && words[1] == entry.word) chosen = &entry;
    }
    InGameScene* level = run_->scene();
    BoosterBar* bar = level ? level->getBoosterBar() : nullptr;
    if (!chosen) {
        out_ << "booster needs one of " << boosterWords() << "\n";
        return;
    }
    if (!bar) {
        out_ << "refused: this level has no booster bar\n";
        return;
    }
    if (!bar->isAvailable(chosen->id)) {
        out_ << "refused: " << chosen->word << " is not available on this level\n";
        return;
    }
    if (!bar->isEnabled() || !managers::GameManager::getInstance()->inputEnabled) {
        out_ << "refused: the booster bar takes no taps now (a popup is up, or the level is over)\n";
        return;
    }
    UserData* me = managers::DataManager::getInstance()->getMe();
    // Read before the tap, while the count is still untouched. power-play counts as owned whatever
    // the stock, because its tap opens a popup instead of applying a booster.
    const bool owned = chosen->id == BoosterBar::kPowerPlay || me->getBooster(chosen->id) > 0;
    run_->tap(bar->getButton(chosen->id));
    step();
    if (owned && chosen->id != BoosterBar::kPowerPlay) {
        // After the tap and one step, an owned booster that was accepted shows as applying;
        // otherwise the tap had no effect and is reported as refused.
        if (!bar->isApplying()) {
            out_ << "refused: " << chosen->word
                 << " cannot act now (the board is busy, nobody can take it, or the level's limit is "
                    "reached)\n";
            settle(kSettleSeconds);
            return;
        }
        out_ << "booster: " << chosen->word << " plays its banner; it is spent when applied\n";
        settle(kSettleSeconds);
        // The count is read after settling because the booster is spent when it is applied, not
        // when it is tapped.
        out_ << "booster: " << chosen->word << " applied, " << me->getBooster(chosen->id) << " left\n";
        if (chosen->id == BoosterBar::kSpecialMix) run_->writeBoard();
        return;
    }
    settle(kSettleSeconds);
}

void TypedPlay::place(const std::vector<std::string>& words) {
    std::vector<int> keys;
    std::string bad;
    // Reuses the chain parser for a single cell; the size test turns away input that parses to
    // more than one.
    if (words.size() != 2 || !BoardWords::parseChain(words[1], keys, bad) || keys.size() != 1) {
        out_ << "place needs one cell (a1 is the bottom left)\n";
        return;
    }
    InGameScene* level = run_->scene();
    HandlingChain* handling = level && level->getBoard() ? level->getBoard()->getHandling() : nullptr;
    // -1 stands for no chosen power-up, and also covers a level without a scene or board. The id
    // is kept now because a successful placement resets it in the handler.
    const int powerUp = handling ? handling->getPowerUp() : -1;
    if (powerUp == -1) {
        out_ << "refused: no power-up is chosen (booster power-play, choose one, tap use-now)\n";
        return;
    }
    run_->touchCell(LevelRun::Touch::PRESS, keys.front());
    run_->touchCell(LevelRun::Touch::RELEASE, keys.front());
    // A power-up that is still chosen means the cell did not take it. It stays chosen, so the
    // player can try another cell without going through the popup again.
    if (handling->getPowerUp() != -1) {
        out_ << "refused: " << BoardWords::cellName(keys.front())
             << " cannot take a power-up (a combo, chocolate, a tray or no tile)\n";
        return;
    }
    // The board ends a power-up's tap only with the next touch that begins, which starts nothing; the
    // runner gives it that touch so the next typed chain is the player's.
    run_->touchCell(LevelRun::Touch::PRESS, keys.front());
    run_->touchCell(LevelRun::Touch::RELEASE, keys.front());
    static const std::map<int, std::string> kPowerUps{
        {1000, "a cinnamon roll"}, {1001, "a rainbow ice cream"}, {1002, "a coffee maker"}};
    // `at` throws for an id missing from the map, so each power-up the handler can hold needs an
    // entry there.
    out_ << "placed: " << kPowerUps.at(powerUp) << " on " << BoardWords::cellName(keys.front())
         << " (one more touch ended the tap, as the board wants)\n";
    settle(kSettleSeconds);
    run_->writeBoard();
}

// Sends no touch and steps no game time, so it needs no settling. A missing scene or board gives
// the same answer as a search without a result.
void TypedPlay::hint() {
    InGameScene* level = run_->scene();
    const std::vector<int> keys =
        level && level->getBoard() ? hintChain(*level->getBoard()) : std::vector<int>{};
    if (keys.empty()) {
        out_ << "hint: the board's search finds no chain\n";
    } else {
        out_ << "hint: " << BoardWords::chainText(keys) << "\n";
    }
}

void TypedPlay::wait(const std::vector<std::string>& words) {
    std::string error;
    const std::optional<double> seconds = CommandReader::waitSeconds(words, kMaxWait, error);
    if (!seconds) {
        out_ << error << "\n";
        return;
    }
    // Unlike `settle`, this loop runs the full time even if the game is ready sooner. With the
    // settling after it, `wait 600` can take up to about 600 + 120 = 720 seconds of game time.
    const double until = host_.elapsed() + *seconds;
    while (!finished_ && host_.elapsed() < until)
        step();
    settle(kSettleSeconds);
}

void TypedPlay::tap(const std::string& name) {
    ScreenPrinter* shown = run_->screens().shown();
    ScreenPrinter* place = nullptr;
    // The level's own buttons (pause) are found under a popup too.
    if (std::optional<ScreenButton> button = run_->screens().button(name, place)) {
        // The name is known on that screen but has no widget at present, which is told apart from
        // a name that no screen has.
        if (!button->widget) {
            out_ << "the " << place->name() << " has no " << name << " button now\n";
            return;
        }
        // Both counters are taken before the tap, to be compared once the game has settled.
        const int scenes = scenesFollowed_;
        const int lines = run_->linesWritten();
        run_->tap(button->widget);
        step();
        settle(kSettleSeconds);
        // The line count belongs to one LevelRun. After a restart the new run could happen to have
        // the same count, say 12 and 12, so the number of scenes followed is compared as well.
        if (!finished_ && scenes == scenesFollowed_ && lines == run_->linesWritten()) {
            out_ << "(the tap changed nothing)\n";
        }
        return;
    }
    out_ << "no button '" << name << "' here; "
         << ScreenPrinter::buttonList(shown ? shown->buttons() : std::vector<ScreenButton>{}) << "\n";
}

}  // namespace moxiban::desktop
