#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace moxiban::testing {

// A bundled level being played, for the heads-up display, the captions and the popups: level
// `kLevel` loaded and set up in the game manager, a new player with full lives, a clean achievement
// registry with the game's properties, the store offline, and scene makers that count the scenes the popups
// ask for.
class LevelPlayFixture : public LevelFixture {
protected:
    // Level 1 of the bundled content: 15 moves, 3 customers (all must be served), stars at 50, 80, 110.
    static constexpr int kLevel = 1;

    void SetUp() override;
    void TearDown() override;

    // Loads another bundled level and sets the game manager up for it.
    void useLevel(int level);
    // The player's lives (0 to 5).
    void setLives(int lives);
    // A scene file of the bundled content; fails the test when missing.
    engine::Node* loadScene(const std::string& file);
    // A popup made from its layout and added to the running scene, as the level scene does.
    template <typename PopUp>
    engine::RefPtr<PopUp> makePopUp(const std::string& file) {
        engine::RefPtr<PopUp> popUp(PopUp::createWithUI(loadScene(file)));
        EXPECT_TRUE(popUp) << file;
        if (popUp) addToScene(popUp.get());
        return popUp;
    }
    void addToScene(engine::Node* node);

    using LevelFixture::run;
    // Frames of 1/60 s covering `seconds`, `tick` called with each frame's time first, as the level
    // scene updates its parts.
    void run(float seconds, const std::function<void(float)>& tick);
    void frames(int count, const std::function<void(float)>& tick = {});
    // Frames run until `name` (recorded or observed) was heard, at most `limit`; -1 when never.
    int framesUntilHeard(const std::string& name, int limit, const std::function<void(float)>& tick = {});

    // Notifications of that name posted from now on, counted.
    void observe(const std::string& notification);
    // How often a recorded custom event or an observed notification was heard.
    int count(const std::string& name) const;
    // How often the sound was started.
    int played(const std::string& path) const;

    int levelScenesMade = 0;
    int mapScenesMade = 0;

private:
    // Keys the fixture's notification observers.
    engine::RefPtr<engine::Node> observer_;
    std::vector<std::string> notices_;
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace moxiban::testing
