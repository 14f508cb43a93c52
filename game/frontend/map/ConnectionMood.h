#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/map/ConnectionMoodAnimation.h"
#include "game/ui/PrivateClock.h"

// The connection indicator in the map's corner: a check that fades out once online and idle, a
// refresh icon that blinks while the backend or the social network works, a cross that fades out
// offline. Its animations run on its own clock, which the map scene advances.
class ConnectionMood : public engine::Node {
public:
    static constexpr const char* kLayout = "publish/loadingData_1.json";

    static ConnectionMood* create();
    ~ConnectionMood() override;

    // Loads the icons, shows the current status and follows its changes.
    void setIndicator();
    void statusChange();
    // Stops the animations and lets go of the layout (the map scene's destructor).
    void dispose();
    void update(float dt) override;

    engine::Node* getIcon(int status) const;
    ConnectionMoodAnimation* getAnimation() const { return animation_.get(); }

private:
    PrivateClock clock_;
    engine::RefPtr<ConnectionMoodAnimation> animation_;
    // Children of the layout, which is a child of this node (null until `setIndicator`).
    engine::Node* layout_ = nullptr;
    engine::Node* check_ = nullptr;
    engine::Node* refresh_ = nullptr;
    engine::Node* cross_ = nullptr;
    gameUtils::CustomListeners listeners_;
};
