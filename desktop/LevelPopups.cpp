/*
 * Builds one page for each popup that can cover a level: a name, a test for being shown, a text
 * and a list of named buttons, the last three as functions run when the page is used. Those that
 * need a popup fetch it again through the level getter or a manager, so a page keeps no popup
 * pointer between calls and can outlive a scene. levelPopups wraps the pages in printers, ordered
 * by which covers which. The shown test has to come first, because several of the texts and button
 * lists use the popup without testing it.
 */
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
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/ExitGameOptionButton.h"
#include "game/level/popups/ExitMapPopUp.h"
#include "game/level/popups/ExtraButton.h"
#include "game/level/popups/LosePopUp.h"
#include "game/level/popups/OutOfMovesPopUp.h"
#include "game/level/popups/PauseGameOptionButton.h"
#include "game/level/popups/PausePopUp.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/level/popups/WinPopUp.h"
#include "game/level/widgets/BackButton.h"
#include "game/level/widgets/PlayButton.h"
#include "game/level/widgets/RetryButton.h"
#include "game/services/IAPManager.h"
#include "game/utils/NotificationPopUp.h"

namespace moxiban::desktop {

namespace {

using Level = std::function<InGameScene*()>;

// Read from the game manager at the moment of the call, so the pause page changes its wording once
// the flag is set.
bool lifeTaken() {
    return managers::GameManager::getInstance()->lifeTaken;
}

// The stars are worked out from the money, not read from the popup: with goals of 70, 110 and 150,
// money of 120 gives "2 stars, score 120". Exactly one star takes the singular, so none reads "0
// stars".
std::string scoreText() {
    const int money = managers::GameManager::getInstance()->actualMoney();
    const int stars = LevelPrinter::starsFor(money);
    return std::to_string(stars) + (stars == 1 ? " star" : " stars") + ", score " + std::to_string(money);
}

PopupPage exitToMap(const Level& level) {
    // The getter is captured by value, so the page can outlive the call that built it. It answers
    // null when no level runs, which the shown test turns into false; the other level popups below
    // repeat this pattern.
    auto popup = [level]() { return level() ? level()->getExitMapPopUp() : nullptr; };
    return {"exit to map", [popup]() { return popup() && popup()->isShown(); },
            []() { return std::string("leave the level? the life the first move took is not given back"); },
            [popup]() {
                // One object holds both buttons. Without it the two entries stay in the list with
                // null buttons, so the list keeps its names and length.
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
                // Uses the popup without a null test, so it may run only while the shown test
                // answers true. The lives part is left out when the popup has no lives label.
                std::string text =
                    "level " + std::to_string(LevelXMLReader::getInstance()->level) + " paused";
                if (popup()->getLivesLabel()) text += "; lives " + popup()->getLivesLabel()->getString();
                return text;
            },
            [popup]() {
                // Turns an option type into its engine button, or null when the popup or the
                // option is missing. Capturing by reference holds because it is called only before
                // the enclosing function returns.
                auto option = [&](int type) {
                    PauseGameOptionButton* button = popup() ? popup()->getOption(type) : nullptr;
                    return button ? button->getButton() : nullptr;
                };
                // Read once for each listing, so both descriptions agree: with a life taken,
                // restart says that it stays taken and exit announces the question of the "exit to
                // map" page.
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
    // The price is the text on the popup's own label, not a figure computed here. A missing popup,
    // button or label gives an empty string.
    auto price = [popup]() {
        ExtraButton* extra = popup() ? popup()->getExtraButton() : nullptr;
        return extra && extra->getPriceLabel() ? extra->getPriceLabel()->getString() : std::string();
    };
    return {"out of moves", [popup]() { return popup() && popup()->isShown(); },
            []() {
                // The button's description uses the same constant, so both follow a change to the
                // size of the offer.
                return "no moves left and orders still open: buy " + std::to_string(InGameScene::kMoreMoves) +
                       " more moves, or give up";
            },
            [popup, price]() {
                // Each widget is tested on its own, so a missing one gives a null button in its
                // entry without affecting the other.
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
    // scoreText is passed as the function itself, so the money and stars are read when the page is
    // printed, not when it is built.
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
                // Reason and score both come from the game manager's counts at print time, so this
                // text needs no popup.
                return LevelPrinter::lossReason() + ", score " +
                       std::to_string(managers::GameManager::getInstance()->actualMoney());
            },
            [popup]() {
                RetryButton* retry = popup() ? popup()->getRetryButton() : nullptr;
                BackButton* back = popup() ? popup()->getBackButton() : nullptr;
                // Lives come from the player's data, not from the popup. One reads "1 life left",
                // none "0 lives left".
                const int lives = managers::DataManager::getInstance()->getMe()->getLives();
                return std::vector<ScreenButton>{
                    {"retry",
                     "play the level again; " + std::to_string(lives) + (lives == 1 ? " life" : " lives") +
                         " left",
                     retry ? retry->getButton() : nullptr},
                    {"exit", "go back to the map", back ? back->getButton() : nullptr}};
            }};
}

// A message box while it waits to be closed (the store's says how a purchase went).
PopupPage message(const std::string& name, const std::function<NotificationPopUp*()>& box) {
    auto shown = [box]() {
        // A box counts as shown only once its close button is visible, so one that is on screen
        // but cannot be closed yet is not reported. The text and button functions below rely on
        // this test, since they use the box untested.
        NotificationPopUp* popup = box();
        return popup && popup->isShowed() && popup->getCloseButton() && popup->getCloseButton()->isVisible();
    };
    return {name, shown,
            [box]() {
                std::string text;
                // Empty lines are skipped, and the separator goes only before a line that follows
                // printed text: "A", "" and "B" give "A / B".
                for (int line = 0; line < NotificationPopUp::LINE_COUNT; ++line) {
                    const std::string words = box()->getLine(line)->getString();
                    if (words.empty()) continue;
                    text += (text.empty() ? "" : " / ") + words;
                }
                return text;
            },
            [box]() {
                return std::vector<ScreenButton>{{"close", "close the message", box()->getCloseButton()}};
            }};
}

// An id outside the three listed still gets a distinct name, such as "booster 5003".
std::string boosterName(int id) {
    switch (id) {
        case 5000:
            return "double cash";
        case 5001:
            return "mood relief";
        case 5002:
            return "special mix";
        default:
            return "booster " + std::to_string(id);
    }
}

PopupPage boosterShop(const Level& level) {
    auto popup = [level]() { return level() ? level()->getBoosterBuyPopup() : nullptr; };
    return {"booster shop", [popup]() { return popup() && popup()->isShown(); },
            [popup]() {
                // The popup's current booster id selects both the name and the player's stock, so
                // one page serves whichever booster the shop is showing. The pack size of 7 is
                // plain text here and in the button's description, and both must change together.
                const int id = popup()->getBoosterId();
                return boosterName(id) + ": you have " +
                       std::to_string(managers::DataManager::getInstance()->getMe()->getBooster(id)) +
                       "; 1 for " + popup()->getSinglePrice() + ", 7 for " + popup()->getPackPrice();
            },
            [popup]() {
                // Fetched once and used untested, so the entries all describe the same popup and
                // the shown test must have passed.
                BoosterBuyPopup* shop = popup();
                return std::vector<ScreenButton>{
                    {"buy-one", "buy one for " + shop->getSinglePrice(), shop->getBuyButton()},
                    {"buy-seven", "buy 7 for " + shop->getPackPrice(), shop->getBuyOfferButton()},
                    {"close", "back to the level", shop->getCloseButton()}};
            }};
}

PopupPage powerPlay(const Level& level) {
    auto popup = [level]() { return level() ? level()->getPowerBuyPopup() : nullptr; };
    // Runs parallel to PowerBuyPopup::kPowerUps by index: if one is reordered the other must
    // follow, or a button named for one power-up selects another. Static storage lets the
    // functions below use the array without capturing it, after powerPlay has returned.
    static const char* const kNames[] = {"cinnamon-roll", "rainbow-ice-cream", "coffee-maker"};
    return {
        "power play", [popup]() { return popup() && popup()->isShown(); },
        [popup]() {
            UserData* me = managers::DataManager::getInstance()->getMe();
            std::string text = "choose a power-up to place or buy; you have";
            // Each power-up is listed with the player's stock, and the one whose id the popup
            // holds is marked as chosen. When the popup holds some other id, none is marked.
            for (int i = 0; i < 3; ++i) {
                const int id = PowerBuyPopup::kPowerUps[i];
                text += std::string(i == 0 ? " " : ", ") + kNames[i] + " " +
                        std::to_string(me->getPowerUp(id)) + (popup()->getPowerId() == id ? " (chosen)" : "");
            }
            return text;
        },
        [popup]() {
            PowerBuyPopup* shop = popup();
            std::vector<ScreenButton> buttons;
            for (int i = 0; i < 3; ++i)
                buttons.push_back({kNames[i], "choose it", shop->getSelector(PowerBuyPopup::kPowerUps[i])});
            // A tag without a label gives an empty price instead of a null access. The same tag
            // finds the panel button below, which keeps each price with its button.
            auto price = [shop](int tag) {
                return shop->getPriceLabel(tag) ? shop->getPriceLabel(tag)->getString() : std::string();
            };
            buttons.push_back({"use-now", "place one you have on the board (then: place CELL)",
                               shop->getPanelButton(PowerBuyPopup::kUseTag)});
            buttons.push_back({"buy-one", "buy one for " + price(PowerBuyPopup::kBuyOneTag),
                               shop->getPanelButton(PowerBuyPopup::kBuyOneTag)});
            buttons.push_back({"buy-seven", "buy 7 for " + price(PowerBuyPopup::kBuySevenTag),
                               shop->getPanelButton(PowerBuyPopup::kBuySevenTag)});
            buttons.push_back({"close", "back to the level", shop->getCloseButton()});
            return buttons;
        }};
}

}  // namespace

// Gives other files the local builder, so a message box outside a level follows the same shown
// test and text layout.
PopupPage messageBoxPage(const std::string& name, const std::function<NotificationPopUp*()>& box) {
    return message(name, box);
}

std::vector<std::unique_ptr<ScreenPrinter>> levelPopups(const Level& level) {
    // The order matters: a caller that takes the first shown printer gets the popup on top. The
    // message boxes therefore lead, and the exit confirmation stands before the pause popup that
    // its "no" returns to.
    std::vector<std::unique_ptr<ScreenPrinter>> popups;
    // Taken by value because the elements of a braced list are const: each page is copied once,
    // and the copy is then moved into its printer.
    for (PopupPage page :
         {message("store", [] { return managers::IAPManager::getInstance()->getMessageBox(); }),
          message("message", [] { return managers::DataManager::getInstance()->getMessageBox(); }),
          boosterShop(level), powerPlay(level), exitToMap(level), pause(level), outOfMoves(level), won(level),
          lost(level)})
        popups.push_back(std::make_unique<PopupPrinter>(std::move(page)));
    return popups;
}

}  // namespace moxiban::desktop
