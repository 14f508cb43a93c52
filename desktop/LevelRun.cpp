/*
 * Runs one level on the host, frame by frame, and turns what happens into transcript lines. open()
 * and follow() both find the level scene and end in start(), which registers the callbacks; from
 * then on a step() runs one host frame and then observe(), which compares the scene with the state
 * kept from earlier frames. Lines therefore come both from callbacks during a frame and from
 * polling after it, and write() keeps them in order by first putting out a new move's header and
 * the counter's news. Input goes the other way, as touches on the GL view with frames stepped in
 * between.
 */
#include "desktop/LevelRun.h"

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "desktop/BoardWords.h"
#include "desktop/GameHost.h"
#include "desktop/LevelPopups.h"
#include "desktop/LevelPrinter.h"
#include "engine/events/Event.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/board/AutomaticBoard.h"
#include "game/board/BehaviourKitchenFever.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/tutorial/PagingStep.h"
#include "game/level/tutorial/ScriptedStep.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardEventNames.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/KitchenFever.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/LocalDatabase.h"
#include "game/data/UserData.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/WinPopUp.h"
#include "game/services/IAPManager.h"
#include "game/utils/InetUtils.h"
#include "game/level/tutorial/PagingStep.h"
#include "game/level/tutorial/ScriptedStep.h"
#include "game/level/tutorial/TutorialScripts.h"

