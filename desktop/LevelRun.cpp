#include "desktop/LevelRun.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "desktop/GameHost.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "game/board/AutomaticBoard.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardText.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/CustomListeners.h"
#include "game/level/InGameScene.h"
#include "game/level/popups/ExitMapPopUp.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/WinPopUp.h"

namespace moxiban::desktop {

namespace {

enum TouchPhase { kBegin, kMove, kEnd };
constexpr int kTouchId = 1;
// A popup that slides in is tapped once it has come to rest.
constexpr double kPopupSettle = 1.0;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

}  // namespace

LevelRun::LevelRun(GameHost& host, int level, std::ostream* transcript)
    : host_(host), level_(level), transcript_(transcript) {}

LevelRun::~LevelRun() {
    listeners_.clear();
    engine::NotificationCenter::getInstance()->removeAllObservers(observer_);
    engine::safeRelease(observer_);
    engine::safeRelease(player_);
}

bool LevelRun::open() {
    auto* reader = LevelXMLReader::getInstance();
    // Always read afresh: a level played before in this process may have changed its records.
    reader->level = -1;
    reader->load(level_);
    if (!reader->isPlayable()) {
        error_ = "level " + std::to_string(level_) + " cannot be played (missing or broken level file)";
        return false;
    }
    scene_ = InGameScene::createScene();
    layer_ = scene_ ? dynamic_cast<InGameScene*>(scene_->getChildren().front()) : nullptr;
    if (!layer_) {
        scene_ = nullptr;
        error_ = "the level scene of level " + std::to_string(level_) + " could not be built";
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene_);
    const auto& names = game()->names;
    for (const std::string* name :
         {&names.showVOTexts, &names.levelReadyGo, &names.levelComplete, &names.gameManagerEndCustomerLeft,
          &names.finishTilesFunction, &names.gameManagerEnd}) {
        listen(*name);
    }
    observer_ = engine::Node::create();
    observer_->retain();
    engine::NotificationCenter::getInstance()->addObserver(
        observer_,
        [this](engine::Ref*) {
            if (!scene()) return;
            pendingChain_.clear();
            for (const ChainTile& element : scene()->getBoard()->getHandling()->getChainTiles()) {
                pendingChain_.push_back(element.key());
            }
            movePending_ = true;
        },
        board::eventNames().onMatchTiles);
    engine::NotificationCenter::getInstance()->addObserver(
        observer_, [this](engine::Ref*) { write("the chain does not match: no move"); },
        board::eventNames().onMatchWrong);

    const int orders =
        static_cast<int>(reader->gameMode == 1 ? reader->glasses.size() : reader->customers.size());
    std::ostringstream head;
    head << "level " << level_ << ": " << reader->moves << " moves, " << orders
         << (reader->gameMode == 1 ? " milkshakes" : " customers") << ", star goals "
         << reader->getStarGoal(0) << "/" << reader->getStarGoal(1) << "/" << reader->getStarGoal(2);
    write(head.str());
    return true;
}

void LevelRun::listen(const std::string& name) {
    listeners_.add(name, [this, name](engine::EventCustom* event) {
        const auto& names = game()->names;
        if (name == names.showVOTexts) {
            const auto* sound = static_cast<const std::string*>(event->getUserData());
            if (!sound) return;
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
            write("the orders are done: the level's end begins");
        } else if (name == names.gameManagerEnd) {
            endedAt_ = host_.elapsed();
        }
    });
}

InGameScene* LevelRun::scene() const {
    if (!scene_ || engine::Director::getInstance()->getRunningScene() != scene_) return nullptr;
    return layer_;
}

void LevelRun::setAutoplay(bool autoplay, bool endsMatch) {
    autoplay_ = autoplay;
    endsMatch_ = endsMatch;
}

void LevelRun::step() {
    host_.frame();
    observe();
}

void LevelRun::step(float dt) {
    if (dt <= 0.0f) {
        step();
        return;
    }
    host_.frame(dt);
    observe();
}

void LevelRun::observe() {
    if (isOver()) return;
    InGameScene* level = scene();
    if (!level) {
        // Not entered yet, or replaced by another screen (a retry, the map).
        if (entered_) {
            outcome_ = Outcome::LEFT;
            write("the level was left");
        }
        return;
    }
    entered_ = true;
    if (autoplay_ && !player_ && level->getBoard()) {
        player_ = new AutomaticBoard(level->getBoard());
        player_->start();
    }
    if (player_ && level->getRunState() == InGameScene::RUNNING) {
        player_->update(engine::Director::getInstance()->getDeltaTime());
    }
    if (movePending_) {
        BehaviourMain* move = level->getBoard()->getCurrentBehaviour();
        if (!move || !move->isResolving()) writeMove();
    }
    watchPopups();
}

void LevelRun::write(const std::string& line) {
    if (transcript_) *transcript_ << line << '\n';
}

void LevelRun::writeMove() {
    movePending_ = false;
    ++movesMade_;
    InGameScene* level = scene();
    if (!level) return;
    std::ostringstream line;
    line << "move " << movesMade_ << ":";
    for (int key : pendingChain_)
        line << ' ' << cellName(key);
    write(line.str());
    write(boardGrid(BoardText::toText(*level->getBoard()->getMap())));
    writeStatus();
}

void LevelRun::writeBoard() {
    InGameScene* level = scene();
    if (!level) return;
    write(boardGrid(BoardText::toText(*level->getBoard()->getMap())));
    writeStatus();
}

void LevelRun::writeStatus() {
    const auto* manager = game();
    const auto* reader = LevelXMLReader::getInstance();
    std::ostringstream status;
    status << "moves left " << manager->actualMoves() << ", money " << manager->actualMoney();
    int goal = -1;
    for (int i = 0; i < 3 && goal < 0; ++i) {
        if (manager->actualMoney() < reader->getStarGoal(i)) goal = reader->getStarGoal(i);
    }
    if (goal >= 0) {
        status << " (next goal " << goal << ")";
    } else {
        status << " (every goal reached)";
    }
    status << ", " << (reader->gameMode == 1 ? "milkshakes" : "customers") << " served "
           << manager->ordersDone() << " of " << manager->allCustomers() << ", lost "
           << manager->getLostCustomers();
    write(status.str());
}

void LevelRun::watchPopups() {
    InGameScene* level = scene();
    const std::vector<std::pair<std::string, bool>> popups = {
        {"pause", level->getPausePopUp() && level->getPausePopUp()->isShown()},
        {"exit to map", level->getExitMapPopUp() && level->getExitMapPopUp()->isShown()},
        {"out of moves", level->getOutOfMovesPopUp() && level->getOutOfMovesPopUp()->isShown()},
        {"level won", level->getWinPopUp() && level->getWinPopUp()->isShown()},
        {"level lost", level->getLosePopUp() && level->getLosePopUp()->isShown()},
    };
    std::vector<std::string> shown;
    for (const auto& [name, isShown] : popups) {
        if (!isShown) continue;
        shown.push_back(name);
        if (std::find(shownPopups_.begin(), shownPopups_.end(), name) == shownPopups_.end()) {
            write("popup: " + name);
            if (name == "out of moves") outOfMovesSince_ = host_.elapsed();
        }
    }
    shownPopups_ = shown;
    if (level->getWinPopUp() && level->getWinPopUp()->isShown()) {
        outcome_ = Outcome::WON;
    } else if (level->getLosePopUp() && level->getLosePopUp()->isShown()) {
        outcome_ = Outcome::LOST;
    }
    // The automatic player ends the match when the moves run out.
    OutOfMovesPopUp* outOfMoves = level->getOutOfMovesPopUp();
    if (autoplay_ && endsMatch_ && outOfMoves && outOfMoves->isShown() && outOfMovesSince_ >= 0.0 &&
        host_.elapsed() - outOfMovesSince_ >= kPopupSettle) {
        outOfMovesSince_ = -1.0;
        write("the automatic player ends the match");
        tap(engine::ui::Helper::seekWidgetByName(outOfMoves, "backBtn"));
    }
}

LevelRun::Outcome LevelRun::runToEnd(int maxFrames, float dt) {
    for (int frame = 0; !isOver() && (maxFrames <= 0 || frame < maxFrames); ++frame)
        step(dt);
    return outcome_;
}

bool LevelRun::acceptsChain() const {
    InGameScene* level = scene();
    if (!level || isOver() || level->getRunState() != InGameScene::RUNNING || !game()->inputEnabled)
        return false;
    FoodBoard* board = level->getBoard();
    BehaviourMain* move = board->getCurrentBehaviour();
    return board->getHandling()->isEnabled() && !board->getHandling()->isSelecting() &&
           (!move || !move->isResolving()) && !movePending_;
}

bool LevelRun::waitForChainInput(int maxFrames, float dt) {
    for (int frame = 0; !isOver() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        if (acceptsChain()) return true;
        step(dt);
    }
    return acceptsChain();
}

engine::Vec2 LevelRun::screenPointOfCell(int key) const {
    // The chain handler reads a touch half a cell down and left of the tiles layer's cell point.
    engine::Node* tiles = scene()->getBoard()->getTilesLayer();
    const engine::Vec2 world = tiles->convertToWorldSpace(board::cellCenter(key));
    return engine::Director::getInstance()->getOpenGLView()->convertToScreen(world);
}

void LevelRun::touch(int phase, const engine::Vec2& screen) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    switch (phase) {
        case kBegin:
            view->handleTouchBegin(kTouchId, screen.x, screen.y);
            break;
        case kMove:
            view->handleTouchMove(kTouchId, screen.x, screen.y);
            break;
        default:
            view->handleTouchEnd(kTouchId, screen.x, screen.y);
            break;
    }
}

