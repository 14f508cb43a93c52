#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/events/CustomListeners.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class EventCustom;
class Scene;
class Scheduler;
}  // namespace engine
class AskPopup;
class BoosterBar;
class BoosterBuyPopup;
class CustomerArea;
class ExitMapPopUp;
class FoodBoard;
class GlassesArea;
class LivesPopUp;
class LosePopUp;
class OutOfMovesPopUp;
class PausePopUp;
class PowerBuyPopup;
class TopBar;
class Tutorial;
class VOText;
class WinPopUp;

// The screen of one level being played, made fresh for every play and every retry. It builds the
// board, the customers or the glasses, the heads-up display, the booster bar and the captions from
// the level layout, routes the game's events to them, runs the level only while nothing holds it
// paused, and at the level's end shows the won, lost or out-of-moves popup, once per end.
class InGameScene : public engine::Layer {
public:
    // Node tags in "publish/ingameUI.json".
    static constexpr int kTopBarTag = 10016;
    static constexpr int kAreaHolderTag = 10025;
    static constexpr int kBackgroundHolderTag = 10026;
    static constexpr int kBoardTag = 10028;
    static constexpr int kBoosterBarTag = 10059;
    static constexpr int kBoosterButtonsTag = 10090;
    static constexpr int kPowerUpPanelTag = 13670;
    // Z-orders in the layout root (the area's inside the area holder).
    static constexpr int kAreaZ = 1001;
    static constexpr int kBoosterButtonsZ = 1001;
    static constexpr int kTutorialZ = 1002;
    static constexpr int kClipsZ = 1003;
    static constexpr int kPopupZ = 1004;
    static constexpr int kVoiceCaptionsZ = 999;
    static constexpr float kAreaX = 0.0f;
    static constexpr float kAreaY = 40.0f;
    // The lose or out-of-moves popup comes this long after a level that was not won ends.
    static constexpr float kLoseDelay = 1.5f;
    static constexpr float kAskDelay = 0.25f;
    static constexpr int kMoreMoves = 10;

    enum RunState { PAUSED = 1, RUNNING = 2 };

    static const std::string kLayoutFile;
    static const std::string kBoosterBuyLayout;
    static const std::string kPowerBuyLayout;
    static const std::string kEndLayout;
    static const std::string kOutOfMovesLayout;
    static const std::string kPauseLayout;
    static const std::string kExitLayout;
    static const std::string kLivesLayout;
    static const std::string kAskLayout;

    // A new scene holding a new level layer for the level the level reader has loaded.
    static engine::Scene* createScene();
    static InGameScene* create();
    InGameScene();
    ~InGameScene() override;

    bool init() override;
    void update(float dt) override;
    // Hands the event to the handler its name was registered with.
    void onEvent(engine::EventCustom* event);

    // Ends of the level.
    void endGame();
    void endGameLose();
    void endGameYouLose();
    void endGameCustomer();

    // Pauses are counted: the level runs only once every pause has been matched by a resume, and a
    // resume with nothing paused does nothing.
    void onPause();
    void onResume();
    void onResumeGame();
    void onPauseGame();
    void makePausePopup();
    void ClickOpenAsk();

    void configCustomerArea();
    void configGlassesArea();
    void configTutorial();
    void showBackground();
    void playMusic();

    // The music for a level background, and the background widget it shows ("restoBg_" + n).
    static std::string musicForBackground(int bkgrd);
    static int backgroundWidgetFor(int bkgrd);
    // Which tutorial a level starts: "Tutorial1", ..., or "" for none.
    static std::string tutorialForLevel(int level, bool magicFoodTaken);

