#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/ui/ModalLayoutPopup.h"

namespace engine {
class EventCustom;
}
namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The player's lives, the time to the next life, the purchase that refills them and the button that
// asks friends for lives (logging in to the social network first when needed). The map, the
// pre-game screen and the level each own one, feed it every frame and hide rather than destroy it.
class LivesPopUp : public ModalLayoutPopup {
public:
    static constexpr const char* kLayout = "publish/lives_popUp.json";
    static constexpr int kClose = 10004;
    static constexpr int kTitle = 10010;
    static constexpr int kRefill = 10008;
    static constexpr int kAsk = 10007;
    static constexpr int kLives = 10005;
    static constexpr int kTimer = 10009;
    static constexpr float kAskWidth = 358.0f;
    // What the store shows until it has listed its prices.
    static constexpr const char* kRefillFallback = "$1.99";
    static constexpr int kMaxShownLives = 5;

    static LivesPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return createWithLayout<LivesPopUp>(layout, parent);
    }
    ~LivesPopUp() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent);

    // `mode` is "" from the map and the pre-game screen, the level's "activateLivesMap" text in a
    // level; only "pause" changes what is shown (the life the running level took counts).
    void show(const std::string& mode) override;
    void hidden() override;
    // Every frame from the owner; ignored while not shown.
    void setData(int lives, const std::string& timer, bool full);

    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickAdd(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickAsk(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // A completed purchase closes the popup.
    void setupBuyListeners();
    // The social login ended or timed out: the ask button is ready again.
    void enableBtn(engine::EventCustom* event);
    // The login ended: logged in, the ask button asks.
    void onEvent(engine::EventCustom* event);

    bool isConnecting() const { return connecting_; }
    int getShownLives() const;
    std::string getTimer() const;
    bool isTimerShown() const;
    engine::ui::Button* getCloseButton() const { return close_; }
    engine::ui::Button* getRefillButton() const { return refill_; }
    engine::ui::Button* getAskButton() const { return ask_; }
    engine::ui::TextBMFont* getAskTitle() const { return askTitle_; }
    engine::ui::TextBMFont* getPrice() const { return price_; }

private:
    void setAskButton(bool enabled);
    void askTitle(const std::string& key);
    void onConnectivity();

    // Parts of the layout (it holds them).
    engine::ui::Button* close_ = nullptr;
    engine::ui::Button* refill_ = nullptr;
    engine::ui::Button* ask_ = nullptr;
    engine::ui::TextBMFont* askTitle_ = nullptr;
    engine::ui::TextBMFont* refillTitle_ = nullptr;
    engine::ui::TextBMFont* price_ = nullptr;
    engine::ui::TextBMFont* count_ = nullptr;
    engine::ui::TextBMFont* timer_ = nullptr;
    engine::ui::TextBMFont* in_ = nullptr;
    engine::Node* timerPanel_ = nullptr;
    // A social login started from this popup is running.
    bool connecting_ = false;
    // The social manager's answers and the back key, heard while the layout is shown; registered once.
    gameUtils::CustomListeners listeners_;
    // The connectivity change while shown offline, and the store's answer after a purchase here.
    gameUtils::CustomListeners connectivity_;
    gameUtils::CustomListeners store_;
};