namespace moxiban::desktop {

namespace {

// The phases sent by touch() share this one id, so a press has to be released or cancelled before
// the next press begins.
constexpr int kTouchId = 1;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

// Relies on the level layer being the scene's first child. A null scene, an empty one or one whose
// first child is something else gives null, which open() and follow() report as an error.
InGameScene* levelLayerOf(engine::Scene* scene) {
    return scene && !scene->getChildren().empty() ? dynamic_cast<InGameScene*>(scene->getChildren().front())
                                                  : nullptr;
}

}  // namespace

// The lambdas ask scene() at each call because no layer exists yet at construction. counter_ is
// declared before screens_ in the class, so it is already built when the printer receives it; that
// order must stay.
LevelRun::LevelRun(GameHost& host, int level, std::ostream* transcript)
    : host_(host),
      level_(level),
      transcript_(transcript),
      screens_(std::make_unique<LevelPrinter>([this] { return scene(); }, counter_),
               levelPopups([this] { return scene(); })) {}

// The notification callbacks capture this, so they are removed by their target before the members
// go. observer_ is null when start() never ran, for example after open() failed.
LevelRun::~LevelRun() {
    if (observer_) engine::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
}

const LevelPrinter& LevelRun::printer() const {
    // The cast holds because the constructor passes a LevelPrinter as the main screen of screens_.
    return static_cast<const LevelPrinter&>(screens_.screen());
}

bool LevelRun::open() {
    // A level starts from the menu, once everything it shows is loaded.
    if (!host_.finishLoading()) {
        error_ = "the loading scene did not hand over to the main menu";
        return false;
    }
    auto* reader = LevelXMLReader::getInstance();
    // Always read afresh: a level played before in this process may have changed its records.
    reader->level = -1;
    reader->load(level_);
    if (!reader->isPlayable()) {
        error_ = "level " + std::to_string(level_) + " cannot be played: " + reader->getRefusal();
        return false;
    }
    // The device's connection, as the loading scene asks it before any level (the store sells online).
    gameUtils::InetUtils::getInstance()->readHostStatus();
    scene_ = InGameScene::createScene();
    layer_ = levelLayerOf(scene_);
    if (!layer_) {
        // With scene_ null again, scene() keeps answering null and the stepping methods treat the
        // run as not entered.
        scene_ = nullptr;
        error_ = "the level scene of level " + std::to_string(level_) + " could not be built";
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene_);
    // The new scene is not the running one yet, so scene() is still null here and the opening
    // lines come out without any move or counter news. After follow() the scene already runs, and
    // such news may come before them.
    start();
    return true;
}

bool LevelRun::follow() {
    scene_ = engine::Director::getInstance()->getRunningScene();
    layer_ = levelLayerOf(scene_);
    if (!layer_) {
        scene_ = nullptr;
        error_ = "no level scene runs";
        return false;
    }
    // The game chose this level, so its number replaces the one given to the constructor, and the
    // result and save lines refer to it.
    level_ = LevelXMLReader::getInstance()->level;
    start();
    return true;
}

// Registers the callbacks first and then writes the goal and the player's standing. It should run
// once per object: the destructor removes only the callbacks of the current observer_.
void LevelRun::start() {
    const auto& names = game()->names;
    for (const std::string* name :
         {&names.showVOTexts, &names.levelReadyGo, &names.levelComplete, &names.gameManagerEndCustomerLeft,
          &names.finishTilesFunction, &names.gameManagerEnd}) {
        listen(*name);
    }
    // This node is never put into a scene; it only serves as the key under which the callbacks are
    // added and later removed together.
    observer_ = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(
        observer_.get(), [this](engine::Ref*) { noteMove(); }, board::eventNames().onMatchTiles);
    engine::NotificationCenter::getInstance()->addObserver(
        observer_.get(), [this](engine::Ref*) { ++dropped_; }, board::eventNames().onMatchWrong);
    // The board as a chain begins, to tell what a blast cleared.
    engine::NotificationCenter::getInstance()->addObserver(
        observer_.get(),
        [this](engine::Ref*) {
            if (InGameScene* level = scene()) blasts_.remember(*level->getBoard()->getMap());
        },
        board::eventNames().onTouchTile);
    // At the level's end the board fires its combos by itself; it locks itself before the blasts.
    engine::NotificationCenter::getInstance()->addObserver(
        observer_.get(),
        [this](engine::Ref*) {
            InGameScene* level = scene();
            // The flag narrows this to the lock at the level's end; a disableBoard at any other
            // time leaves the remembered board as it was.
            if (level && level->getBoard()->isClearingForEnd())
                blasts_.remember(*level->getBoard()->getMap());
        },
        game()->names.disableBoard);
    listeners_.add(game()->names.gameManagerSetMovesKitChen, [this](engine::EventCustom*) {
        const int left = game()->actualMoves();
        write("kitchen fever: a star spends a move (" + std::to_string(left) +
              (left == 1 ? " move" : " moves") + " left)");
    });
    // The store's answer to a purchase, before what the game makes of it.
    auto* store = managers::IAPManager::getInstance();
    for (const auto& [event, outcome] :
         {std::pair{&store->iap_on_purchased, "completed"}, std::pair{&store->iap_on_cancelled, "cancelled"},
          std::pair{&store->iap_on_failed, "failed"}}) {
        listeners_.add(
            *event,
            [this, outcome = std::string(outcome)](engine::EventCustom* answer) {
                // The transaction arrives as the event's untyped user data, so the cast depends on
                // these three events carrying a TransactionInfo; an event without data writes
                // nothing.
                const auto* info = static_cast<const managers::TransactionInfo*>(answer->getUserData());
                if (info) out("store: the purchase of " + info->productName + " " + outcome);
            },
            -2);
    }
    listeners_.add(board::eventNames().moveComboFunction, [this](engine::EventCustom* event) {
        const auto* counts = static_cast<const std::map<int, int>*>(event->getUserData());
        if (!counts) return;
        // Puts the move's header above its report. Using noteMove() and out() in place of write()
        // leaves the counter's news for a later line, so that nothing comes between the two.
        noteMove();
        out(BlastWatch::reportText(*counts));
    });

    write("level " + std::to_string(level_) + ": " + LevelPrinter::goal());
    const UserData* me = managers::DataManager::getInstance()->getMe();
    const int stars = me->getStars(level_);
    std::ostringstream player;
    player << "player: " << me->getLives() << (me->getLives() == 1 ? " life" : " lives") << "; best on level "
           << level_ << ": ";
    // Stars decide whether the level counts as won: with 0 stars the line says "not won yet" and
    // leaves the score out.
    if (stars > 0) {
        player << "score " << me->getScore(level_) << ", " << stars << (stars == 1 ? " star" : " stars");
    } else {
        player << "not won yet";
    }
    player << "; frontier: level " << me->getLastLevelCompleted();
    write(player.str());
}

// One callback body serves all six events; the name is captured by copy and compared when the
// event fires. Captions go through write(), so a move that caused one has its header above it.
void LevelRun::listen(const std::string& name) {
    listeners_.add(name, [this, name](engine::EventCustom* event) {
        const auto& names = game()->names;
        if (name == names.showVOTexts) {
            const auto* sound = static_cast<const std::string*>(event->getUserData());
            if (!sound) return;
            // Only these four sounds have a caption; any other sound file passes without a line.
            static const std::vector<std::pair<std::string, std::string>> captions = {
                {"audio/vo_good.mp3", "good"},
                {"audio/vo_yummy.mp3", "yummy"},
                {"audio/vo_wonderful.mp3", "wonderful"},
                {"audio/vo_fever.mp3", "kitchen fever"}};
            for (const auto& [file, text] : captions) {
                if (*sound == file) write("caption: " + text);
            }
        } else if (name == names.levelReadyGo) {
            write("caption: ready, go");
        } else if (name == names.levelComplete) {
            write("caption: level complete");
        } else if (name == names.gameManagerEndCustomerLeft) {
            write("caption: a customer left");
        } else if (name == names.finishTilesFunction) {
            write("every order is done: the level's end begins");
        } else if (name == names.gameManagerEnd) {
            // Writes nothing and only keeps the time. A later event overwrites an earlier one, so
            // endedAt() gives the last.
            endedAt_ = host_.elapsed();
        }
    });
}

// Gives the layer only while its own scene is the running one: null before the scene enters and
// again once another replaces it. Only the scene pointers are compared, so the old scene is not
// touched after the director has let it go. Since any frame can change the answer, callers ask
// again after a step.
InGameScene* LevelRun::scene() const {
    if (!scene_ || engine::Director::getInstance()->getRunningScene() != scene_) return nullptr;
    return layer_;
}

// Only stores the choice. The player itself is created by observe() once there is a board, and
// endsMatch matters only to the give-up answer in autoplayTap().
void LevelRun::setAutoplay(bool autoplay, bool endsMatch) {
    autoplay_ = autoplay;
    endsMatch_ = endsMatch;
}

void LevelRun::step() {
    host_.frame();
    observe();
}

void LevelRun::step(float dt) {
    // Zero, the default of the methods that pass a dt along, means the director's own interval.
    if (dt <= 0.0f) {
        step();
        return;
    }
    host_.frame(dt);
    observe();
}

// The order matters: the player acts first, then the new move's header and the counter's news are
// written, then the board if the move is at rest, and only then tutorial and popups. The last two
// may inject touches, which step a frame and enter this method again, so their flags are set
// before the touch.
void LevelRun::observe() {
    if (left_) return;
    InGameScene* level = scene();
    if (!level) {
        // Not entered yet, or replaced by another screen (a retry, the map).
        if (entered_) {
            left_ = true;
            write("the level was left");
            // A level already won or lost keeps its outcome when its scene goes. Otherwise the
            // outcome is set before writeResult(), because the result line reads it.
            if (outcome_ == Outcome::RUNNING) {
                outcome_ = Outcome::LEFT;
                writeResult();
            }
        }
        return;
    }
    entered_ = true;
    if (autoplay_ && !player_ && level->getBoard()) {
        auto* player = new AutomaticBoard(level->getBoard());
        player_ = player;
        player->release();  // the pointer holds its own reference
        player_->start();
    }
    // The player gets no time while the level is in any other run state, so it does not draw
    // chains during a pause.
    if (player_ && level->getRunState() == InGameScene::RUNNING) {
        player_->update(engine::Director::getInstance()->getDeltaTime());
    }
    catchUp();
    if (movePending_) {
        BehaviourMain* move = level->getBoard()->getCurrentBehaviour();
        // The board is written once per move, at the first look that finds it at rest. If a move
        // begins in frame 10 and resolves until frame 40, frames 10 to 39 leave the flag set and
        // frame 40 prints. No current move counts as rest too.
        if (!move || !move->isResolving()) {
            movePending_ = false;
            writeBoard();
        }
    }
    if (!firstBoardWritten_ && acceptsChain()) writeFirstBoard();
    watchTutorial();
    watchPopups();
}

// Polls the tutorial and writes each shown step once, then its end once.
void LevelRun::watchTutorial() {
    InGameScene* level = scene();
    Tutorial* tutorial = level ? level->getTutorial() : nullptr;
    if (!tutorial) return;
    const auto* scripted = dynamic_cast<const ScriptedTutorial*>(tutorial);
    const std::string name = scripted ? scripted->getName() : "tutorial";
    if (tutorial->isFinished()) {
        if (!tutorialOverWritten_) {
            tutorialOverWritten_ = true;
            write("tutorial " + name + (tutorial->wasForcedToEnd() ? " skipped" : " over"));
        }
        return;
    }
    Step* step = tutorial->getStep();
    if (!step) return;
    // A new index clears the shown flag, so the next step is written when it appears. The first
    // step needs no change, as the index starts at 0 with the flag clear.
    if (tutorial->getStepIndex() != tutorialStep_) {
        tutorialStep_ = tutorial->getStepIndex();
        tutorialStepShown_ = false;
    }
    if (step->isShown() && !tutorialStepShown_) {
        tutorialStepShown_ = true;
        const auto* design = dynamic_cast<const ScriptedStep*>(step);
        write("tutorial " + name + ", step " + std::to_string(tutorial->getStepIndex()) +
              (design ? " (" + design->getDesign().name + ")" : std::string()) + ":");
        for (const std::string& line : step->getTexts()) {
            if (!line.empty()) out("  \"" + line + "\"");
        }
        if (step->showsTapTexts()) out("  (a touch goes on)");
        const std::vector<int>& cells = level->getBoard()->getHandling()->getIndexesCanMatch();
        // An empty list adds no line, so a step that names no cells says nothing about them.
        if (!cells.empty()) {
            out("  allowed cells: " + BoardWords::chainText(cells) +
                (level->getBoard()->getHandling()->isOrderedMatch() ? ", in this order" : ", in any order"));
        }
        if (auto* paging = dynamic_cast<const PagingStep*>(step)) {
            out(std::string("  swipe the customers ") +
                (paging->getDirection() == PagingStep::Direction::FORWARD ? "to the next ones" : "back"));
        }
        if (step->getSkipButton() && step->getSkipButton()->isVisible()) out("  buttons: skip");
    }
    // The automatic player pages when a step waits for it, a second after each try.
    auto* paging = dynamic_cast<const PagingStep*>(step);
    if (player_ && paging && step->isShown() && !paging->hasEnded() &&
        level->getRunState() == InGameScene::RUNNING &&
        (lastSwipeAt_ < 0.0 || host_.elapsed() - lastSwipeAt_ >= 1.0)) {
        // Stored before the swipe, because swipeCustomers() steps a frame and comes back here
        // through observe(); the nested call would otherwise find the second elapsed and swipe
        // again.
        lastSwipeAt_ = host_.elapsed();
        swipeCustomers(paging->getDirection() == PagingStep::Direction::FORWARD);
    }
}

bool LevelRun::tutorialWaitsForSwipe() const {
    InGameScene* level = scene();
    Step* step = level && level->getTutorial() ? level->getTutorial()->getStep() : nullptr;
    // Casting a null step gives null, so no level, no tutorial and a step of another kind all
    // answer false.
    const auto* paging = dynamic_cast<const PagingStep*>(step);
    return paging && paging->isShown() && !paging->hasEnded();
}

bool LevelRun::tutorialStepChanging() const {
    InGameScene* level = scene();
    Step* step = level && level->getTutorial() ? level->getTutorial()->getStep() : nullptr;
    const auto* scripted = dynamic_cast<const ScriptedStep*>(step);
    return scripted && (scripted->hasEnded() || scripted->isShowPending());
}

// Both points are computed before the frame is stepped, so the gesture can finish even if that
// frame changes the scene. Drag and release then follow without a frame between them, which keeps
// the swipe quick.
void LevelRun::swipeCustomers(bool forward, float dt) {
    InGameScene* level = scene();
    CustomerArea* area = level ? level->getCustomerArea() : nullptr;
    if (!area) return;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Inside the area's swipe zone; to the left pages on, to the right goes back.
    const engine::Vec2 from = view->convertToScreen(area->convertToWorldSpace(engine::Vec2(320.0f, 200.0f)));
    // The finger travels 120 units either way in the area's own space: from 320 to 200 for
    // forward, from 320 to 440 for back.
    const engine::Vec2 to =
        view->convertToScreen(area->convertToWorldSpace(engine::Vec2(forward ? 200.0f : 440.0f, 200.0f)));
    touch(Touch::PRESS, from);
    step(dt);
    touch(Touch::DRAG, to);
    touch(Touch::RELEASE, to);
}

// Writes a move's header the first time the move is seen and does nothing on later calls, so the
// callbacks, write() and observe() can all call it freely. The move is recognised by its address,
// and lastMove_ holds it so that the address cannot be reused.
void LevelRun::noteMove() {
    InGameScene* level = scene();
    BehaviourMain* move = level && level->getBoard() ? level->getBoard()->getCurrentBehaviour() : nullptr;
    // The board runs a taken chain at once, inside the notification that hands it over, so what the
    // move causes may be heard before that notification reaches this run: each line first checks
    // whether a new move began.
    if (!move || move == lastMove_.get() || !move->isResolving()) return;
    lastMove_ = move;
    // A move can begin before observe() has found the board ready; the legend and first board
    // still have to stand above its header.
    if (!firstBoardWritten_) writeFirstBoard();
    std::vector<int> keys;
    if (dynamic_cast<BehaviourKitchenFever*>(move)) {
        // Not a move of the player's: the end of the level (or kitchen fever) fires every combo.
        for (const ChainTile& element : move->getChain())
            keys.push_back(element.key());
        movePending_ = true;
        out(std::string(level->getBoard()->getKitchenFever()->isStarted() ? "kitchen fever: " : "") +
            "every combo fires" + (keys.empty() ? ": none left" : ": " + BoardWords::chainText(keys)));
        // Compares the board remembered earlier with the board now; with no combo fired there is
        // nothing to compare.
        if (!keys.empty()) out(BlastWatch::clearedText(blasts_.cleared(*level->getBoard()->getMap())));
        return;
    }
    for (const ChainTile& element : level->getBoard()->getLastChain())
        keys.push_back(element.key());
    // Power-ups count as moves too, and are recognised by an empty last chain: the third move then
    // reads "move 3: a power-up". Automatic firing returned above and leaves the count alone.
    ++movesMade_;
    movePending_ = true;
    out("move " + std::to_string(movesMade_) + ": " +
        (keys.empty() ? "a power-up" : BoardWords::chainText(keys)));
    // The blasts have taken their cells by now (the fall only moves what stays).
    if (BlastWatch::firesCombos(level->getBoard()->getLastChain()))
        out(BlastWatch::clearedText(blasts_.cleared(*level->getBoard()->getMap())));
}

// The header comes first so that the counter's news stands below the move that caused it. These
// lines use out(), because write() would call this method again without end.
void LevelRun::catchUp() {
    noteMove();
    if (InGameScene* level = scene()) {
        for (const std::string& line : counter_.observe(*level))
            out(line);
    }
}

void LevelRun::write(const std::string& line) {
    catchUp();
    out(line);
}

void LevelRun::out(const std::string& line) {
    // Counted even when there is no transcript, so linesWritten() works for a silent run.
    ++lines_;
    if (transcript_) *transcript_ << line << '\n';
}

// Splits the printed text so that each of its lines is counted by out(). A final line break adds
// no empty line: "a\nb\n" gives two.
void LevelRun::outPrinted(const std::function<void(std::ostream&)>& print) {
    std::ostringstream text;
    print(text);
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);)
        out(line);
}

