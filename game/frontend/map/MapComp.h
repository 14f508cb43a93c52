#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/map/FoodTruck.h"
#include "game/frontend/map/LevelUnlockAnimation.h"
#include "game/frontend/map/MapBase.h"
#include "game/frontend/map/MapFace.h"
#include "game/frontend/map/MapRoadblock.h"
#include "game/frontend/map/RoadblockWMAnimation.h"
#include "game/frontend/stories/StoryBoard.h"
#include "game/ui/PrivateClock.h"

class OverlayScreen;

// The scrolling world map inside the map scene: the map's pieces stacked from the top, the level
// bases, the roadblock signs, the friends' faces, the food truck and the coming-soon sign, laid out
// from the map file and the game settings. A vertical drag scrolls it within its bounds; only the
// pieces and the bases near the view exist as nodes (a pool of 50 bases serves every level). After a
// won level it plays the unlock animation, after an opened roadblock the roadblock animation; the end
// of an unlock raises "onUnlockLevelAnimation".
class MapComp : public engine::Node {
public:
    static constexpr const char* kBaseLayout = "publish/mapBases_1.json";
    static constexpr const char* kRoadblockLayout = "publish/roadBlock_1.json";
    static constexpr const char* kFaceLayout = "publish/faces_1.json";
    static constexpr const char* kTruckLayout = "publish/foodTruck_1.json";
    static constexpr const char* kTruckFaceLayout = "publish/userFaceHolder_1.json";
    static constexpr const char* kComingSoonLayout = "publish/comingSoon_sign_1.json";
    static constexpr int kPoolSize = 50;
    static constexpr int kTruckOffsetX = 60;
    static constexpr int kTruckOffsetY = -10;
    static constexpr int kTopOffsetBase = 220;
    static constexpr int kTopOffsetExtra = -80;
    static constexpr float kDragFactor = 1.5f;
    static constexpr float kScrollTime = 0.5f;
    static constexpr float kScrollEaseRate = 1.5f;
    // The tag of the drag's scroll action.
    static constexpr int kScrollTag = 0x5c2011;
    static constexpr int kPieceZ = 10;
    static constexpr int kPartZ = 15;
    static constexpr int kFaceZ = 500;

    // A level of the map: its bound base (or none), where its base stands and its stars.
    struct LevelRecord {
        MapBase* base = nullptr;  // one of the pool's
        engine::Vec2 position;
        int stars = 0;
    };
    // A piece of the map: its sprite while in the window, and its top.
    struct PieceRecord {
        engine::RefPtr<engine::Sprite> sprite;
        float shown = 0.0f;
        float topY = 0.0f;
        float height = 0.0f;
    };

    // `backdrop` darkens the screen under the roadblock animation (the map scene's).
    static MapComp* create(OverlayScreen* backdrop);
    ~MapComp() override;
    using engine::Node::init;
    bool init(OverlayScreen* backdrop);

    // The map scene's frame step.
    void update(float dt) override;
    // Scrolls by `dy` (a drag: 1.5 times as far, eased over 0.5 s) and binds the window around the
    // target.
    void setPosition(float dy, bool animated);
    using engine::Node::setPosition;
    // Keeps the map within its bounds.
    void checkPosition();
    // Binds a pooled base to level `index` + 1 when it has none (nothing when the pool is used up).
    void createbase(int index);
    // The truck's tap: the current level's base played as if tapped.
    void activateLastLevel();
    // The current base pulses (inactive at the top level).
    void startIdle(engine::Ref* sender);
    // The coming-soon story, once the player stands at the top level.
    void showComingSoon();
    // After the social login: the map scene is asked to rebuild itself.
    void reload();
    void onEndAnimationLevel(engine::Ref* sender);
    void onEndAnimationLevelRoadblock(engine::Ref* sender);
    void onClickComingSoon(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);

    int getCurrentLevel() const { return current_; }
    int getTopOffset() const { return topOffset_; }
    float getLowerBound() const { return lowerBound_; }
    float getUpperBound() const { return upperBound_; }
    const std::vector<LevelRecord>& getLevels() const { return levels_; }
    const std::vector<PieceRecord>& getPieces() const { return pieces_; }
    const std::vector<engine::RefPtr<MapBase>>& getPool() const { return pool_; }
    const std::vector<engine::RefPtr<MapRoadblock>>& getRoadblocks() const { return roadblocks_; }
    const std::vector<engine::RefPtr<MapFace>>& getFaces() const { return faces_; }
    // The base bound to the level, or null.
    MapBase* getBase(int level) const;
    int boundBaseCount() const;
    FoodTruck* getTruck() const { return truck_.get(); }
    engine::ui::Widget* getComingSoon() const { return comingSoon_.get(); }
    engine::Vec2 getComingSoonPosition() const { return comingSoonPos_; }
    LevelUnlockAnimation* getUnlockAnimation() const { return unlock_.get(); }
    RoadblockWMAnimation* getRoadblockAnimation() const { return roadblockAnimation_.get(); }
    // An unlock or roadblock animation is under way (the player's input stays off).
    bool isAnimating() const;
    StoryBoard* getStory() const { return story_.get(); }
    engine::ActionManager* getActionManager() const { return clock_.getActionManager(); }

private:
    void layPieces();
    void layLevels(engine::ui::Widget* faceTemplate);
    void addFace(engine::ui::Widget* faceTemplate, int level, const engine::Vec2& position);
    void layRoadblocks();
    void placeTruck();
    void playUnlock();
    void openRoadblock(int opened);
    void releaseBase(LevelRecord& record);
    // The y the map may take, by its bounds.
    float clamped(float y) const;
    bool blocked(int level) const;
    engine::Vec2 truckAtBase(int level) const;
    engine::Vec2 truckAtRoadblock(int roadblock) const;

    PrivateClock clock_;
    // Borrowed: the map scene's backdrop.
    OverlayScreen* backdrop_ = nullptr;
    int topOffset_ = 0;
    float lowerBound_ = 0.0f;
    float upperBound_ = 0.0f;
    float touchY_ = 0.0f;
    int current_ = 1;
    int topLevel_ = 0;
    int levelCount_ = 0;
    // The level whose base number the truck covers (0: none).
    int truckBaseLevel_ = 0;
    bool idleStarted_ = false;
    engine::RefPtr<engine::ui::Widget> baseTemplate_;
    std::vector<LevelRecord> levels_;
    std::vector<engine::RefPtr<MapBase>> pool_;
    std::vector<engine::RefPtr<MapRoadblock>> roadblocks_;
    std::vector<engine::RefPtr<MapFace>> faces_;
    std::vector<PieceRecord> pieces_;
    engine::RefPtr<FoodTruck> truck_;
    engine::RefPtr<engine::ui::Widget> comingSoon_;
    engine::Vec2 comingSoonPos_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<LevelUnlockAnimation> unlock_;
    engine::RefPtr<RoadblockWMAnimation> roadblockAnimation_;
    engine::RefPtr<StoryBoard> story_;
    gameUtils::CustomListeners listeners_;
};
