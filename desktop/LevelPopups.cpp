#include "desktop/LevelPopups.h"

#include "desktop/LevelPrinter.h"
#include "desktop/PopupPrinter.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/InGameScene.h"
#include "game/level/popups/ExitGameOptionButton.h"
#include "game/level/popups/ExitMapPopUp.h"
#include "game/level/popups/ExtraButton.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/level/popups/PauseGameOptionButton.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/WinPopUp.h"
#include "game/level/widgets/BackButton.h"
#include "game/level/widgets/PlayButton.h"
#include "game/level/widgets/RetryButton.h"

namespace moxiban::desktop {

namespace {

using Level = std::function<InGameScene*()>;

bool lifeTaken() {
    return managers::GameManager::getInstance()->lifeTaken;
}

std::string scoreText() {
    const int money = managers::GameManager::getInstance()->actualMoney();
    const int stars = LevelPrinter::starsFor(money);
    return std::to_string(stars) + (stars == 1 ? " star" : " stars") + ", score " + std::to_string(money);
}

PopupPage exitToMap(const Level& level) {
    auto popup = [level]() { return level() ? level()->getExitMapPopUp() : nullptr; };
    return {"exit to map", [popup]() { return popup() && popup()->isShown(); },
            []() { return std::string("leave the level? the life the first move took is not given back"); },
            [popup]() {
                ExitGameOptionButton* buttons = popup() ? popup()->getButtons() : nullptr;
                return std::vector<ScreenButton>{
                    {"yes", "leave for the map", buttons ? buttons->getYesButton() : nullptr},
                    {"no", "back to the pause popup", buttons ? buttons->getNoButton() : nullptr}};
            }};
}

PopupPage pause(const Level& level) {
    auto popup = [level]() { return level() ? level()->getPausePopUp() : nullptr; };
    return {"pause", [popup]() { return popup() && popup()->isShown(); },
            [popup]() {
                std::string text =
                    "level " + std::to_string(LevelXMLReader::getInstance()->level) + " paused";
                if (popup()->getLivesLabel()) text += "; lives " + popup()->getLivesLabel()->getString();
                return text;
            },
            [popup]() {
                auto option = [&](int type) {
                    PauseGameOptionButton* button = popup() ? popup()->getOption(type) : nullptr;
                    return button ? button->getButton() : nullptr;
                };
                const bool taken = lifeTaken();
                return std::vector<ScreenButton>{
                    {"resume", "play on", option(PauseGameOptionButton::kResume)},
                    {"restart",
                     taken ? "start the level again; the life the first move took stays taken"
                           : "start the level again",
                     option(PauseGameOptionButton::kRestart)},
                    {"exit", taken ? "leave for the map, after a question" : "leave for the map",
                     option(PauseGameOptionButton::kExit)}};
            }};
}

PopupPage outOfMoves(const Level& level) {
    auto popup = [level]() { return level() ? level()->getOutOfMovesPopUp() : nullptr; };
    auto price = [popup]() {
        ExtraButton* extra = popup() ? popup()->getExtraButton() : nullptr;
        return extra && extra->getPriceLabel() ? extra->getPriceLabel()->getString() : std::string();
    };
    return {"out of moves", [popup]() { return popup() && popup()->isShown(); },
            []() {
                return "no moves left and orders still open: buy " + std::to_string(InGameScene::kMoreMoves) +
                       " more moves, or give up";
            },
            [popup, price]() {
                ExtraButton* extra = popup() ? popup()->getExtraButton() : nullptr;
                BackButton* back = popup() ? popup()->getBackButton() : nullptr;
                return std::vector<ScreenButton>{
                    {"buy-moves", std::to_string(InGameScene::kMoreMoves) + " more moves for " + price(),
                     extra ? extra->getButton() : nullptr},
                    {"give-up", "end the level lost", back ? back->getButton() : nullptr}};
            }};
}

PopupPage won(const Level& level) {
    auto popup = [level]() { return level() ? level()->getWinPopUp() : nullptr; };
    return {"level won", [popup]() { return popup() && popup()->isShown(); }, scoreText,
            [popup]() {
                PostGamePlayButton* next = popup() ? popup()->getContinueButton() : nullptr;
                RetryButtonWin* retry = popup() ? popup()->getRetryButton() : nullptr;
                return std::vector<ScreenButton>{
                    {"continue", "go on to the map", next ? next->getButton() : nullptr},
                    {"retry", "play the level again", retry ? retry->getButton() : nullptr}};
            }};
}

PopupPage lost(const Level& level) {
    auto popup = [level]() { return level() ? level()->getLosePopUp() : nullptr; };
    return {"level lost", [popup]() { return popup() && popup()->isShown(); },
            []() {
                return LevelPrinter::lossReason() + ", score " +
                       std::to_string(managers::GameManager::getInstance()->actualMoney());
            },
            [popup]() {
                RetryButton* retry = popup() ? popup()->getRetryButton() : nullptr;
                BackButton* back = popup() ? popup()->getBackButton() : nullptr;
                const int lives = managers::DataManager::getInstance()->getMe()->getLives();
                return std::vector<ScreenButton>{
                    {"retry",
                     "play the level again; " + std::to_string(lives) + (lives == 1 ? " life" : " lives") +
                         " left",
                     retry ? retry->getButton() : nullptr},
                    {"exit", "go back to the map", back ? back->getButton() : nullptr}};
            }};
}

}  // namespace

std::vector<std::unique_ptr<ScreenPrinter>> levelPopups(const Level& level) {
    std::vector<std::unique_ptr<ScreenPrinter>> popups;
    for (PopupPage page : {exitToMap(level), pause(level), outOfMoves(level), won(level), lost(level)})
        popups.push_back(std::make_unique<PopupPrinter>(std::move(page)));
    return popups;
}

}  // namespace moxiban::desktop
