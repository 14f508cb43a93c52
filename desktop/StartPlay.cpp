/*
 * Drives the game from its first scene by typed commands or by itself, and writes what the player
 * would see. Everything goes through step(): one host frame, then writeChanges(), which makes new
 * screens when the running layer changes and prints the shown one when its digest does. settle()
 * repeats step() until settled() finds the game waiting, and it runs after the taps and before the
 * prompt. A level scene is played whole inside writeChanges(), so one step can take minutes of
 * game time; levelSeconds_ keeps that time apart for the limits in settle() and autoplay().
 */
#include "desktop/StartPlay.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "desktop/GameHost.h"
#include "desktop/LevelRun.h"
#include "desktop/MapScreens.h"
#include "desktop/StartScreens.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapBase.h"
#include "game/frontend/map/MapComp.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/pregame/BoosterButton.h"
#include "game/frontend/pregame/PreGameScene.h"
#include "game/level/InGameScene.h"
#include "game/utils/StringUtils.h"

namespace moxiban::desktop {

namespace {

// How long the game may run after a command before the prompt comes back anyway.
constexpr double kSettleSeconds = 60.0;
// The longest a `wait` may ask for; the settling after it can add up to kSettleSeconds.
constexpr double kMaxWait = 600.0;
// The automatic player gives up after this much game time.
constexpr double kAutoplaySeconds = 120.0;
// A level opened from the map is played to its end within this many frames, and its end popup is
// waited for this many more.
constexpr int kLevelFrames = 24 * 900;
constexpr int kEndPopupFrames = 24 * 30;

// The running scene's first child stands for the screen; null without a scene or while the scene
// is still empty.
engine::Node* runningLayer() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
}

// The cast gives null for a null node as well as for one that is no widget, so both answer false.
bool takesTaps(engine::Node* widget) {
    auto* button = dynamic_cast<engine::ui::Widget*>(widget);
    return button && button->isEnabled() && button->isVisible();
}

// A button without a widget works through its `prepare` alone, so having one is what counts.
bool takesTaps(const ScreenButton& button) {
    return button.widget ? takesTaps(button.widget) : static_cast<bool>(button.prepare);
}

}  // namespace

// The command table is built here, before the members declared after reader_ are set up. That
// works because its lambdas just capture `this` and read members when a command runs; the captured
// pointer is also why a copy of this object could not use the table.
StartPlay::StartPlay(GameHost& host, std::istream& in, std::ostream& out, bool echo)
    : host_(host), in_(in), out_(out), echo_(echo), reader_(commands()) {}

StartPlay::~StartPlay() = default;

// The words include the command itself, so `tap play` arrives as two words and the name is
// words[1].
std::vector<Command> StartPlay::commands() {
    return {
        {"tap", "NAME", "press a button of the screen or popup shown (its buttons are listed when it comes)",
         [this](const auto& words, const auto&) {
             if (words.size() != 2) {
                 out_ << "tap needs one button name; "
                      << ScreenPrinter::buttonList(screens_ && screens_->shown()
                                                       ? screens_->shown()->buttons()
                                                       : std::vector<ScreenButton>{})
                      << "\n";
                 return;
             }
             tap(words[1]);
         }},
        {"back", "", "the device's back key", [this](const auto&, const auto&) { back(); }},
        {"level", "N", "on the map: tap the base of level N (the map scrolls to it)",
         [this](const auto& words, const auto&) { level(words); }},
        {"wait", "[SECONDS]", "let the game run (1 second unless given, at most 600)",
         [this](const auto& words, const auto&) { wait(words); }},
        {"help", "", "this list", [this](const auto&, const auto&) { out_ << help(); }},
        {"quit", "", "leave the runner (Ctrl-D too)", [this](const auto&, const auto&) { finished_ = true; }},
    };
}

std::string StartPlay::help() const {
    std::string text = reader_.help();
    if (screens_ && screens_->shown()) {
        const ScreenPrinter* shown = screens_->shown();
        text += "on the " + shown->name() + (shown->isPopup() ? " popup" : "") + ", " +
                ScreenPrinter::buttonList(shown->buttons()) + "\n";
    }
    return text;
}

void StartPlay::step() {
    host_.frame();
    // ended_ lets the end be told once. The return comes before writeChanges(), so no screen is
    // read after the game has ended.
    if (host_.ended() && !ended_) {
        ended_ = true;
        finished_ = true;
        out_ << "moxiban: the game ended its process (the back key): its settings written, its database "
                "closed; status 0\n";
        return;
    }
    writeChanges();
}