// Uses out() throughout, because noteMove() calls this before its own header is written and
// write() would let the counter's news slip in ahead of that header.
void LevelRun::writeFirstBoard() {
    firstBoardWritten_ = true;
    writeLegend();
    out(ScreenPrinter::buttonList(screens_.screen().buttons()) + ", and the chains");
    writeBoard();
}

void LevelRun::writeBoard() {
    if (scene()) outPrinted([this](std::ostream& text) { screens_.screen().print(text); });
}

void LevelRun::writeLegend() {
    outPrinted(LevelPrinter::printLegend);
}

// Closed popups are written before new ones, and a popup's text before the result it brings. The
// outcome is read from the win or lose popup being shown, not from the end events, and once set it
// is not changed here.
void LevelRun::watchPopups() {
    InGameScene* level = scene();
    const Screens::Changes changes = screens_.update(host_.elapsed());
    for (ScreenPrinter* popup : changes.closed)
        write("popup closed: " + popup->name());
    for (ScreenPrinter* popup : changes.appeared) {
        // outPrinted() bypasses write(), so the pending news is flushed by hand.
        catchUp();
        outPrinted([popup](std::ostream& text) { popup->print(text); });
    }
    if (outcome_ == Outcome::RUNNING) {
        if (level->getWinPopUp() && level->getWinPopUp()->isShown()) {
            outcome_ = Outcome::WON;
            writeResult();
        } else if (level->getLosePopUp() && level->getLosePopUp()->isShown()) {
            outcome_ = Outcome::LOST;
            writeResult();
        }
    }
    // Stays last, since a tap steps a frame and so runs observe() again inside this call.
    if (autoplay_) autoplayTap();
}

