/*
 * Holds the limits of the rewarded-video booster, which start at built-in defaults and change when
 * a file supplies a valid rule. loadXML() loads the document and parse() copies the numbers out at
 * once; if nothing usable is found, the values held before stay in force.
 */
#include "game/content/VideoBoosterXMLReader.h"

#include <tinyxml2.h>

#include <optional>

#include "engine/base/Log.h"

VideoBoosterXMLReader* VideoBoosterXMLReader::getInstance() {
    static VideoBoosterXMLReader instance;
    return &instance;
}

void VideoBoosterXMLReader::loadXML(const std::string& name, bool packaged) {
    fileName_ = name;
    load(name, packaged);
    parse(packaged);
}

void VideoBoosterXMLReader::parse(bool packaged) {
    const tinyxml2::XMLElement* root = getFirstElement(packaged);
    if (!root) return;
    for (auto* rule = root->FirstChildElement("videobooster"); rule;
         rule = rule->NextSiblingElement("videobooster")) {
        const std::optional<int> maxPerDay = requireWholeNumber(rule, "maxPerDay", fileName_);
        const std::optional<int> minLevel = requireWholeNumber(rule, "minLevel", fileName_);
        const std::optional<int> maxPerSession = requireWholeNumber(rule, "maxPerSession", fileName_);
        // The three values are taken together or not at all, so a faulty rule never mixes with an
        // earlier one.
        if (!maxPerDay || !minLevel || !maxPerSession) continue;
        if (*maxPerDay < 0 || *maxPerSession < 0) {
            engine::log(
                "%s: <videobooster> needs counts of at least 0 (maxPerDay %d, maxPerSession %d); skipped",
                fileName_.c_str(), *maxPerDay, *maxPerSession);
            continue;
        }
        maxPerDay_ = *maxPerDay;
        minLevel_ = *minLevel;
        maxPerSession_ = *maxPerSession;
    }
}

void VideoBoosterXMLReader::reset() {
    // These repeat the member initializers in the class; change both together.
    maxPerDay_ = 1;
    minLevel_ = 4;
    maxPerSession_ = 1;
}