void StartPlay::writeChanges() {
    engine::Node* layer = runningLayer();
    // The level runs to its end inside playLevel(), which moves the game on to another scene, so
    // the layer must be read again afterwards. If the level could not be followed, the layer is
    // still the level's and gets the message for an unknown screen below.
    if (layer != layer_ && dynamic_cast<InGameScene*>(layer)) {
        playLevel();
        layer = runningLayer();
    }
    if (layer != layer_) {
        // The old screens point into the old layer, so they are replaced in the same step.
        // Clearing written_ makes the new screen print even if its digest equals the last one.
        layer_ = layer;
        layerSince_ = host_.elapsed();
        screens_ = StartScreens::forLayer(layer);
        written_.clear();
        if (!screens_)
            out_ << "screen: one the runner does not show from the start (play a level with --level N)\n";
    }
    if (!screens_) return;
    // update() has to run on each pass to keep the popup stamps current. The appeared list is not
    // needed here: a popup that comes on top changes the digest below and is printed that way.
    for (ScreenPrinter* closed : screens_->update(host_.elapsed()).closed)
        out_ << "popup closed: " << closed->name() << "\n";
    ScreenPrinter* shown = screens_->shown();
    if (!shown) return;
    // A clock that runs on the screen alone does not print it again.
    const std::string digest = shown->digest();
    if (digest == written_) return;
    written_ = digest;
    // This time is also what settled() measures a popup's age from, so a new page in an open popup
    // starts the wait again.
    writtenAt_ = host_.elapsed();
    shown->print(out_);
}

// Each check below holds the game back for one reason, and the last looks at the buttons. A
// finished session counts as settled, which ends the loop in settle() without the busy message.
bool StartPlay::settled() const {
    if (finished_) return true;
    // A scene that just came has its first frame first; the loading scene goes on by itself.
    if (!screens_ || host_.elapsed() - layerSince_ <= 0.0) return false;
    // A screen that is about to be replaced takes no more taps.
    if (engine::Director::getInstance()->getNextScene()) return false;
    ScreenPrinter* shown = screens_->shown();
    // The loading screen has no buttons and would pass as settled at the end of this method, so it
    // is ruled out by name.
    if (!shown || shown->name() == "loading") return false;
    // The map takes taps once the player's input is on and the truck has stopped.
    if (auto* map = dynamic_cast<MapScene*>(layer_); map && !shown->isPopup()) {
        if (!managers::GameManager::getInstance()->inputEnabled) return false;
        if (map->getMap() && map->getMap()->isAnimating()) return false;
    }
    // The pre-game screen takes taps once it is ready and no booster's unlock clip plays.
    if (auto* preGame = dynamic_cast<PreGameScene*>(layer_); preGame && !shown->isPopup()) {
        if (!preGame->isReady()) return false;
        // The booster tutorial's step is on its way.
        if (preGame->getTutorial()) return false;
        // A slot can be null, so each is tested before it is asked about its clip.
        for (int slot = 0; slot < 4; ++slot) {
            if (preGame->getSlot(slot) && preGame->getSlot(slot)->isUnlocking()) return false;
        }
    }
    // A popup (a story's next page too) takes taps once it has been up a while.
    if (shown->isPopup() && host_.elapsed() - writtenAt_ < Screens::kPopupSettle) return false;
    // A screen without buttons has nothing to wait for. Otherwise one button that takes taps is
    // enough, so a disabled one beside it does not hold the prompt back.
    const std::vector<ScreenButton> buttons = shown->buttons();
    if (buttons.empty()) return true;
    return std::any_of(buttons.begin(), buttons.end(), [](const ScreenButton& b) { return takesTaps(b); });
}

// At 10 seconds with a limit of 60, `until` is 70. If a level then takes 200 seconds and the clock
// reads 215, the loop compares 215 - 200 = 15 with 70 and goes on.
void StartPlay::settle(double seconds) {
    // A level played from the map runs inside one step; its time does not count here.
    const double levelBefore = levelSeconds_;
    const double until = host_.elapsed() + seconds;
    while (!settled() && host_.elapsed() - (levelSeconds_ - levelBefore) < until)
        step();
    if (!settled()) out_ << "the game is still busy; type wait to let it run\n";
}

bool StartPlay::mapShows() const {
    return screens_ && screens_->shown() && screens_->shown()->name() == "map";
}

int StartPlay::play() {
    // The first screen has to be made before settling, since without screens_ nothing counts as
    // settled.
    writeChanges();
    settle(kSettleSeconds);
    while (!finished_) {
        out_ << "> " << std::flush;
        std::string line;
        // The end of the input is a normal way out; the newline closes the prompt's line.
        if (!std::getline(in_, line)) {
            out_ << "\n";
            break;
        }
        if (echo_) out_ << line << "\n";
        if (!reader_.dispatch(line)) {
            out_ << "unknown command '" << CommandReader::words(line).front()
                 << "'; type help for the commands\n";
        }
    }
    return 0;
}