void LevelRun::autoplayTap() {
    struct Answer {
        const char* popup;
        const char* button;
        const char* line;
    };
    // The automatic player reads a message and ends the match when the moves run out.
    static const Answer kAnswers[] = {
        {"message", "close", "the automatic player closes the message"},
        {"out of moves", "give-up", "the automatic player gives up"},
    };
    ScreenPrinter* shown = screens_.shown();
    // A showing is identified by the time it came up, so the same popup gets a new answer when it
    // appears again. Until it has been up for kPopupSettle no tap is sent.
    if (!shown || screens_.shownSince(shown) == tappedAt_ ||
        host_.elapsed() - screens_.shownSince(shown) < Screens::kPopupSettle)
        return;
    for (const Answer& answer : kAnswers) {
        // With endsMatch_ off the out-of-moves offer stays up and is not marked as answered, so
        // turning it on later still lets the player give up.
        if (shown->name() != answer.popup || (!endsMatch_ && std::string(answer.button) == "give-up"))
            continue;
        // Once per showing (the tap itself steps a frame).
        tappedAt_ = screens_.shownSince(shown);
        for (const ScreenButton& button : shown->buttons()) {
            if (button.name != answer.button || !button.widget) continue;
            // Written before the tap, so that the line stands above whatever the tap causes.
            write(answer.line);
            tap(button.widget);
            break;
        }
    }
}