    TopBar* getTopBar() const { return topBar_.get(); }
    FoodBoard* getBoard() const { return board_.get(); }
    CustomerArea* getCustomerArea() const { return customerArea_.get(); }
    GlassesArea* getGlassesArea() const { return glassesArea_.get(); }
    BoosterBar* getBoosterBar() const { return boosterBar_.get(); }
    VOText* getVoiceCaptions() const { return voText_.get(); }
    Tutorial* getTutorial() const { return tutorial_.get(); }
    PausePopUp* getPausePopUp() const { return pausePopUp_.get(); }
    ExitMapPopUp* getExitMapPopUp() const { return exitMapPopUp_.get(); }
    WinPopUp* getWinPopUp() const { return winPopUp_.get(); }
    LosePopUp* getLosePopUp() const { return losePopUp_.get(); }
    OutOfMovesPopUp* getOutOfMovesPopUp() const { return outOfMovesPopUp_.get(); }
    LivesPopUp* getLivesPopUp() const { return livesPopUp_.get(); }
    AskPopup* getAskPopup() const { return askPopup_.get(); }
    BoosterBuyPopup* getBoosterBuyPopup() const { return boosterBuyPopup_.get(); }
    PowerBuyPopup* getPowerBuyPopup() const { return powerBuyPopup_.get(); }
    engine::Node* getLayoutRoot() const { return root_.get(); }
    engine::Node* getClipsContainer() const { return clips_.get(); }
    engine::Node* getPowerUpPanel() const { return powerUpPanel_; }
    engine::Scheduler* getPrivateScheduler() const { return clock_.getScheduler(); }
    RunState getRunState() const { return state_; }
    int getPauseDepth() const { return pauseDepth_; }
    // The level has ended (its end event came) and no moves were bought since.
    bool hasEnded() const { return ended_; }

private:
    using Handler = std::function<void(engine::EventCustom*)>;

    // The game's events the scene answers, each with its handler, registered in a fixed order.
    void listenToEvents();
    void listen(const std::string& name, Handler handler);
    // The level's end: the pause button and the booster bar stop acting.
    void markEnded();
    // An end popup runs whatever paused the level.
    void runForEndPopup();
    void onActivePowerUp(int id);
    void onAddMoreMoves();
    // The board holds no move: the level ends by the out-of-moves road.
    void onNoMoreMoves();
    // Makes the popup from its layout once (a missing layout is logged and leaves it out) and adds
    // it to the layout root at the popups' z-order.
    template <typename Popup, typename... Owner>
    void makePopup(engine::RefPtr<Popup>& popup, const std::string& file, Owner*... owner);
    // The customer or glasses area with the level's records, placed in the area holder.
    template <typename Area, typename Records>
    Area* placeArea(Records& records, void (Area::*setRecords)(Records&));

    // The scene's own clock: its delays stop while the scene is not updated.
    PrivateClock clock_;
    // What the private clock's delays run on (not in the tree, so nothing else moves it).
    engine::RefPtr<engine::Node> clockTarget_;
    // The level layout and what the scene made from it, declared so that they go in the reverse
    // order: the tutorial first, the layout last.
    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<engine::Node> clips_;
    engine::RefPtr<VOText> voText_;
    engine::RefPtr<GlassesArea> glassesArea_;
    engine::RefPtr<CustomerArea> customerArea_;
    engine::RefPtr<PowerBuyPopup> powerBuyPopup_;
    engine::RefPtr<BoosterBuyPopup> boosterBuyPopup_;
    engine::RefPtr<AskPopup> askPopup_;
    engine::RefPtr<LivesPopUp> livesPopUp_;
    engine::RefPtr<OutOfMovesPopUp> outOfMovesPopUp_;
    engine::RefPtr<LosePopUp> losePopUp_;
    engine::RefPtr<WinPopUp> winPopUp_;
    engine::RefPtr<ExitMapPopUp> exitMapPopUp_;
    engine::RefPtr<PausePopUp> pausePopUp_;
    engine::RefPtr<TopBar> topBar_;
    engine::RefPtr<FoodBoard> board_;
    engine::RefPtr<BoosterBar> boosterBar_;
    engine::RefPtr<Tutorial> tutorial_;
    // A part of the layout (the layout holds it).
    engine::Node* powerUpPanel_ = nullptr;
    std::string askReason_;
    // The lives timer as last shown to the popups, and its second.
    std::string livesClockText_;
    int livesClockSeconds_ = -1;
    int powerUpCount_ = 0;
    int maxPowerUps_ = 0;
    std::unordered_map<std::string, Handler> handlers_;
    gameUtils::CustomListeners listeners_;
    RunState state_ = RUNNING;
    int pauseDepth_ = 0;
    bool ended_ = false;
    // The end popup of the current end was chosen (a second end event is ignored).
    bool endHandled_ = false;
    bool loseShown_ = false;
};
