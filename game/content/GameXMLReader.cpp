/*
 * Reads the game-wide settings into typed records and answers questions about them. load() brings
 * the document in and parse() replaces the records; the lookups then search these in-memory lists
 * and do not go back to the XML. Gaps in the file are logged and do not stop the reading. The mood
 * payments and roadblocks stay as text and are turned into numbers when asked for.
 */
#include "game/content/GameXMLReader.h"

#include <tinyxml2.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace {

// Moods 0 (happy) to 4 (very angry) are paid from the list.
constexpr size_t kMoodCount = 5;

// Required means only that a gap is logged; null still goes back, and the caller has to cope with
// it.
const char* requiredAttribute(const tinyxml2::XMLElement* element, const char* name, const char* file) {
    const char* value = element->Attribute(name);
    if (!value) engine::log("%s: <%s> lacks the attribute \"%s\"", file, element->Name(), name);
    return value;
}

int requiredInt(const tinyxml2::XMLElement* element, const char* name, const char* file) {
    return XMLReader::toInt(requiredAttribute(element, name, file));
}

std::string requiredText(const tinyxml2::XMLElement* element, const char* name, const char* file) {
    const char* value = requiredAttribute(element, name, file);
    // A std::string must not be built from null, so a missing attribute becomes empty text.
    return value ? value : "";
}

// Calls `read` for every child element of `section` (none when the section is absent).
template <typename Read>
void forEachItem(const tinyxml2::XMLElement* section, const char* sectionName, const char* file, Read read) {
    if (!section) {
        engine::log("%s: the section <%s> is missing", file, sectionName);
        return;
    }
    for (auto* item = section->FirstChildElement(); item; item = item->NextSiblingElement())
        read(item);
}

bool listHolds(const std::string& list, int level) {
    for (const auto& piece : XMLReader::split(list, ',')) {
        // Whole pieces are compared as numbers, so "12,30" holds 12 but neither 1 nor 2, which a
        // plain text search would find. Empty pieces are skipped before the conversion.
        if (!piece.empty() && XMLReader::toInt(piece.c_str()) == level) return true;
    }
    return false;
}

}  // namespace

GameXMLReader* GameXMLReader::getInstance() {
    // The initialiser runs once and loads the file before the pointer is handed out. Nothing
    // reached from this first load() may call getInstance(), since re-entering the initialisation
    // of a static is undefined behaviour.
    static GameXMLReader* instance = [] {
        auto* reader = new GameXMLReader();
        reader->load(reader->fileName_);
        return reader;
    }();
    return instance;
}

void GameXMLReader::load(const std::string& name) {
    XMLReader::load(name, true);
    parse();
}

void GameXMLReader::parse() {
    const tinyxml2::XMLElement* root = getFirstElement(true);
    // Returning ahead of the clears is what keeps the records of an earlier read.
    if (!root) return;
    const char* file = fileName_.c_str();

    // Without the clears a second read would append duplicates to the lists, and in the maps
    // emplace() would keep the old entry of an id that is already there.
    products_.clear();
    combos_.clear();
    boosters_.clear();
    moodPayments_.clear();
    levelIntros_.clear();
    levelIntroOthers_.clear();
    storyIntros_.clear();
    tutorials_.clear();

    const tinyxml2::XMLAttribute* first = root->FirstAttribute();
    // The id is the value of whichever attribute stands first in the root, so placing another one
    // before it changes the id.
    id_ = first ? first->Value() : "";
    if (!first) engine::log("%s: the root has no attributes", file);
    moodPayments_ = split(requiredText(root, "moodPayments", file), ',');
    // A short list is logged but kept: with three payments, moods 3 and 4 get 0 from
    // getMoodPayment().
    if (moodPayments_.size() < kMoodCount) {
        engine::log("%s: \"moodPayments\" gives %zu payments for %zu moods", file, moodPayments_.size(),
                    kMoodCount);
    }
    maxSpecialMixUsed_ = requiredInt(root, "maxSpecialMixUsed", file);
    totalLevels_ = requiredInt(root, "totalLevels", file);
    topLevel_ = requiredInt(root, "topLevel", file);
    rateLevels_ = toInt(root->Attribute("rateLevels"));
    if (const char* pos = root->Attribute("comingSoonPos")) {
        const auto parts = split(pos, ',');
        // Anything but two parts leaves the position as it was.
        if (parts.size() == 2) {
            comingSoonPos_ =
                engine::Vec2(std::strtof(parts[0].c_str(), nullptr), std::strtof(parts[1].c_str(), nullptr));
        }
    }
    if (const char* payment = root->Attribute("milkshakePayment")) milkshakePayment_ = toInt(payment);
    roadblocks_ = split(requiredText(root, "roadblocks", file), ',');

    // The products are found by position, as the root's first child element, while the other
    // sections are found by tag; the name passed here serves only the log.
    forEachItem(root->FirstChildElement(), "products", file, [&](const tinyxml2::XMLElement* item) {
        products_.push_back({requiredInt(item, "id", file), requiredText(item, "name", file),
                             requiredInt(item, "price", file), requiredInt(item, "visible", file) == 1});
    });
    forEachItem(root->FirstChildElement("combos"), "combos", file, [&](const tinyxml2::XMLElement* item) {
        // The record is filled by position, so the values must follow the member order of combo;
        // the product and booster lists depend on their structs in the same way.
        combos_.push_back({requiredInt(item, "id", file), requiredText(item, "name", file),
                           requiredInt(item, "level", file), requiredInt(item, "boosterMixPercent", file)});
    });
    forEachItem(root->FirstChildElement("boosters"), "boosters", file, [&](const tinyxml2::XMLElement* item) {
        boosters_.push_back({requiredInt(item, "id", file), requiredText(item, "name", file),
                             requiredInt(item, "level", file), requiredInt(item, "maxUses", file)});
    });
    forEachItem(root->FirstChildElement("levelintros"), "levelintros", file,
                [&](const tinyxml2::XMLElement* item) {
                    const std::string id = requiredText(item, "id", file);
                    // The same id keys both maps, which lets a hit in an "others" list lead back
                    // to the intro's own level. For a repeated id the first item stays.
                    levelIntros_.emplace(id, requiredInt(item, "level", file));
                    levelIntroOthers_.emplace(id, requiredText(item, "others", file));
                });
    forEachItem(root->FirstChildElement("storyintros"), "storyintros", file,
                [&](const tinyxml2::XMLElement* item) {
                    storyIntros_.emplace(requiredText(item, "id", file), requiredInt(item, "level", file));
                });
    forEachItem(root->FirstChildElement("tutorials"), "tutorials", file,
                [&](const tinyxml2::XMLElement* item) {
                    tutorials_.emplace(requiredText(item, "id", file), requiredInt(item, "level", file));
                });
}

