#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/events/CustomListeners.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class EventCustom;
class Scene;
}  // namespace engine
class AskPopup;
class BoosterButton;
class BoosterBuyPopup;
class Description;
class ExitButton;
class LeaderBoard;
class LivesPopUp;
class LogInOutPopup;
class PlayButton;
class PowerBuyPopup;
class PreGameFBButton;
class PreGameStars;
class Title;
class Tutorial6;

// The screen between the map and the loaded level: its title, the player's stars, the objective, the
// four booster slots (each introduced on its unlock level), the social button and the friends'
// ranking strip. Play starts the level (or opens the lives popup without a life); close and the back
// key go back to the map through the stop screen. It takes taps and events only once it is ready,
// a second after it was made.
class PreGameScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "publish/preGame_popUp.json";
    static constexpr int kPlay = 11028;
    static constexpr int kClose = 10055;
    static constexpr int kTitle = 10119;
    static constexpr int kStar1 = 10070;
    static constexpr int kStar2 = 10072;
    static constexpr int kStar3 = 10071;
    static constexpr int kObjective = 10668;
    static constexpr int kDescription1 = 10118;
    static constexpr int kDescription2 = 10083;
    static constexpr int kDescription3 = 10578;
    static constexpr int kSlots = 10582;
    static constexpr int kSocial = 10107;
    static constexpr int kSocialButton = 10554;
    static constexpr int kSocialDescription = 10555;
    static constexpr int kStrip = 10576;
    static constexpr float kPlayDrop = 50.0f;
    static constexpr int kPopupZ = 1002;
    static constexpr int kPowerPopupZ = 1003;
    static constexpr float kReadyDelay = 1.0f;
    static constexpr float kLivesDelay = 0.5f;
    static constexpr float kAskDelay = 0.25f;
    static constexpr float kMapAfterLogin = 5.0f;
    // The level whose screen suggests logging in.
    static constexpr int kLogInLevel = 11;
    // The slots in screen order with their layout tags.
    static constexpr std::array<int, 4> kSlotBoosters{5000, 5002, 5001, 5003};
    static constexpr std::array<int, 4> kSlotTags{10583, 10584, 10585, 13229};

    static engine::Scene* createScene();
    static PreGameScene* create();
    ~PreGameScene() override;
    bool init() override;
    void update(float dt) override;

    // Back to the map through the stop screen.
    void showLeaderBoard();
    void showLives();
    void ClickOpenAsk();
    void makeBoosterBuyPopup();
    void makePowerBuyPopup();
    void onBoosterClick(int slot);
    void onEndUnlockBooster(int boosterId);
    void goInit();

    bool isReady() const { return ready_; }
    engine::Node* getRoot() const { return root_.get(); }
    PlayButton* getPlayButton() const { return play_.get(); }
    ExitButton* getExitButton() const { return exit_.get(); }
    PreGameFBButton* getFBButton() const { return fbButton_.get(); }
    LeaderBoard* getLeaderBoard() const { return leaderBoard_.get(); }
    // By screen order (0 to 3).
    BoosterButton* getSlot(int index) const { return slots_.at(static_cast<size_t>(index)).get(); }
    LivesPopUp* getLivesPopUp() const { return lives_.get(); }
    AskPopup* getAskPopup() const { return ask_.get(); }
    BoosterBuyPopup* getBoosterBuyPopup() const { return boosterBuy_.get(); }
    PowerBuyPopup* getPowerBuyPopup() const { return powerBuy_.get(); }
    LogInOutPopup* getLogInPopup() const { return logIn_.get(); }
    Tutorial6* getTutorial() const { return tutorial_.get(); }

    PreGameScene() = default;

private:
    void buildSlots();
    void listenToEvents();
    void onLoginEnd();
    // Runs `step` after `seconds` on the private clock.
    void later(float seconds, std::function<void()> step);
    template <typename Popup>
    Popup* makePopup(engine::RefPtr<Popup>& popup, const char* layout, int z);

    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<PlayButton> play_;
    engine::RefPtr<ExitButton> exit_;
    engine::RefPtr<Title> title_;
    engine::RefPtr<PreGameStars> stars_;
    engine::RefPtr<Description> description_;
    engine::RefPtr<PreGameFBButton> fbButton_;
    engine::RefPtr<LeaderBoard> leaderBoard_;
    std::array<engine::RefPtr<BoosterButton>, 4> slots_;
    engine::RefPtr<LogInOutPopup> logIn_;
    engine::RefPtr<LivesPopUp> lives_;
    engine::RefPtr<BoosterBuyPopup> boosterBuy_;
    engine::RefPtr<PowerBuyPopup> powerBuy_;
    engine::RefPtr<AskPopup> ask_;
    engine::RefPtr<Tutorial6> tutorial_;
    PrivateClock clock_;
    bool ready_ = false;
    std::string askType_;
    gameUtils::CustomListeners listeners_;
    gameUtils::CustomListeners friends_;
};
