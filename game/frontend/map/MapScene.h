#pragma once

#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/content/GameXMLReader.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/map/ConnectionMood.h"
#include "game/frontend/map/DownloadAnimation.h"
#include "game/frontend/map/MapComp.h"
#include "game/frontend/map/MapPopupMakers.h"
#include "game/frontend/stories/StoryBoard.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class EventCustom;
class Scene;
}  // namespace engine
class OverlayScreen;

// The world map's screen: the scrolling map under a top bar with the lives, the inbox, the settings,
// the credits, the news, the booster shop, the video reward and the invite, the connection indicator
// in the corner, and every popup of the map, which it opens on the map's events. After an unlock it
// shows the story the new level brings; it hands out the prize of a rewarded video. A new map scene is
// made each time the map is shown. The player's input comes on 0.3 s after it starts; its timed steps
// run on its own clock, so they end with it.
class MapScene : public engine::Layer {
public:
    static constexpr const char* kTopBar = "publish/topBar.json";
    // The top bar's parts.
    static constexpr int TAG_LIVES = 10770;
    static constexpr int TAG_INFO = 10768;
    static constexpr int TAG_INBOX = 10771;
    static constexpr int TAG_BOOSTERS = 10907;
    static constexpr int TAG_NEWS = 10915;
    static constexpr int TAG_VIDEO = 11039;
    static constexpr int TAG_SETTINGS = 10769;
    static constexpr int TAG_INVITE = 13711;
    static constexpr int TAG_DOWNLOAD = 10922;
    static constexpr int kPopupZ = 1002;
    static constexpr int kTopPopupZ = 1002 + 110;
    // Above the map, so the map's pieces never cover the bar.
    static constexpr int kTopBarZ = 10;
    static constexpr int kBackdropZ = 1001;
    static constexpr int kShineInterval = 5;
    static constexpr float kInputDelay = 0.3f;
    static constexpr float kOpenDelay = 0.25f;
    static constexpr float kNewsDelay = 0.5f;
    static constexpr float kRefreshDelay = 2.0f;
    static constexpr float kStoryDelay = 0.5f;
    static constexpr float kVideoSettingsDelay = 5.0f;
    // The video reward popup shows this long after the quarter second a watched video waits.
    static constexpr float kPrizeDelay = 0.5f;
    static constexpr const char* kBoosterArmature = "_TR/_animations/worldMap_allAnims";

    static engine::Scene* createScene();
    static MapScene* create();
    ~MapScene() override;
    bool init() override;
    void update(float dt) override;

    void onEvent(engine::EventCustom* event);
    // The map again, from a new scene.
    void refresh(engine::Ref* sender);
    void setLivesCounter();
    void setMsgCounter();
    // The video reward's button, when a video booster may be given now.
    void checkPutVideo();
    void initVideoXML(engine::Ref* sender);
    // The story a new level brings, once.
    void checkCreateStory(engine::Ref* sender);
    // A rewarded video watched: the prize chosen and granted at once, shown a moment later.
    void onShowPopupReward(engine::Ref* sender);
    void saveVideoBoosterTime(engine::Ref* sender);
    void activateMapButtons(engine::Ref* sender);

    void onClickOpenLives(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenSettings(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenCredits(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenMsg(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenBoosters(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenWhatsNew(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenVideoBooster(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickOpenInvite(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void ClickOpenLives();
    void ClickOpenSettings();
    void ClickOpenCredits();
    void ClickOpenMsg();
    void ClickOpenBoosters();
    void ClickOpenWhatsNew();
    void ClickOpenAsk();
    void makeDownloadPopup();
    void makeWhatsNewPopup();
    void makeVideoRewardPopup();

    engine::Node* getTopBar() const { return topBar_.get(); }
    MapComp* getMap() const { return map_.get(); }
    ConnectionMood* getConnectionMood() const { return connection_.get(); }
    engine::Node* getVideoPanel() const;
    engine::Armature* getBoosterArmature() const { return boosterArmature_.get(); }
    StoryBoard* getStory() const { return story_.get(); }
    const booster& getPrize() const { return prize_; }
    // Any of the map's popups is shown.
    bool isPopupShown() const;
    SettingsPopUp* getSettingsPopUp() const { return settings_.get(); }
    MessagesPopUp* getMessagesPopUp() const { return inbox_.get(); }
    LivesPopUp* getLivesPopUp() const { return lives_.get(); }
    BoostersPopup* getBoostersPopup() const { return boosters_.get(); }
    CreditsPopUp* getCreditsPopUp() const { return credits_.get(); }
    AskPopup* getAskPopup() const { return ask_.get(); }
    RoadblockPopUp* getRoadblockPopUp() const { return roadblock_.get(); }
    WhosFriendPopup* getWhosFriendPopup() const { return whosPlaying_.get(); }
    LevelIntroPopup* getLevelIntroPopup() const { return levelIntro_.get(); }
    DownloadPopup* getDownloadPopup() const { return download_.get(); }
    WhatsNewPopup* getWhatsNewPopup() const { return whatsNew_.get(); }
    VideoRewardPopup* getVideoRewardPopup() const { return videoReward_.get(); }
    DownloadAnimation* getDownloadAnimation() const { return downloadAnimation_.get(); }

private:
    void buildTopBar();
    // The button of a top-bar part calls the handler (a missing one is logged).
    engine::ui::Widget* wire(int tag, const char* name,
                             void (MapScene::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));
    engine::ui::Widget* widget(int tag, const char* name) const;
    // A tap of the top bar: input off, the opener after the delay.
    bool openLater(engine::ui::Widget::TouchEventType type, float delay, void (MapScene::*opener)());
    void later(float delay, const std::function<void()>& step);
    // Adds the popup to the scene the first time it is shown.
    void place(engine::Node* popup, int z = kPopupZ);
    void onActivateRoadblock();
    void onLevelIntro(int level);
    void listenToEvents();

    PrivateClock clock_;
    engine::RefPtr<engine::Node> topBar_;
    // Retained, as the map's information panel.
    engine::RefPtr<engine::Node> infoPanel_;
    engine::RefPtr<OverlayScreen> backdrop_;
    engine::RefPtr<MapComp> map_;
    engine::RefPtr<ConnectionMood> connection_;
    engine::RefPtr<engine::Armature> boosterArmature_;
    engine::RefPtr<engine::ui::Widget> boosterWidget_;
    MapPopupMakers makers_;
    engine::RefPtr<SettingsPopUp> settings_;
    engine::RefPtr<MessagesPopUp> inbox_;
    engine::RefPtr<LivesPopUp> lives_;
    engine::RefPtr<BoostersPopup> boosters_;
    engine::RefPtr<CreditsPopUp> credits_;
    engine::RefPtr<AskPopup> ask_;
    engine::RefPtr<RoadblockPopUp> roadblock_;
    engine::RefPtr<WhosFriendPopup> whosPlaying_;
    engine::RefPtr<LevelIntroPopup> levelIntro_;
    engine::RefPtr<DownloadPopup> download_;
    engine::RefPtr<WhatsNewPopup> whatsNew_;
    engine::RefPtr<VideoRewardPopup> videoReward_;
    engine::RefPtr<DownloadAnimation> downloadAnimation_;
    engine::RefPtr<StoryBoard> story_;
    float shineTime_ = 0.0f;
    int secondsShown_ = 0;
    std::string askMode_;
    booster prize_;
    gameUtils::CustomListeners listeners_;
};
