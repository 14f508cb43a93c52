#pragma once

#include <array>
#include <cstddef>
#include <string>

class AchManager;

// The game's own achievement properties and achievements: their rules, targets, in-level tags and
// social pages, registered under the identifiers the game services know them by (`GCManager`). The
// registry registers them when it is first made.
struct GameAchievements {
    static constexpr size_t kPropertyCount = 25;

    // The property keys in registration order.
    static std::array<std::string, kPropertyCount> propertyKeys();
    // Adds the properties, then the achievements with their properties, in order.
    static void registerWith(AchManager& registry);
};
