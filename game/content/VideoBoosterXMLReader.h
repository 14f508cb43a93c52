#pragma once

#include <string>

#include "game/content/XMLReader.h"

// The rewarded-video booster rules of "videobooster.xml": offered from `minLevel` on, at most
// `maxPerSession` times a run, and not until `maxPerDay` days have passed since the last one.
class VideoBoosterXMLReader : public XMLReader {
public:
    static constexpr const char* kFileName = "videobooster.xml";

    static VideoBoosterXMLReader* getInstance();

    // Loads the file (through the search paths when `packaged`, else by full path) and parses it.
    void loadXML(const std::string& name, bool packaged);
    // Takes the values of the last well-formed "videobooster" element; without a root nothing
    // changes. An element with a value missing, not a whole number or a negative count is logged
    // with the file's name and the value, and skipped.
    void parse(bool packaged);

    int getMaxPerDay() const { return maxPerDay_; }
    int getMinLevel() const { return minLevel_; }
    int getMaxPerSession() const { return maxPerSession_; }

    // Back to the values without a file (tests).
    void reset();

private:
    VideoBoosterXMLReader() = default;

    std::string fileName_ = kFileName;
    int maxPerDay_ = 1;
    int minLevel_ = 4;
    int maxPerSession_ = 1;
};
