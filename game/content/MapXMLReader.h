#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/content/XMLReader.h"

// Where a level's base stands on the world map, with the friends' face beside it and the sides (as
// flip values) on which the face and the food truck stand. Y values grow upwards.
struct mapBase {
    int id = 0;
    int x = 0;
    int y = 0;
    int faceX = 0;
    int faceY = 0;
    int faceSide = 1;
    int truckSide = 1;
};

// Where a roadblock stands on the world map. Y grows upwards.
struct mapRoadblock {
    int id = 0;
    int x = 0;
    int y = 0;
};

// The world map's layout, "maps/map.xml": the level bases and the roadblocks. The file's y values
// grow downwards; they are kept negated.
class MapXMLReader : public XMLReader {
public:
    static constexpr const char* kFileName = "maps/map.xml";

    // The first call loads and parses the file.
    static MapXMLReader* getInstance();

    // Loads the file through the search paths and parses it.
    void load(const std::string& name);
    // Without a root nothing changes; otherwise both lists are refilled in document order. An item
    // with an attribute missing or not a whole number is logged (file, item, value) and skipped.
    void parse();

    // The first base or roadblock with the id; (0, 0) when there is none.
    engine::Vec2 getBasePos(int id) const;
    engine::Vec2 getFacePos(int id) const;
    engine::Vec2 getRoadblockPos(int id) const;
    // The first base's value; 1 when there is none.
    int getFaceSide(int id) const;
    int getTruckSide(int id) const;

    const std::vector<mapBase>& getBases() const { return bases_; }
    const std::vector<mapRoadblock>& getRoadblocks() const { return roadblocks_; }

private:
    MapXMLReader() = default;

    const mapBase* findBase(int id) const;
    void readItem(const tinyxml2::XMLElement* item);

    std::string fileName_ = kFileName;
    std::vector<mapBase> bases_;
    std::vector<mapRoadblock> roadblocks_;
};