// Answers RUNNING when the frames run out first. With no limit it returns only once an outcome is
// set.
LevelRun::Outcome LevelRun::runToEnd(int maxFrames, float dt) {
    for (int frame = 0; !isOver() && (maxFrames <= 0 || frame < maxFrames); ++frame)
        step(dt);
    return outcome_;
}

bool LevelRun::acceptsChain() const {
    return whyNoChain().empty();
}

// The first check that applies gives the reason, so the order goes from general to particular; the
// scene must be tested before anything on it is read. A popup comes before the pause so that its
// name is reported.
std::string LevelRun::whyNoChain() const {
    InGameScene* level = scene();
    if (!level) return "the level is not on the screen";
    if (ScreenPrinter* shown = screens_.shown(); shown && shown->isPopup()) {
        return "the popup '" + shown->name() + "' is up";
    }
    if (isOver() || level->hasEnded()) return "the level is over";
    if (level->getRunState() != InGameScene::RUNNING) return "the level is paused";
    FoodBoard* board = level->getBoard();
    BehaviourMain* move = board->getCurrentBehaviour();
    // movePending_ also covers the time until observe() has written the board, so no new chain is
    // accepted before the result of the last one is in the transcript.
    if ((move && move->isResolving()) || movePending_) return "the last move is still resolving";
    if (!game()->inputEnabled || !board->getHandling()->isEnabled()) return "the board is locked";
    if (board->getHandling()->isSelecting()) return "a chain is being drawn";
    return "";
}

