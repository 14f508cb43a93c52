#include "game/content/VideoBoosterXMLReader.h"

#include <tinyxml2.h>

VideoBoosterXMLReader* VideoBoosterXMLReader::getInstance() {
    static VideoBoosterXMLReader instance;
    return &instance;
}

void VideoBoosterXMLReader::loadXML(const std::string& name, bool packaged) {
    load(name, packaged);
    parse(packaged);
}

void VideoBoosterXMLReader::parse(bool packaged) {
    const tinyxml2::XMLElement* root = getFirstElement(packaged);
    if (!root) return;
    for (auto* rule = root->FirstChildElement("videobooster"); rule;
         rule = rule->NextSiblingElement("videobooster")) {
        maxPerDay_ = toInt(rule->Attribute("maxPerDay"));
        minLevel_ = toInt(rule->Attribute("minLevel"));
        maxPerSession_ = toInt(rule->Attribute("maxPerSession"));
    }
}

void VideoBoosterXMLReader::reset() {
    maxPerDay_ = 1;
    minLevel_ = 4;
    maxPerSession_ = 1;
}
