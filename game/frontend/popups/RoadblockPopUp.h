#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/popups/MapPopup.h"
#include "game/level/tutorial/TutorialScripts.h"

// A closed roadblock on the map: the friends who already helped with it (up to three, gold frames
// with their pictures), asking friends for help (a log-in first without a social session) and the
// purchase of the pass. While no roadblock has been opened, the first roadblock's tutorial runs one
// frame after the popup shows, and its end opens that roadblock for free; the map is then made again,
// as after a bought pass, and plays the opening.
class RoadblockPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/roadBlock_popUp.json";
    // The layout's parts.
    static constexpr int TAG_CLOSE = 10006;
    static constexpr int TAG_TITLE = 10010;
    static constexpr int TAG_DESCRIPTION = 10008;
    static constexpr int TAG_ASK = 10005;
    static constexpr int TAG_BUY = 10003;
    static constexpr int TAG_HELPERS = 11144;
    static constexpr int kHelperFrames[] = {11142, 11145, 11146};
    static constexpr int kTutorialZ = 1000;
    static constexpr float kAskTitleWidth = 358.0f;
    // The picture sits this far inside its frame on every side.
    static constexpr float kPictureInset = 20.0f;
    static constexpr const char* kPriceFallback = "$0.99";
    static constexpr const char* kTutorial = "Tutorial4";

    static RoadblockPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<RoadblockPopUp>(layout, parent, "closeXBtn");
    }
    ~RoadblockPopUp() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    void show();
    // The help frames: gold with the picture for each of the first three helpers known with a
    // picture, blue for the others.
    void setHolders();
    // With no roadblock opened: the tutorial runs (started now unless one already runs); true then.
    bool checkUnlockRoadblock();
    void update(float dt) override;

    void onClickAsk(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickAdd(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    ScriptedTutorial* getTutorial() const { return tutorial_.get(); }
    bool isConnecting() const { return connecting_; }
    // The pictures the help frames show, in frame order.
    const std::vector<engine::RefPtr<engine::Sprite>>& getPictures() const { return pictures_; }

private:
    using ModalLayoutPopup::show;
    void onLoginEnd();
    // The store completed a purchase: a pass asked for here opens the roadblock.
    void onPurchased(engine::EventCustom* event);
    void setAskTitle(const std::string& key, bool enabled);

    engine::RefPtr<ScriptedTutorial> tutorial_;
    bool connecting_ = false;
    // Cleared by `show`: the next frame looks for the first roadblock's tutorial.
    bool tutorialChecked_ = true;
    // A pass was asked for in this showing.
    bool buying_ = false;
    // Borrowed: the layout's widgets.
    engine::ui::Widget* askButton_ = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> pictures_;
    gameUtils::CustomListeners listeners_;
};