// Tests before stepping, so a ready board costs no frame, and once more after the last one: with
// maxFrames 1 it tests, steps and tests again. A level that is over answers false.
bool LevelRun::waitForChainInput(int maxFrames, float dt) {
    for (int frame = 0; !isOver() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        if (acceptsChain()) return true;
        step(dt);
    }
    return acceptsChain();
}

// Needs a running scene; touchCell() checks that. The point is worked out afresh for each touch,
// so it follows the layer if that moves.
engine::Vec2 LevelRun::screenPointOfCell(int key) const {
    // The chain handler reads a touch half a cell down and left of the tiles layer's cell point.
    engine::Node* tiles = scene()->getBoard()->getTilesLayer();
    const engine::Vec2 world = tiles->convertToWorldSpace(board::cellCenter(key));
    return engine::Director::getInstance()->getOpenGLView()->convertToScreen(world);
}

void LevelRun::touch(Touch phase, const engine::Vec2& screen) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    switch (phase) {
        case Touch::PRESS:
            view->handleTouchBegin(kTouchId, screen.x, screen.y);
            break;
        case Touch::DRAG:
            view->handleTouchMove(kTouchId, screen.x, screen.y);
            break;
        case Touch::RELEASE:
            view->handleTouchEnd(kTouchId, screen.x, screen.y);
            break;
        case Touch::CANCEL:
            view->handleTouchCancel(kTouchId, screen.x, screen.y);
            break;
    }
}

