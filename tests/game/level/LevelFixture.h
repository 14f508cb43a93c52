#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace engine {
class Node;
}

namespace moxiban::testing {

// A fresh engine with the bundled content on the search paths: the game settings, the armatures
// of the counter (customers, order balloons, booster effects, glasses) and a level whose products
// are 1 to 5. The random source's clock stands still, and the level state starts over.
class LevelFixture : public EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s covering `seconds`.
    void run(float seconds);
    // The sounds played since the test began (or since `clearSounds`), in order.
    std::vector<std::string> sounds() const;
    void clearSounds();
    // Custom events of that name dispatched from now on, counted; the text payloads kept.
    void record(const std::string& eventName);
    int recorded(const std::string& eventName) const;
    // Zeroes what was recorded so far (the listeners stay).
    void forgetRecorded();
    const std::vector<std::string>& recordedTexts(const std::string& eventName) const;

private:
    std::vector<std::string> searchPaths_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::vector<std::string>> texts_;
};

}  // namespace moxiban::testing
