/*
 * Presents the pre-game screen and its popups to a text-driven run, as printed lines and as named
 * buttons that lead to widgets. PreGameScreens::forLayer builds one printer for the screen itself
 * and one for each popup, and hands them over together as a Screens object. The printers keep the
 * borrowed layer pointer and read the game's state when asked, so the layer has to outlive any
 * call that prints or lists buttons.
 */
#include "desktop/PreGameScreens.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/PopupPrinter.h"
#include "desktop/ScreenPrinter.h"
#include "desktop/StartScreens.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/frontend/pregame/BoosterButton.h"
#include "game/frontend/pregame/ExitButton.h"
#include "game/frontend/pregame/PreGameFBButton.h"
#include "game/frontend/pregame/PreGameScene.h"
#include "game/level/popups/AskPopup.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/LivesPopUp.h"
#include "game/level/popups/LogInOutPopup.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/level/tutorial/TapStep.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/level/widgets/PlayButton.h"

namespace moxiban::desktop {

namespace {

// Walks from the node up to its root, because a node under a hidden parent is not seen even if its
// own flag is set. A null node gives true, so callers test for null first.
bool visible(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The slots by screen order: the name a tap uses.
constexpr const char* kSlotNames[] = {"double-cash", "special-mix", "mood-relief", "power-play"};

class PreGamePrinter : public ScreenPrinter {
public:
    explicit PreGamePrinter(PreGameScene* layer) : layer_(layer) {}

    std::string name() const override { return "pre-game"; }
    bool isPopup() const override { return false; }
    // Compares the layer's address with the running scene's first child and does not dereference
    // layer_, so the question can be asked while another scene runs.
    bool isShown() const override {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() && scene->getChildren().front() == layer_;
    }
    // The inherited digest() is this text, so whatever is added here also counts as a change of
    // the screen, such as a life gained.
    void print(std::ostream& out) const override {
        const UserData* me = managers::DataManager::getInstance()->getMe();
        const int level = LevelXMLReader::getInstance()->level;
        out << "screen: pre-game of level " << level << ": "
            << StartScreens::joined(StartScreens::visibleTexts(layer_->getRoot())) << "\n  best "
            << me->getStars(level) << " stars, " << me->getLives() << " lives; boosters:";
        for (int i = 0; i < 4; ++i) {
            const BoosterButton* slot = layer_->getSlot(i);
            // A missing slot is skipped without shifting the others, since names go by index: slot
            // 2 stays "mood-relief".
            if (!slot) continue;
            out << " " << kSlotNames[i] << " "
                << (slot->isUnlocked() ? slot->getCounter()->getString() : std::string("locked"));
        }
        out << "\n  " << buttonList(buttons()) << "\n";
    }
    std::vector<ScreenButton> buttons() const override {
        std::vector<ScreenButton> shown;
        // Drops widgets that are null or hidden, so the printed list and the tap targets agree
        // with what is on screen.
        auto add = [&shown](const char* name, const char* meaning, engine::Node* widget) {
            if (widget && visible(widget)) shown.push_back({name, meaning, widget});
        };
        add("play", "start the level (without a life: the lives popup)",
            layer_->getPlayButton()->getButton());
        add("close", "back to the map", layer_->getExitButton()->getButton());
        add("connect", "log in to the social network", layer_->getFBButton()->getButton());
        for (int i = 0; i < 4; ++i) {
            const BoosterButton* slot = layer_->getSlot(i);
            // A locked slot offers no purchase, though print() still names it as "locked".
            if (slot && slot->isUnlocked())
                add(kSlotNames[i], "buy more of this booster", slot->getMoreButton());
        }
        return shown;
    }

private:
    // Borrowed: the running scene's layer.
    PreGameScene* layer_;
};

}  // namespace

std::unique_ptr<Screens> PreGameScreens::forLayer(PreGameScene* layer) {
    std::vector<std::unique_ptr<ScreenPrinter>> popups;
    const std::pair<std::string, std::string> close = {"closeXBtn", "close it"};
    // The popups are passed as getters rather than pointers, so they need not exist yet when this
    // function runs.
    popups.push_back(layoutPopup(
        "lives", [layer]() -> ModalLayoutPopup* { return layer->getLivesPopUp(); },
        {{"refillBtn", "buy a refill of the lives"}, {"askBtn", "ask friends for lives"}, close}));
    popups.push_back(
        layoutPopup("ask friends", [layer]() -> ModalLayoutPopup* { return layer->getAskPopup(); }, {close}));
    popups.push_back(layoutPopup(
        "booster", [layer]() -> ModalLayoutPopup* { return layer->getBoosterBuyPopup(); }, {close}));
    popups.push_back(layoutPopup(
        "power-ups", [layer]() -> ModalLayoutPopup* { return layer->getPowerBuyPopup(); }, {close}));
    // The booster tutorial over the screen: a touch anywhere ends its step.
    auto step = [layer]() -> TapStep* {
        Tutorial6* tutorial = layer->getTutorial();
        // The finished test comes before getStep(), and the cast gives null for a step of another
        // kind, which then counts as no tutorial shown.
        auto* tap =
            tutorial && !tutorial->isFinished() ? dynamic_cast<TapStep*>(tutorial->getStep()) : nullptr;
        return tap && tap->getTapButton() && tap->getTapButton()->isVisible() ? tap : nullptr;
    };
    // The text and button functions dereference step() without a test, so they may be called only
    // while the first function answers true. Each holds its own copy of the step lambda, which
    // carries just the layer pointer and so outlives this function.
    popups.push_back(std::make_unique<PopupPrinter>(PopupPage{
        "booster tutorial", [step]() { return step() != nullptr; },
        [step]() { return StartScreens::joined(StartScreens::visibleTexts(step()->getStepNode())); },
        [step]() {
            return std::vector<ScreenButton>{{"ok", "the tutorial's next step", step()->getTapButton()}};
        }}));
    popups.push_back(std::make_unique<PopupPrinter>(PopupPage{
        "log in", [layer]() { return layer->getLogInPopup() && layer->getLogInPopup()->getParent(); },
        [layer]() {
            return StartScreens::joined(StartScreens::visibleTexts(layer->getLogInPopup()->getLayout()));
        },
        [layer]() {
            LogInOutPopup* shown = layer->getLogInPopup();
            return std::vector<ScreenButton>{{"yes", "log in to the social network", shown->getYesButton()},
                                             {"no", "not now", shown->getNoButton()}};
        }}));
    // The result owns the printers, but not the layer.
    return std::make_unique<Screens>(std::make_unique<PreGamePrinter>(layer), std::move(popups));
}

}  // namespace moxiban::desktop
