#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/content/XMLReader.h"

// A food kind of the game.
struct product {
    int id = 0;
    std::string name;
    int price = 0;
    bool visible = false;
};

// A combo (1000 cinnamon roll, 1001 ice cream, 1002 coffee maker) and the level it is available from.
struct combo {
    int id = 0;
    std::string name;
    int level = 0;
    int boosterMixPercent = 0;
};

// A booster (5000 double cash, 5001 mood relief, 5002 special mix, 5003 power play).
struct booster {
    int id = 0;
    std::string name;
    int level = 0;
    int maxUses = 0;
};

// The game-wide rules of "game.xml", read on first use and again after a content download.
class GameXMLReader : public XMLReader {
public:
    static GameXMLReader* getInstance();

    // Loads the file through the search paths and parses it.
    void load(const std::string& name);
    // Replaces the records from the search document; without a root everything is kept.
    void parse();

    const std::string& getId() const { return id_; }
    // The tip for a finished order by customer mood; 0 (logged) for a mood the file does not cover.
    int getMoodPayment(int mood) const;
    int getMaxSpecialMix() const { return maxSpecialMixUsed_; }
    int getTotalLevels() const { return totalLevels_; }
    int getTopLevel() const { return topLevel_; }
    int getRateLevels() const { return rateLevels_; }
    int getMilkshakePayment() const { return milkshakePayment_; }
    engine::Vec2 getComingSoonPos() const { return comingSoonPos_; }
    std::vector<int> getRoadblocks() const;
    std::vector<product> getProducts() const { return products_; }
    std::vector<booster> getBoosters() const { return boosters_; }
    // The booster with that id, or one with every number 0 and an empty name.
    booster getBooster(int id) const;
    // The combos available at `level`, in file order.
    std::vector<combo> getComboList(int level) const;
    // Every combo record, in the file's order.
    const std::vector<combo>& getCombos() const { return combos_; }
    // Every combo but the one with `id`, in file order.
    std::vector<combo> getComboListFilter(int id) const;
    const std::map<std::string, int>& getTutorials() const { return tutorials_; }
    std::string getStoryId(int level) const;
    std::string getLevelIntroId(int level) const;
    int getLevelIntroIdAssociated(int level) const;

private:
    GameXMLReader() = default;
    // The first intro (in id order) whose "others" list holds `level`, or the end of the map.
    std::map<std::string, std::string>::const_iterator findIntroListing(int level) const;

    const std::string empty_;
    const std::string fileName_ = "game.xml";
    std::string id_;
    std::vector<product> products_;
    std::vector<combo> combos_;
    std::vector<booster> boosters_;
    std::vector<std::string> moodPayments_;
    std::map<std::string, int> levelIntros_;
    std::map<std::string, std::string> levelIntroOthers_;
    std::map<std::string, int> storyIntros_;
    std::map<std::string, int> tutorials_;
    int maxSpecialMixUsed_ = 0;
    int totalLevels_ = 0;
    int topLevel_ = 0;
    engine::Vec2 comingSoonPos_;
    int milkshakePayment_ = 0;
    std::vector<std::string> roadblocks_;
    int rateLevels_ = 0;
};
