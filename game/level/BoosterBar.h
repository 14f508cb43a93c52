#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class EventCustom;
class Node;
}  // namespace engine
namespace engine::ui {
class Button;
class LoadingBar;
class TextBMFont;
}  // namespace engine::ui
class BoosterAnimation;
class BoosterBuyPopup;
class CustomerArea;
class FoodBoard;
class GlassesArea;
class MagicAnimation;
class OverlayScreen;
class PowerBuyPopup;

// The bottom bar of the level screen: the four boosters (special mix, mood relief, double cash and
// power play) with the counts the player owns, and the level's magic food. A tap on a booster the
// player lacks opens its buy popup; an owned one that can act now plays its banner, during which the
// level is paused and takes no input, and is spent and applied when the banner ends. Every piece of
// the magic food cleared charges its bar; a full bar awards one booster, once per level for good.
class BoosterBar : public engine::Ref {
public:
    static constexpr int kDoubleCash = 5000;
    static constexpr int kMoodRelief = 5001;
    static constexpr int kSpecialMix = 5002;
    static constexpr int kPowerPlay = 5003;
    static constexpr int kCounterTag = 1;
    static constexpr int kCounterLabelTag = 6;
    static constexpr int kHolderZ = 10;
    static constexpr float kHolderDx = -30.0f;
    static constexpr float kHolderDy = -5.0f;
    static constexpr float kCounterShift = 15.0f;
    static constexpr float kLockFade = 0.6f;
    static constexpr int kChocolate = 18;
    static constexpr const char* kHolderLayout = "publish/magicFood_holder_1.json";
    static constexpr const char* kBannerSound = "audio/booster_appears.mp3";

    // One booster's place in the level layout.
    struct Slot {
        const char* widget;
        int id;
        int buttonTag;
        int holderTag;
        int counterTag;
        int disabledTag;
        float shift;
    };
    static const std::array<Slot, 4>& slots();

    // Null when the bar node is missing.
    static BoosterBar* createWithUI(engine::Node* barNode, engine::Node* buttonsNode);
    ~BoosterBar() override;
    bool initWithUI(engine::Node* barNode, engine::Node* buttonsNode);

    void setFoodBoard(FoodBoard* board) { board_ = board; }
    void setCustomerArea(CustomerArea* area) { customerArea_ = area; }
    void setGlassesArea(GlassesArea* area) { glassesArea_ = area; }
    void setBoosterBuyPopup(BoosterBuyPopup* popup) { boosterBuyPopup_ = popup; }
    void setPowerBuyPopup(PowerBuyPopup* popup) { powerBuyPopup_ = popup; }
    void setClipsContainer(engine::Node* container) { clipsContainer_ = container; }

    // The magic food and the four buttons; once, after the links are set.
    void initilizeButtons();
    void updateBoostersCounters();
    // The bar's clock; the level advances it only while it runs.
    void update(float dt);
    // While disabled every tap is ignored (from the level's end on).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The foods a move or a combo cleared ("gameManagerSetMoves", and the bar's own
    // "moveComboFunction" listener): what the magic food charges from.
    void moveDone(engine::EventCustom* event);

    void onTouchBooster(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The banner of the booster with that widget name ended: it is spent and applied.
    void onEndBoosterAnimation(const std::string& name);
    void execMagicFood(engine::EventCustom* event);
    void doneMagicFood(engine::EventCustom* event);

    // Whether the level lets the player use the booster (its unlock level, and mood relief only with
    // customers).
    bool isAvailable(int id) const;
    // A banner is playing: a booster is on its way to be applied.
    bool isApplying() const { return !applying_.empty(); }
    engine::ui::Button* getButton(int id) const;
    engine::ui::TextBMFont* getCounter(int id) const;
    BoosterAnimation* getBanner() const { return banner_.get(); }

    // The level's magic food (-2 none, -1 not chosen yet), the pieces it needs and those cleared so
    // far; taken once awarded (in this play or an earlier one).
    int getMagicFoodID() const { return magicFoodID_; }
    int getMagicFoodCount() const { return magicFoodCount_; }
    int getMagicFoodCharge() const { return charge_; }
    bool isMagicFoodTaken() const { return taken_; }
    bool hasMagicFood() const { return magicFoodID_ >= 0; }
    engine::Node* getMagicHolder() const { return holder_.get(); }
    engine::ui::LoadingBar* getChargeBar() const { return chargeBar_; }
    engine::Node* getMagicIcon() const { return icon_; }
    engine::Node* getMagicLock() const { return lock_; }

    engine::Node* getBarNode() const { return barNode_; }
    engine::Node* getButtonsNode() const { return buttonsNode_; }

private:
    BoosterBar() = default;

    void setUpMagicFood();
    void showBooster(const Slot& slot, bool shifted);
    const Slot* slotOf(const std::string& widget) const;
    // Whether an owned booster can act now (the board takes input, a customer or glass can take it).
    bool canApply(int id) const;
    void playBanner(const Slot& slot);
    void addRandomBooster();
    void setSwipe(bool enabled);

    // Borrowed: the nodes are the level layout's, the rest the level scene's (which outlives the bar).
    engine::Node* barNode_ = nullptr;
    engine::Node* buttonsNode_ = nullptr;
    FoodBoard* board_ = nullptr;
    CustomerArea* customerArea_ = nullptr;
    GlassesArea* glassesArea_ = nullptr;
    BoosterBuyPopup* boosterBuyPopup_ = nullptr;
    PowerBuyPopup* powerBuyPopup_ = nullptr;
    engine::Node* clipsContainer_ = nullptr;
    PrivateClock clock_;
    engine::RefPtr<BoosterAnimation> banner_;
    engine::RefPtr<OverlayScreen> overlay_;
    engine::RefPtr<engine::Node> holder_;
    engine::RefPtr<MagicAnimation> magic_;
    // Parts of the magic food's holder (it holds them).
    engine::Node* icon_ = nullptr;
    engine::ui::LoadingBar* chargeBar_ = nullptr;
    engine::Node* lock_ = nullptr;
    bool enabled_ = true;
    int magicFoodID_ = -1;
    int magicFoodCount_ = 0;
    int charge_ = 0;
    bool taken_ = false;
    // The widget name of the booster whose banner plays.
    std::string applying_;
    // The combo food and the magic food's own events, heard while the bar node is in the running scene.
    gameUtils::CustomListeners listeners_;
};