void LevelRun::touchCell(Touch phase, int key) {
    if (scene()) touch(phase, screenPointOfCell(key));
}

// A frame passes after the press and after each drag, so three keys take three frames. None
// follows the release: the board's answer shows in the transcript from the caller's next step on.
void LevelRun::playChain(const std::vector<int>& keys, float dt) {
    if (keys.empty() || !scene()) return;
    touchCell(Touch::PRESS, keys.front());
    step(dt);
    for (size_t i = 1; i < keys.size() && scene(); ++i) {
        touchCell(Touch::DRAG, keys[i]);
        step(dt);
    }
    touchCell(Touch::RELEASE, keys.back());
}

void LevelRun::tap(engine::Node* widget, float dt) {
    if (!widget) return;
    const engine::Size size = widget->getContentSize();
    const engine::Vec2 world =
        widget->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    // Computed before the frame is stepped, so the release lands where the press did and the
    // widget is not used again, even if the frame moves or removes it.
    const engine::Vec2 screen = engine::Director::getInstance()->getOpenGLView()->convertToScreen(world);
    touch(Touch::PRESS, screen);
    step(dt);
    touch(Touch::RELEASE, screen);
}

int LevelRun::stars() const {
    return LevelPrinter::starsFor(game()->actualMoney());
}

// The score is the game's current money, read at the call and not stored at the end. An example is
// "level 4: won, 1 star, score 500"; an outcome still RUNNING reads "unfinished".
std::string LevelRun::resultLine() const {
    const std::string score = "score " + std::to_string(game()->actualMoney());
    const std::string head = "level " + std::to_string(level_) + ": ";
    switch (outcome_) {
        case Outcome::WON: {
            const int count = stars();
            return head + "won, " + std::to_string(count) + (count == 1 ? " star, " : " stars, ") + score;
        }
        case Outcome::LOST:
            return head + "lost, " + LevelPrinter::lossReason() + ", " + score;
        case Outcome::LEFT:
            return head + "left, " + score;
        default:
            return head + "unfinished, " + score;
    }
}

// The first call wins. Calling it while the level still runs writes the "unfinished" line and uses
// up the end lines, so none follow when the level ends.
void LevelRun::writeResult() {
    if (resultWritten_) return;
    resultWritten_ = true;
    write(resultLine());
    const std::string problem = notSavedLine();
    write(problem.empty() ? savedLine() : problem);
}

std::string LevelRun::savedLine() const {
    const auto* manager = game();
    auto* data = managers::DataManager::getInstance();
    // What the file holds after the save, read back: memory may hold more than reached it.
    const std::optional<LocalDatabase::LevelRow> row = LocalDatabase::readLevel(*data->getDB(), level_);
    std::ostringstream saved;
    saved << "saved: level " << level_;
    if (row) {
        saved << " best score " << row->score << ", " << row->stars << (row->stars == 1 ? " star" : " stars")
              << ", retries " << row->lastRetry;
    } else {
        saved << " not in the save yet";
    }
    if (const std::optional<long long> clock = LocalDatabase::readUserLives(*data->getDB())) {
        // The save keeps the lives as a single number; a temporary UserData turns it into a count
        // without touching the player's own data.
        UserData stored;
        stored.setLives(*clock);
        saved << "; lives " << stored.getLives();
    } else {
        saved << "; no lives in the save";
    }
    saved << (manager->isLifeRefunded() ? " (the level's life given back)" : "") << "; new level unlocked "
          << (manager->newLevelUnlocked ? "yes" : "no");
    return saved.str();
}

// An empty answer means no save problem is known, and writeResult() then writes the saved line
// instead.
std::string notSavedLine() {
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + LocalDatabase::kFileName;
    switch (managers::DataManager::getInstance()->getSaveProblem()) {
        case managers::DataManager::SaveProblem::CannotOpen:
            return "not saved: the save file " + file +
                   " cannot be opened (damaged, not this game's, or it cannot be made); it was left as it "
                   "is, and this run's progress stays in memory only";
        case managers::DataManager::SaveProblem::CannotWrite:
            return "not saved: the save file " + file +
                   " cannot be written (read-only storage, or a full disk); this run's progress stays in "
                   "memory only";
        default:
            return "";
    }
}

}  // namespace moxiban::desktop
