#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/PlayerState.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"

namespace moxiban::testing {

// A player whose figures a test sets, and who keeps the boosters it is given.
class ScriptedPlayer : public managers::PlayerState {
public:
    Player player() const override { return playerFigures; }
    Level level() const override { return levelFigures; }
    Lives lives() const override { return livesFigures; }
    int lastRetry(int level) const override {
        auto found = retries.find(level);
        return found == retries.end() ? 0 : found->second;
    }
    bool isSpender() const override { return spender; }
    bool isLevelEnded() const override { return levelEnded; }
    void addBoosters(int id, int count) override { grants.emplace_back(id, count); }

    Player playerFigures;
    Level levelFigures;
    Lives livesFigures;
    std::map<int, int> retries;
    bool spender = false;
    bool levelEnded = false;
    std::vector<std::pair<int, int>> grants;
};

// The online facades over a fresh Java world with the game's classes (the bridge's handles made from
// it), the bundled content, and a scripted player; the facades with state start afresh.
class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The arguments of each call of the method, oldest first.
    std::vector<std::vector<std::string>> calls(const std::string& className, const std::string& method);
    // The methods the class received, in order.
    std::vector<std::string> methods(const std::string& className);
    // Runs what the Java side delivers at the next frame.
    void deliver();

    JavaWorld& java() { return *java_; }

    // Installed for the test (the state holder owns it).
    ScriptedPlayer* player = nullptr;

private:
    std::unique_ptr<BundledAssets> assets_;
    std::unique_ptr<JavaWorld> java_;
};

}  // namespace moxiban::testing
