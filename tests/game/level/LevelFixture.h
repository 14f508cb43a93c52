#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

namespace engine {
class EventListenerCustom;
class Node;
}  // namespace engine

namespace moxiban::testing {

// A level being played, for the level's widgets: the bundled content on the search path, level
// `kLevel` loaded and set up in the game manager, a player with full lives and no results, a
// clean achievement registry with the game's properties, and scene makers that count what the
// popups ask for.
class LevelFixture : public EngineFixture {
protected:
    // Level 1 of the bundled content: 15 moves, 3 customers (all must be served), stars at 50, 80, 110.
    static constexpr int kLevel = 1;

    void SetUp() override;
    void TearDown() override;

    // Loads another bundled level and sets the game manager up for it.
    void useLevel(int level);
    // The player's lives (0 to 5).
    void setLives(int lives);
    // A scene file or widget file of the bundled content; fails the test when missing.
    engine::Node* loadScene(const std::string& file);
    static constexpr float kFrame = 1.0f / 60.0f;
    // A popup made from its layout and added to the running scene, as the level scene does.
    template <typename PopUp>
    engine::RefPtr<PopUp> makePopUp(const std::string& file) {
        engine::RefPtr<PopUp> popUp(PopUp::createWithUI(loadScene(file)));
        EXPECT_TRUE(popUp) << file;
        if (popUp) addToScene(popUp.get());
        return popUp;
    }
    void addToScene(engine::Node* node);
    // The text a custom event carried (a std::string*), each time it was dispatched.
    void listenText(const std::string& customEvent);
    const std::vector<std::string>& texts() const { return texts_; }

    // Runs frames of 1/60 s covering `seconds`; `tick` is called with each frame's time first, as
    // the level scene updates its parts.
    void advance(float seconds, const std::function<void(float)>& tick = {});
    void frames(int count, const std::function<void(float)>& tick = {});
    // Frames run until `name` was heard, at most `limit`; -1 when it never was.
    int framesUntilHeard(const std::string& name, int limit, const std::function<void(float)>& tick = {});

    // Custom events and notifications heard since SetUp (or the last clear), by name, in order.
    void listen(const std::string& customEvent);
    void observe(const std::string& notification);
    const std::vector<std::string>& heard() const { return heard_; }
    int count(const std::string& name) const;
    void clearHeard() { heard_.clear(); }
    // The sounds started since SetUp, by path.
    int played(const std::string& path) const;

    int levelScenesMade = 0;
    int mapScenesMade = 0;

private:
    std::vector<std::string> heard_;
    std::vector<std::string> texts_;
    std::vector<engine::EventListenerCustom*> listeners_;
    // Keys the fixture's notification observers.
    engine::RefPtr<engine::Node> observer_;
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace moxiban::testing
