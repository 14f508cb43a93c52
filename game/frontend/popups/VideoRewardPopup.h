#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "game/content/GameXMLReader.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/popups/MapPopup.h"

namespace engine {
class EventCustom;
}

// The booster or power-up a rewarded video won (the map chose and granted it): its icon and name.
// Continue takes it away.
class VideoRewardPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/BoosterRewardPopup.json";
    static constexpr int TAG_TEXTS = 10998;
    static constexpr int TAG_CLOSE = 10990;
    static constexpr int TAG_CONTINUE = 10999;
    static constexpr int TAG_ICONS = 10988;
    static constexpr float kNameWidth = 520.0f;

    // A prize's icon and the key of its name; null for an id no prize has.
    struct Look {
        int id;
        const char* icon;
        const char* nameKey;
    };
    static const Look* lookOf(int id);

    static VideoRewardPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<VideoRewardPopup>(layout, parent, "");
    }
    ~VideoRewardPopup() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    void show(const booster& prize);
    void onClickContinue(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The settings' events enable or disable the close button.
    void onEvent(engine::EventCustom* event);
    const booster& getPrize() const { return prize_; }
    void update(float /*dt*/) override {}

private:
    using ModalLayoutPopup::show;

    booster prize_;
    // Borrowed: the layout's close button, which the popup holds.
    engine::ui::Widget* close_ = nullptr;
    gameUtils::CustomListeners listeners_;
};