// Each round settles, looks at what is shown and makes one tap. On the map that is the frontier
// level's base, elsewhere the button chosen by the screen's name. The rounds end at enough wins,
// at the lives popup, when nothing is shown or when the time is up.
int StartPlay::autoplay(int levels) {
    writeChanges();
    // Time in the levels themselves does not count against the start's patience.
    const double until = host_.elapsed() + kAutoplaySeconds * levels;
    // Counts wins, so the same level won twice counts twice here, while writeSummary() lists it
    // once.
    auto won = [this]() {
        return static_cast<int>(
            std::count_if(played_.begin(), played_.end(), [](const Played& p) { return p.won; }));
    };
    while (!finished_ && host_.elapsed() - levelSeconds_ < until) {
        settle(kSettleSeconds);
        if (mapShows()) {
            // The value is used as the level to play now, not as one already done.
            const int frontier = managers::DataManager::getInstance()->getLastLevelCompleted();
            // The wins are checked on the map alone, so the session does not stop before the last
            // level has led back to it. After a loss the count stays the same and the frontier is
            // tapped again.
            if (!played_.empty()) {
                out_ << "moxiban: back on the map after level " << played_.back().level << "; level "
                     << frontier << " is the current one\n";
                if (won() >= levels) {
                    writeSummary();
                    return 0;
                }
            }
            out_ << "> level " << frontier << "\n";
            tapLevel(frontier);
            continue;
        }
        ScreenPrinter* shown = screens_ ? screens_->shown() : nullptr;
        if (shown && shown->name() == "lives") {
            // Play without a life: the session ends here, with the time to the next one.
            const UserData::LivesNow now = managers::DataManager::getInstance()->getMe()->getLivesNow();
            out_ << "moxiban: no lives left to play on; the next life comes in "
                 << gameUtils::StringUtils::formatIntToTime(std::max(now.secondsNextLive, 0)) << "\n";
            writeSummary();
            return 0;
        }
        // "play" is the fallback for a screen not named here, such as the main menu. An empty name
        // means nothing is shown, and the loop gives up with status 1.
        std::string next = !shown ? "" : shown->name() == "story" ? "continue" : "play";
        if (shown && shown->name() == "level intro") next = "next";
        if (shown && shown->name() == "log in") next = "no";
        if (shown && shown->name() == "booster tutorial") next = "ok";
        if (next.empty()) break;
        out_ << "> tap " << next << "\n";
        tap(next);
    }
    out_ << (!played_.empty() ? "moxiban: the automatic player did not come back to the map\n"
                              : "moxiban: the automatic player did not reach the map\n");
    return 1;
}

// Level 5 lost once and then won twice reads as 3 levels played, 1 won. Stars and score are the
// values the player's data holds for the won levels, read now, not those of the single runs.
void StartPlay::writeSummary() {
    const UserData* me = managers::DataManager::getInstance()->getMe();
    std::vector<int> wonLevels;
    for (const Played& p : played_) {
        if (p.won && std::find(wonLevels.begin(), wonLevels.end(), p.level) == wonLevels.end())
            wonLevels.push_back(p.level);
    }
    int stars = 0;
    long score = 0;
    std::string list;
    for (int level : wonLevels) {
        stars += me->getStars(level);
        score += me->getScore(level);
        list += (list.empty() ? "" : ", ") + std::to_string(level);
    }
    out_ << "moxiban: session: " << played_.size() << (played_.size() == 1 ? " level" : " levels")
         << " played, " << wonLevels.size() << " won" << (list.empty() ? "" : " (" + list + ")") << ", "
         << stars << " stars, score " << score << ", " << me->getLives() << " lives left\n";
}

// The lookup falls back on the screen under a popup, so a covered button can be tapped too. A miss
// lists the buttons of what is on top and runs no frame.
void StartPlay::tap(const std::string& name) {
    ScreenPrinter* place = nullptr;
    std::optional<ScreenButton> button = screens_ ? screens_->button(name, place) : std::nullopt;
    if (!button) {
        ScreenPrinter* shown = screens_ ? screens_->shown() : nullptr;
        out_ << "no button '" << name << "' here; "
             << ScreenPrinter::buttonList(shown ? shown->buttons() : std::vector<ScreenButton>{}) << "\n";
        return;
    }
    // This comes before press() reads the widget's position, so anything it moves is touched where
    // it ends up.
    if (button->prepare) button->prepare();
    if (button->widget) {
        press(button->widget);
        return;
    }
    // Without a widget there is no touch, but the effect of `prepare` still needs a frame to be
    // written.
    step();
    settle(kSettleSeconds);
}

