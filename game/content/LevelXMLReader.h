#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/content/XMLReader.h"

namespace tinyxml2 {
class XMLElement;
}

// A customer of a level: its order (product ids with quantities) and its timings.
struct CustomerData {
    int id = 0;
    std::vector<std::string> products;
    std::vector<int> quantities;
    std::vector<int> delivered;
    int movesToChange = 0;
    int orderPayment = 0;
    int movesToSpawn = 0;
    int mood = 0;
};

// A milkshake glass of a level: what fills it and when it arrives.
struct GlassData {
    int id = 0;
    std::vector<std::string> products;
    std::vector<int> quantities;
    std::vector<int> delivered;
    int orderPayment = 0;
    int movesToSpawn = 0;
};

// One cell of a level's starting board. `part` is 0 for a one-cell tile, 1 to 4 for the cells of a
// basket (1 its anchor).
struct btile {
    int x = 0;
    int y = 0;
    int ingredient = 0;
    int obstacle = 0;
    int part = 0;
};

// The level being played, read from "levels/level_N.xml". It owns its records, so it is never copied:
// callers read it through the singleton.
class LevelXMLReader : public XMLReader {
public:
    static constexpr int kBoardSize = 8;
    static constexpr int kChocolate = 18;
    // An order may ask for food boxes by this id, besides the foods and combos of the game settings.
    static constexpr int kFoodBox = 2000;
    // Cells that never hold a tile.
    static constexpr int kEmptyCell = 5;
    static constexpr int kVoidCell = 9;

    static LevelXMLReader* getInstance();

    // Loads the level's file unless that level is the one loaded. A level whose file is missing or
    // holds values the game cannot play stays loaded (and is not read again) but is not playable.
    void load(int level);
    // Drops every record and zeroes the values; the level number stays.
    void reset();
    void parse();

    // Star goal 0, 1 or 2 (money for 1, 2, 3 stars); 0 for another index.
    int getStarGoal(int index) const;
    // The first board cell at that column and row (row 0 at the top), or null.
    btile* getTile(int x, int y);
    const btile* getTile(int x, int y) const;
    // The obstacle kind dealt for a refill roll (0 to 99): the first kind, in the order the file summed
    // them, whose running sum is at least the roll; 0 when none is.
    int rollObstacle(int roll) const;
    // False when the file was missing or held values that would break play (logged when read).
    bool isPlayable() const { return playable_; }
    // Why the level cannot be played: the first line logged about it ("levels/level_N.xml: ..."), or
    // "" for a playable level.
    const std::string& getRefusal() const { return refusal_; }

    const std::string prefix = "levels/level_";
    const std::string suffix = ".xml";
    int level = -1;
    int moves = 0;
    std::vector<std::string> stars;
    std::vector<std::string> products;
    std::vector<std::string> boosters;
    std::vector<CustomerData> customers;
    std::vector<GlassData> glasses;
    std::vector<btile> board;
    // Obstacle kind -> running sum of the obstacle percents up to it.
    std::map<int, int> obstaclePercents;
    // The same thresholds in the order they were summed.
    std::vector<std::pair<int, int>> obstacleOrder;
    bool random = false;
    int movesToChange = 0;
    int tilePayment = 0;
    int orderPayment = 0;
    int mustServe = 0;
    int magicFoodID = -2;
    int magicFoodCount = 0;
    // The file's chocolate percent stacked above the obstacle percents.
    int chocolatePercent = 0;
    int chocolateLimit = 0;
    bool rottenApply = false;
    float rottenTimeExpantion = 0.0f;
    int gameMode = 0;
    int bkgrd = 0;

private:
    LevelXMLReader() = default;

    std::string fileName() const;
    void reject(const std::string& what);
    void readRoot(const tinyxml2::XMLElement* root);
    void readObstaclePercents(const tinyxml2::XMLElement* section);
    void readCustomers(const tinyxml2::XMLElement* section);
    void readBoard(const tinyxml2::XMLElement* section);
    void claimBaskets();
    // Splits an order text ("3|2,7|1") into products and quantities; false when it requires nothing.
    bool readOrder(const tinyxml2::XMLElement* item, std::vector<std::string>& ids,
                   std::vector<int>& quantities);
    void validateProducts();
    // Customers (or glasses) to serve, no more to serve than come, and a cell for a tile.
    void validateCounter();
    // The text as a whole number within [low, high]; else the level is refused, naming the field and
    // the value.
    std::optional<int> readNumber(const std::string& field, const std::string& text, int low, int high);
    // The attribute read so, or `fallback` when it is absent or refused.
    int number(const tinyxml2::XMLElement* element, const char* name, int fallback, int low, int high);
    // Ids the game settings define ("game.xml", read before any level).
    static bool isFood(int id);
    static bool isOrderable(int id);

    bool playable_ = false;
    std::string refusal_;
};
