#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/content/LevelXMLReader.h"
#include "support/PlayerDataFixture.h"

namespace engine {
class Node;
}

namespace moxiban::testing {

// A fresh engine and the player's data started as the game starts them, with the bundled content on
// the search paths: the game settings, the armatures of the counter (customers, order balloons,
// booster effects, glasses) and a level whose products are 1 to 5. The random source's clock stands
// still, and the level state starts over.
class LevelFixture : public PlayerDataFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A customer record of a level file.
    static CustomerData customer(std::vector<std::string> products, std::vector<int> quantities,
                                 int movesToSpawn = 0, int movesToChange = 3, int type = 2, int payment = 50);
    // Keeps one reference on a node the test made; the node leaves its parent and is released when
    // the test ends.
    void own(engine::Node* node) { owned_.push_back(node); }

    // Frames of 1/60 s covering `seconds`.
    void run(float seconds);
    // The sounds played since the test began (or since `clearSounds`), in order.
    std::vector<std::string> sounds() const;
    void clearSounds();
    // Custom events of that name dispatched from now on, counted; with `keepTexts` their text
    // payloads (std::string*) are kept too.
    void record(const std::string& eventName, bool keepTexts = false);
    int recorded(const std::string& eventName) const;
    // Zeroes what was recorded so far (the listeners stay).
    void forgetRecorded();
    const std::vector<std::string>& recordedTexts(const std::string& eventName) const;

private:
    std::vector<std::string> searchPaths_;
    std::vector<engine::Node*> owned_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::vector<std::string>> texts_;
};

}  // namespace moxiban::testing