// The centre is taken in the widget's own space, then turned into world and screen coordinates: a
// widget of 80 by 40 is touched at its (40, 20).
void StartPlay::press(engine::Node* widget) {
    const engine::Size size = widget->getContentSize();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Vec2 screen = view->convertToScreen(
        widget->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
    // Kept from before the touch to tell whether it had an effect. The layer pointer is just
    // compared, since the scene it belongs to may be gone by then.
    const std::string before = written_;
    engine::Node* layer = layer_;
    // Both calls use touch id 1 and the same point, with no frame between them, which makes them a
    // tap and not a drag.
    view->handleTouchBegin(1, screen.x, screen.y);
    view->handleTouchEnd(1, screen.x, screen.y);
    step();
    settle(kSettleSeconds);
    if (!finished_ && layer == layer_ && before == written_)
        out_ << "(the tap changed nothing you can see)\n";
}

void StartPlay::back() {
    engine::Director::getInstance()->getOpenGLView()->handleKeyReleased(
        engine::EventKeyboard::KeyCode::KEY_BACK);
    step();
    // The key can end the game within that one step, and then there is nothing left to settle.
    if (!finished_) settle(kSettleSeconds);
}

void StartPlay::wait(const std::vector<std::string>& words) {
    std::string error;
    const std::optional<double> seconds = CommandReader::waitSeconds(words, kMaxWait, error);
    if (!seconds) {
        out_ << error << "\n";
        return;
    }
    // Runs the full time even if the game is waiting for the player: `wait 5` at 20 seconds runs
    // to 25. A level played meanwhile counts towards it, unlike in settle().
    const double until = host_.elapsed() + *seconds;
    while (!finished_ && host_.elapsed() < until)
        step();
    settle(kSettleSeconds);
}

void StartPlay::level(const std::vector<std::string>& words) {
    int number = 0;
    const std::string text = words.size() == 2 ? words[1] : "";
    // The parse must use up the whole text: "12a" reads 12 but stops at the "a" and is refused. A
    // number too large for an int gives an error, and "0" or "-3" fails the last test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1) {
        out_ << "level needs one level number, such as level 1\n";
        return;
    }
    tapLevel(number);
}

void StartPlay::tapLevel(int number) {
    auto* map = dynamic_cast<MapScene*>(layer_);
    // A popup over the map is what shown() answers, so mapShows() is false and the base under it
    // is not tapped.
    if (!map || !mapShows()) {
        out_ << "level N taps a base of the map, and the map is not shown\n";
        return;
    }
    // Scrolling comes first because press() works out the touch point from where the base is now.
    // Its answer also tells whether the level has a base at all.
    if (!MapScreens::bringIntoView(*map, number)) {
        out_ << "level " << number << " has no base on the map\n";
        return;
    }
    press(map->getMap()->getBase(number)->getHitLayer());
}

// Called from writeChanges() while the level's layer runs. If follow() fails, no level is recorded
// and no time is added.
void StartPlay::playLevel() {
    LevelRun run(host_, 0, &out_);
    if (!run.follow()) return;
    const double started = host_.elapsed();
    out_ << "screen: level " << run.level()
         << " (a level opened from the map: the automatic player makes its moves)\n";
    run.setAutoplay(true);
    run.runToEnd(kLevelFrames);
    run.writeResult();
    // An outcome other than WON is kept as not won, and it also selects the "exit" button below.
    played_.push_back({run.level(), run.outcome() == LevelRun::Outcome::WON});
    // On from the end popup to the map, as a player would.
    const std::string next = run.outcome() == LevelRun::Outcome::WON ? "continue" : "exit";
    bool tapped = false;
    // Waits for the end popup's button, taps it once, then steps until the level is left. After
    // the tap the button is no longer looked up, so a popup on its way out is not pressed twice.
    for (int frame = 0; frame < kEndPopupFrames && !run.isLeft(); ++frame) {
        ScreenPrinter* place = nullptr;
        const std::optional<ScreenButton> button = tapped ? std::nullopt : run.screens().button(next, place);
        // The popup test matters because Screens::button() falls back on the level screen, which
        // may have a button of the same name.
        if (button && place && place->isPopup() && takesTaps(button->widget) &&
            host_.elapsed() - run.screens().shownSince(place) >= Screens::kPopupSettle) {
            out_ << "> tap " << next << "\n";
            run.tap(button->widget);
            tapped = true;
            continue;
        }
        run.step();
    }
    if (!run.isLeft()) out_ << "the level's end popup did not lead on; type wait to let it run\n";
    // Covers the end popup's frames too, so settle() and autoplay() leave them out of their limits
    // as well.
    levelSeconds_ += host_.elapsed() - started;
}

}  // namespace moxiban::desktop
