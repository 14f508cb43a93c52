/*
 * Turns the world map's layout file into a list of bases and a list of roadblocks, and answers
 * lookups by id from them. The first getInstance() call loads the file into the shared search
 * document, and parse() copies each item's numbers out at once, so the lookups touch only the
 * lists. A lookup is a linear search that takes the first match and falls back to a fixed value
 * for an unknown id.
 */
#include "game/content/MapXMLReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/base/Log.h"

MapXMLReader* MapXMLReader::getInstance() {
    // The initializer runs once, so the file is loaded on the first call only. The reader is
    // static inside the lambda, which keeps the returned address valid after the lambda ends.
    static MapXMLReader* instance = [] {
        static MapXMLReader reader;
        reader.load(kFileName);
        return &reader;
    }();
    return instance;
}

void MapXMLReader::load(const std::string& name) {
    fileName_ = name;
    XMLReader::load(name, true);
    // A failed load leaves the document empty, so parse() finds no root and the former lists stay.
    parse();
}

void MapXMLReader::parse() {
    const tinyxml2::XMLElement* root = getFirstElement(true);
    if (!root) return;
    bases_.clear();
    roadblocks_.clear();
    const tinyxml2::XMLElement* levels = root->FirstChildElement("levels");
    if (!levels) {
        engine::log("%s: the section <levels> is missing", fileName_.c_str());
        return;
    }
    for (auto* item = levels->FirstChildElement(); item; item = item->NextSiblingElement())
        readItem(item);
}

void MapXMLReader::readItem(const tinyxml2::XMLElement* item) {
    auto read = [&](const char* name) { return requireWholeNumber(item, name, fileName_); };
    // Kept negated: a value whose negation an int cannot hold is refused too.
    auto readY = [&](const char* name) -> std::optional<int> {
        std::optional<int> value = read(name);
        if (!value) return std::nullopt;
        if (*value == INT_MIN) {
            engine::log("%s: <%s> \"%s\" is \"%d\", out of range", fileName_.c_str(), item->Name(), name,
                        *value);
            return std::nullopt;
        }
        // A file y of 120 is kept as -120.
        return -*value;
    };
    const std::optional<int> block = read("block");
    if (!block) return;
    const std::optional<int> id = read("id");
    const std::optional<int> x = read("x");
    const std::optional<int> y = readY("y");
    // A non-zero block marks a roadblock, which needs only id and position. Returning before the
    // face and truck attributes are read keeps their absence out of the log.
    if (*block != 0) {
        if (id && x && y) roadblocks_.push_back({*id, *x, *y});
        return;
    }
    const std::optional<int> faceX = read("faceX");
    const std::optional<int> faceY = readY("faceY");
    const std::optional<int> faceSide = read("faceSide");
    const std::optional<int> truckSide = read("truckSide");
    // All the values were read before this test, so each bad attribute gets its own log line in
    // one pass.
    if (id && x && y && faceX && faceY && faceSide && truckSide)
        bases_.push_back({*id, *x, *y, *faceX, *faceY, *faceSide, *truckSide});
}

// The pointer leads into bases_, so it holds only until the next parse() refills the list.
const mapBase* MapXMLReader::findBase(int id) const {
    auto it = std::find_if(bases_.begin(), bases_.end(), [id](const mapBase& base) { return base.id == id; });
    return it == bases_.end() ? nullptr : &*it;
}

engine::Vec2 MapXMLReader::getBasePos(int id) const {
    const mapBase* base = findBase(id);
    return base ? engine::Vec2(static_cast<float>(base->x), static_cast<float>(base->y)) : engine::Vec2::ZERO;
}

engine::Vec2 MapXMLReader::getFacePos(int id) const {
    const mapBase* base = findBase(id);
    return base ? engine::Vec2(static_cast<float>(base->faceX), static_cast<float>(base->faceY))
                : engine::Vec2::ZERO;
}

engine::Vec2 MapXMLReader::getRoadblockPos(int id) const {
    auto it = std::find_if(roadblocks_.begin(), roadblocks_.end(),
                           [id](const mapRoadblock& roadblock) { return roadblock.id == id; });
    return it == roadblocks_.end() ? engine::Vec2::ZERO
                                   : engine::Vec2(static_cast<float>(it->x), static_cast<float>(it->y));
}

int MapXMLReader::getFaceSide(int id) const {
    const mapBase* base = findBase(id);
    return base ? base->faceSide : 1;
}

int MapXMLReader::getTruckSide(int id) const {
    const mapBase* base = findBase(id);
    return base ? base->truckSide : 1;
}