int GameXMLReader::getMoodPayment(int mood) const {
    if (mood < 0 || static_cast<size_t>(mood) >= moodPayments_.size()) {
        engine::log("%s: no mood payment for mood %d", fileName_.c_str(), mood);
        return 0;
    }
    return toInt(moodPayments_[static_cast<size_t>(mood)].c_str());
}

std::vector<int> GameXMLReader::getRoadblocks() const {
    std::vector<int> levels;
    levels.reserve(roadblocks_.size());
    for (const auto& level : roadblocks_)
        levels.push_back(toInt(level.c_str()));
    return levels;
}

booster GameXMLReader::getBooster(int id) const {
    for (const auto& record : boosters_) {
        if (record.id == id) return record;
    }
    return {};
}

std::vector<combo> GameXMLReader::getComboList(int level) const {
    std::vector<combo> list;
    for (const auto& record : combos_) {
        // A combo of level 5 is listed for levels 5 and 6 but not for 4.
        if (record.level <= level) list.push_back(record);
    }
    return list;
}

std::vector<combo> GameXMLReader::getComboListFilter(int id) const {
    std::vector<combo> list;
    for (const auto& record : combos_) {
        // An id that no record has leaves the whole list, which is how
        // LevelXMLReader::isOrderable() gets all combos by passing -1.
        if (record.id != id) list.push_back(record);
    }
    return list;
}

std::string GameXMLReader::getStoryId(int level) const {
    // The map is ordered by id, so when two stories share a level the smaller id wins.
    for (const auto& [id, storyLevel] : storyIntros_) {
        if (storyLevel == level) return id;
    }
    return empty_;
}

std::map<std::string, std::string>::const_iterator GameXMLReader::findIntroListing(int level) const {
    for (auto it = levelIntroOthers_.begin(); it != levelIntroOthers_.end(); ++it) {
        if (listHolds(it->second, level)) return it;
    }
    return levelIntroOthers_.end();
}

std::string GameXMLReader::getLevelIntroId(int level) const {
    // An intro's own level takes precedence; the "others" lists are consulted only when no intro
    // has this level.
    for (const auto& [id, introLevel] : levelIntros_) {
        if (introLevel == level) return id;
    }
    const auto listing = findIntroListing(level);
    return listing == levelIntroOthers_.end() ? empty_ : listing->first;
}

// Maps a level to the own level of the intro that covers it. With an intro at level 10 whose
// others are "12,15", both 10 and 12 give 10, and 13 gives 0 if no other intro covers it.
int GameXMLReader::getLevelIntroIdAssociated(int level) const {
    for (const auto& [id, introLevel] : levelIntros_) {
        if (introLevel == level) return level;
    }
    const auto listing = findIntroListing(level);
    if (listing == levelIntroOthers_.end()) return 0;
    const auto own = levelIntros_.find(listing->first);
    return own == levelIntros_.end() ? 0 : own->second;
}
