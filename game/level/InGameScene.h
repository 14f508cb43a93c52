#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class ActionManager;
class EventCustom;
class EventListenerCustom;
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
    InGameScene() = default;
    ~InGameScene() override;

    bool init() override;
    void update(float dt) override;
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

    TopBar* getTopBar() const { return topBar_; }
    FoodBoard* getBoard() const { return board_; }
    CustomerArea* getCustomerArea() const { return customerArea_; }
    GlassesArea* getGlassesArea() const { return glassesArea_; }
    BoosterBar* getBoosterBar() const { return boosterBar_; }
    VOText* getVoiceCaptions() const { return voText_; }
    Tutorial* getTutorial() const { return tutorial_; }
    PausePopUp* getPausePopUp() const { return pausePopUp_; }
    ExitMapPopUp* getExitMapPopUp() const { return exitMapPopUp_; }
    WinPopUp* getWinPopUp() const { return winPopUp_; }
    LosePopUp* getLosePopUp() const { return losePopUp_; }
    OutOfMovesPopUp* getOutOfMovesPopUp() const { return outOfMovesPopUp_; }
    LivesPopUp* getLivesPopUp() const { return livesPopUp_; }
    AskPopup* getAskPopup() const { return askPopup_; }
    engine::Node* getLayoutRoot() const { return root_; }
    engine::Node* getClipsContainer() const { return clips_; }
    engine::Node* getPowerUpPanel() const { return powerUpPanel_; }
    engine::Scheduler* getPrivateScheduler() const { return scheduler_; }
    RunState getRunState() const { return state_; }
    int getPauseDepth() const { return pauseDepth_; }
    // The level has ended (its end event came) and no moves were bought since.
    bool hasEnded() const { return ended_; }

private:
    void listen(const std::string& name);
    // The level's end: the pause button and the booster bar stop acting.
    void markEnded();
    // An end popup runs whatever paused the level.
    void runForEndPopup();
    void onActivePowerUp(int id);
    void onAddMoreMoves();
    // Makes the popup from its layout once (a missing layout is logged and leaves it out) and adds
    // it to the layout root at the popups' z-order.
    template <typename Popup, typename... Owner>
    void makePopup(Popup*& popup, const std::string& file, Owner*... owner);
    // The customer or glasses area with the level's records, placed in the area holder.
    template <typename Area, typename Records>
    Area* placeArea(Records& records, void (Area::*setRecords)(Records&));

    engine::Node* root_ = nullptr;
    engine::Node* clips_ = nullptr;
    TopBar* topBar_ = nullptr;
    FoodBoard* board_ = nullptr;
    CustomerArea* customerArea_ = nullptr;
    GlassesArea* glassesArea_ = nullptr;
    BoosterBar* boosterBar_ = nullptr;
    BoosterBuyPopup* boosterBuyPopup_ = nullptr;
    PowerBuyPopup* powerBuyPopup_ = nullptr;
    VOText* voText_ = nullptr;
    engine::Node* powerUpPanel_ = nullptr;
    Tutorial* tutorial_ = nullptr;
    PausePopUp* pausePopUp_ = nullptr;
    ExitMapPopUp* exitMapPopUp_ = nullptr;
    WinPopUp* winPopUp_ = nullptr;
    LosePopUp* losePopUp_ = nullptr;
    OutOfMovesPopUp* outOfMovesPopUp_ = nullptr;
    LivesPopUp* livesPopUp_ = nullptr;
    AskPopup* askPopup_ = nullptr;
    std::string askReason_;
    int powerUpCount_ = 0;
    int maxPowerUps_ = 0;
    engine::Scheduler* scheduler_ = nullptr;
    engine::ActionManager* actionManager_ = nullptr;
    // What the private clock's delays run on (not in the tree, so nothing else moves it).
    engine::Node* clockTarget_ = nullptr;
    std::vector<engine::EventListenerCustom*> listeners_;
    RunState state_ = RUNNING;
    int pauseDepth_ = 0;
    bool ended_ = false;
    // The end popup of the current end was chosen (a second end event is ignored).
    bool endHandled_ = false;
    bool loseShown_ = false;
};
