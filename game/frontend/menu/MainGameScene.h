#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/menu/MainFBButton.h"
#include "game/frontend/menu/MainMoreButton.h"
#include "game/frontend/menu/MainPlayButton.h"
#include "game/frontend/stories/StoryBoard.h"

namespace engine {
class ActionManager;
class EventCustom;
class Scene;
class Scheduler;
}  // namespace engine

// The main menu that follows loading: play, more games and connect to the social network. Play
// leads, a second later, through the first story on the very first play, else straight to the map.
// The back key ends the game. Its timed steps run on its own clock, advanced by its update.
class MainGameScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "publish/MainMenuScene.json";
    // The layout's part that holds the three buttons.
    static constexpr int TAG_BUTTONS = 10003;
    static constexpr float kPlayDelay = 1.0f;

    static engine::Scene* createScene();
    static MainGameScene* create();
    ~MainGameScene() override;
    bool init() override;
    void update(float dt) override;

    void onEvent(engine::EventCustom* event);
    // The first story on the very first play, else the map.
    void goPlay(engine::Ref* sender);
    void goToMap();

    MainPlayButton* getPlayButton() const { return playButton_.get(); }
    MainMoreButton* getMoreButton() const { return moreButton_.get(); }
    MainFBButton* getFBButton() const { return fbButton_.get(); }
    StoryBoard* getStory() const { return story_.get(); }
    engine::Node* getLayout() const { return layout_; }

private:
    engine::RefPtr<engine::Scheduler> scheduler_;
    engine::RefPtr<engine::ActionManager> actionManager_;
    // Borrowed: a child of this layer.
    engine::Node* layout_ = nullptr;
    engine::RefPtr<MainPlayButton> playButton_;
    engine::RefPtr<MainMoreButton> moreButton_;
    engine::RefPtr<MainFBButton> fbButton_;
    engine::RefPtr<StoryBoard> story_;
    // "onPlay", "onConnect" and the back key, heard while the menu runs.
    gameUtils::CustomListeners listeners_;
    bool leaving_ = false;
};