void LevelRun::playChain(const std::vector<int>& keys, float dt) {
    if (keys.empty() || !scene()) return;
    engine::Vec2 last = screenPointOfCell(keys.front());
    touch(kBegin, last);
    step(dt);
    for (size_t i = 1; i < keys.size() && scene(); ++i) {
        last = screenPointOfCell(keys[i]);
        touch(kMove, last);
        step(dt);
    }
    touch(kEnd, last);
}

void LevelRun::tap(engine::Node* widget, float dt) {
    if (!widget) return;
    const engine::Size size = widget->getContentSize();
    const engine::Vec2 world =
        widget->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    const engine::Vec2 screen = engine::Director::getInstance()->getOpenGLView()->convertToScreen(world);
    touch(kBegin, screen);
    step(dt);
    touch(kEnd, screen);
}

int LevelRun::stars() const {
    const auto* reader = LevelXMLReader::getInstance();
    const int money = game()->actualMoney();
    int stars = 0;
    for (int i = 0; i < 3; ++i) {
        if (money >= reader->getStarGoal(i)) stars = i + 1;
    }
    return stars;
}

std::string LevelRun::resultLine() const {
    const auto* manager = game();
    const std::string score = "score " + std::to_string(manager->actualMoney());
    const std::string head = "level " + std::to_string(level_) + ": ";
    switch (outcome_) {
        case Outcome::WON: {
            const int count = stars();
            return head + "won, " + std::to_string(count) + (count == 1 ? " star, " : " stars, ") + score;
        }
        case Outcome::LOST: {
            std::string reason = "out of moves";
            if (manager->orderCheck()) {
                reason = "money goal missed";
            } else if (!manager->canServeCustomers()) {
                reason = "too many customers lost";
            }
            return head + "lost, " + reason + ", " + score;
        }
        case Outcome::LEFT:
            return head + "left, " + score;
        default:
            return head + "unfinished, " + score;
    }
}

