#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/Screens.h"

namespace engine {
class Node;
}

namespace moxiban::desktop {

// The screens of the game's start as the runner shows them, one printer each: the loading scene, the
// main menu with the first story over it, and the map (`MapScreens`). Each prints its name,
// the texts the player can read on it and its buttons by name.
class StartScreens {
public:
    // The screens for the layer that runs now, or null for one the start does not show (a level).
    static std::unique_ptr<Screens> forLayer(engine::Node* layer);

    // The texts of the visible labels under `root`, in drawing order, leaving out `skip`'s subtree.
    static std::vector<std::string> visibleTexts(engine::Node* root, const engine::Node* skip = nullptr);
    // The node and each of its parents up to `root` are visible.
    static bool visibleUpTo(const engine::Node* node, const engine::Node* root);
    // "a / b / c".
    static std::string joined(const std::vector<std::string>& texts);
};

}  // namespace moxiban::desktop
