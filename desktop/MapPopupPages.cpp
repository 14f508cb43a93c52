/*
 * Builds the printers for the map's popups, each as a PopupPage of small functions: whether the
 * popup is up, what it says, and which buttons it has. Apart from the native question, a page
 * holds just the borrowed map layer and looks its popup up again on each call, so a popup made or
 * dropped later is noticed. The text and button functions use what they find without a null check,
 * so they may run only while the page's shown function answers true. Buttons carry live widget
 * pointers, and some also carry a prepare step that scrolls to the widget or gives the answer
 * itself.
 */
#include "desktop/MapPopupPages.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/PopupPrinter.h"
#include "desktop/StartScreens.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Slider.h"
#include "game/frontend/map/MapScene.h"
#include "game/level/tutorial/TapStep.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/EnvironmentUtils.h"

namespace moxiban::desktop {

namespace {

// A button of a popup: the layout's widget, the name typed, what it does.
struct Row {
    const char* widget;
    const char* name;
    const char* meaning;
};

// Turns a table into buttons in table order, leaving out a widget the layout lacks or does not
// show. With the roadblock's three rows and a hidden "askBtn", the result is close and buy. The
// names come from the table, so they stay the same whichever rows drop out.
std::vector<ScreenButton> rows(engine::Node* root, const std::vector<Row>& table) {
    std::vector<ScreenButton> shown;
    for (const Row& row : table) {
        // A null root gives a null widget for each row, and so an empty list instead of a search
        // in nothing.
        engine::Node* widget = root ? engine::ui::Helper::seekWidgetByName(root, row.widget) : nullptr;
        if (widget && StartScreens::visibleUpTo(widget, root))
            shown.push_back({row.name, row.meaning, widget});
    }
    return shown;
}

std::string texts(engine::Node* root) {
    return StartScreens::joined(StartScreens::visibleTexts(root));
}

// The offer's tree scrolled into its view, so the tap lands inside.
void scrollTo(engine::ui::ScrollView* view, engine::Node* tree) {
    const float viewHeight = view->getContentSize().height;
    const float innerHeight = view->getInnerContainerSize().height;
    // Takes the tree's y as its lower edge inside the inner container. With a view 400 high and a
    // tree 100 high at y 700, centred is 150 - 700 = -550.
    const float centred = (viewHeight - tree->getContentSize().height) / 2.0f - tree->getPositionY();
    // The inner container may move from viewHeight - innerHeight (top end in view) up to 0 (bottom
    // end). With an inner height of 1000 the range is -600 to 0: -550 stays, while a tree at y 50
    // gives 100 and is held at 0. std::clamp needs its low bound not above its high one, so the
    // inner container must be at least as high as the view.
    view->setInnerContainerPosition(engine::Vec2(0.0f, std::clamp(centred, viewHeight - innerHeight, 0.0f)));
}

}  // namespace

std::unique_ptr<ScreenPrinter> MapPopupPages::roadblock(MapScene* layer) {
    // Captured by value in the page's functions, which run long after this function has returned;
    // a reference to this local would dangle.
    auto find = [layer] { return layer->getRoadblockPopUp(); };
    return std::make_unique<PopupPrinter>(
        PopupPage{"roadblock", [find] { return find() && find()->isShown(); },
                  [find] {
                      std::string text = texts(find()->getLayout());
                      // One picture counts as one friend who helped, so an empty list reads "0
                      // friends have helped" and a single one "1 friend has helped".
                      const size_t gold = static_cast<size_t>(find()->getPictures().size());
                      return text + "; " + std::to_string(gold) +
                             (gold == 1 ? " friend has" : " friends have") + " helped";
                  },
                  [find] {
                      return rows(find()->getLayout(),
                                  {{"closeXBtn", "close", "close it"},
                                   {"askBtn", "ask", "ask friends for help (log in first without them)"},
                                   {"refillBtn", "buy", "buy the roadblock pass"}});
                  }});
}

std::unique_ptr<ScreenPrinter> MapPopupPages::roadblockTutorial(MapScene* layer) {
    // Walks from the layer to the tutorial's current step and gives null at the first gap, so the
    // page counts as up only when there is a button to tap.
    auto step = [layer]() -> TapStep* {
        RoadblockPopUp* popup = layer->getRoadblockPopUp();
        ScriptedTutorial* tutorial = popup ? popup->getTutorial() : nullptr;
        // A tutorial may be at a step of another type; the cast then gives null and the page is
        // not shown.
        auto* shown = tutorial ? dynamic_cast<TapStep*>(tutorial->getStep()) : nullptr;
        return shown && shown->getTapButton() && StartScreens::visibleUpTo(shown->getTapButton(), popup)
                   ? shown
                   : nullptr;
    };
    return std::make_unique<PopupPrinter>(PopupPage{
        "roadblock tutorial", [step] { return step() != nullptr; },
        [step] { return texts(step()->getStepNode()); },
        [step] {
            return std::vector<ScreenButton>{{"tap",
                                              "a touch anywhere ends the step (the first roadblock opens)",
                                              step()->getTapButton()}};
        }});
}

std::unique_ptr<ScreenPrinter> MapPopupPages::boosterShop(MapScene* layer) {
    auto find = [layer] { return layer->getBoostersPopup(); };
    return std::make_unique<PopupPrinter>(PopupPage{
        "booster shop", [find] { return find() && find()->isShown(); },
        [find] {
            BoostersPopup* shop = find();
            // The open tab decides which slots are listed. The button function asks the same
            // question and walks the same slots, so row 2 in the text is `buy-2` among the
            // buttons.
            const bool bundles = shop->isBundleTab();
            std::ostringstream out;
            out << (bundles ? "bundles" : "single boosters") << ":";
            int row = 0;
            for (const auto& slot : shop->getSlots(bundles)) {
                std::string lines;
                // Joins an offer's lines with single spaces: the space goes in front of a line
                // only when something is there already, so "A" and "B" give "A B".
                for (const std::string& line : slot->getLines())
                    lines += (lines.empty() ? "" : " ") + line;
                out << "\n    " << ++row << ". " << lines << ", " << slot->getPrice()
                    << (slot->getBuyButton()->isEnabled() ? "" : " (locked)");
            }
            return out.str();
        },
        [find] {
            BoostersPopup* shop = find();
            std::vector<ScreenButton> shown = rows(shop->getLayout(), {{"closeXBtn", "close", "close it"}});
            // Both tab buttons are listed whichever tab is open, without the visibility test that
            // rows makes.
            shown.push_back({"bundles", "the bundles tab", shop->getTabButton(true)});
            shown.push_back({"singles", "the single boosters tab", shop->getTabButton(false)});
            const bool bundles = shop->isBundleTab();
            engine::ui::ScrollView* view = shop->getView(bundles);
            int row = 0;
            for (const auto& slot : shop->getSlots(bundles)) {
                engine::Node* tree = slot->getTree();
                // Braces evaluate their parts from left to right, so ++row in the name is done
                // before the meaning reads row: the first offer is "buy-1" with "buy offer 1". A
                // constructor call in parentheses would not promise that order.
                ScreenButton buy{"buy-" + std::to_string(++row), "buy offer " + std::to_string(row),
                                 slot->getBuyButton()};
                // Holds plain pointers to the view and the offer's tree, so the button is good
                // only as long as the shop keeps both.
                buy.prepare = [view, tree] { scrollTo(view, tree); };
                shown.push_back(std::move(buy));
            }
            return shown;
        }});
}

std::unique_ptr<ScreenPrinter> MapPopupPages::settings(MapScene* layer) {
    auto find = [layer] { return layer->getSettingsPopUp(); };
    return std::make_unique<PopupPrinter>(
        PopupPage{"settings", [find] { return find() && find()->isShown(); },
                  [find] {
                      SettingsPopUp* settings = find();
                      // The slider's flag picks the sound: false is effects, true is music.
                      return texts(settings->getLayout()) + "; effects at " +
                             std::to_string(settings->getSlider(false)->getPercent()) + "%, music at " +
                             std::to_string(settings->getSlider(true)->getPercent()) + "%";
                  },
                  [find] {
                      return rows(find()->getLayout(),
                                  {{"closeXBtn", "close", "close it"},
                                   {"custSupport_btn", "support", "write to support"},
                                   {"moreGames_btn", "more-games", "more games"},
                                   {"achievements_btn", "achievements", "the game services' achievements"},
                                   {"leaderboards_btn", "leaderboards", "the game services' leaderboard"},
                                   {"fbConnectBtn", "social", "log in, or log out"}});
                  }});
}

std::unique_ptr<ScreenPrinter> MapPopupPages::logOut(MapScene* layer) {
    // The confirmation belongs to the social button of the settings, so each link can be missing.
    // A popup that exists but has no parent is not in the scene and counts as closed.
    auto find = [layer]() -> LogInOutPopup* {
        SettingsPopUp* settings = layer->getSettingsPopUp();
        LogInOutPopup* popup = settings && settings->getSocialButton()
                                   ? settings->getSocialButton()->getConfirmation()
                                   : nullptr;
        return popup && popup->getParent() ? popup : nullptr;
    };
    return std::make_unique<PopupPrinter>(PopupPage{
        "log out", [find] { return find() != nullptr; }, [find] { return texts(find()->getLayout()); },
        [find] {
            std::vector<ScreenButton> shown;
            // The popup hands out its own buttons, so there is no search by widget name; one it
            // does not have is left out.
            if (find()->getYesButton()) shown.push_back({"yes", "log out", find()->getYesButton()});
            if (find()->getNoButton()) shown.push_back({"no", "stay logged in", find()->getNoButton()});
            return shown;
        }});
}

std::unique_ptr<ScreenPrinter> MapPopupPages::credits(MapScene* layer) {
    auto find = [layer] { return layer->getCreditsPopUp(); };
    return std::make_unique<PopupPrinter>(PopupPage{
        "credits", [find] { return find() && find()->isShown(); },
        [find] { return texts(find()->getLayout()); },
        [find] {
            // Filled at run time, since the rows depend on the build; the hidden areas join only
            // with the development aids.
            std::vector<Row> table = {
                {"closeXBtn", "close", "close it"},
                {"userID_description", "id-line", "the id line (the 15th tap asks to wipe the data)"}};
            if (gameUtils::EnvironmentUtils::getInstance()->hasDevelopmentAids()) {
                table.push_back({"pellbrookLogo", "left-logo", "one life more (development aid)"});
                table.push_back(
                    {"QuorvaneLogo", "right-logo", "every level and roadblock open (development aid)"});
                table.push_back({"credits_title", "title", "the next language (development aid)"});
            }
            return rows(find()->getLayout(), table);
        }});
}

std::unique_ptr<ScreenPrinter> MapPopupPages::question() {
    return std::make_unique<PopupPrinter>(PopupPage{"question", [] { return engine::isMessageBoxWaiting(); },
                                                    [] {
                                                        const engine::MessageBoxRecord box =
                                                            engine::waitingMessageBox();
                                                        return box.title + ": " + box.message;
                                                    },
                                                    [] {
                                                        // A native box has no widget to touch, so the widget
                                                        // is null and prepare gives the answer itself. Code
                                                        // that uses these buttons must allow for the null.
                                                        ScreenButton yes{"yes", "answer yes", nullptr};
                                                        yes.prepare = [] { engine::answerMessageBox(true); };
                                                        ScreenButton no{"no", "answer no", nullptr};
                                                        no.prepare = [] { engine::answerMessageBox(false); };
                                                        return std::vector<ScreenButton>{yes, no};
                                                    }});
}

}  // namespace moxiban::desktop