void LevelRun::writeResult() {
    write(resultLine());
    const auto* manager = game();
    const UserData* me = managers::DataManager::getInstance()->getMe();
    std::ostringstream saved;
    saved << "saved: level " << level_ << " best score " << me->getScore(level_) << ", "
          << me->getStars(level_) << (me->getStars(level_) == 1 ? " star" : " stars") << ", retries "
          << me->getLastRetry(level_) << "; lives " << me->getLives()
          << (manager->isLifeRefunded() ? " (the level's life given back)" : "") << "; new level unlocked "
          << (manager->newLevelUnlocked ? "yes" : "no");
    write(saved.str());
}

int LevelRun::parseCell(const std::string& name) {
    if (name.size() != 2) return -1;
    const int column = name[0] - 'a';
    const int row = name[1] - '1';
    if (!board::isOnBoard(row, column)) return -1;
    return board::keyOf(row, column);
}

std::string LevelRun::cellName(int key) {
    if (!board::isValidKey(key)) return "??";
    return std::string(1, static_cast<char>('a' + board::columnOf(key))) +
           static_cast<char>('1' + board::rowOf(key));
}

bool LevelRun::parseChain(const std::string& line, std::vector<int>& keys, std::string& bad) {
    keys.clear();
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const int key = parseCell(word);
        if (key < 0) {
            bad = word;
            keys.clear();
            return false;
        }
        keys.push_back(key);
    }
    return !keys.empty();
}

std::string LevelRun::boardGrid(const std::string& boardText) {
    std::istringstream lines(boardText);
    std::string grid;
    int row = board::kRows;
    for (std::string line; std::getline(lines, line) && row > 0; --row) {
        grid += "  " + std::to_string(row) + " |" + line + "\n";
    }
    grid += "    +------------------------\n      a  b  c  d  e  f  g  h";
    return grid;
}

}  // namespace moxiban::desktop
