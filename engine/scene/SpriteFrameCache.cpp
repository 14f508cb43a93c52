/*
 * Reads sprite sheets into named frames and keeps them until they are removed. A sheet's path
 * first passes the check for sheets already loaded; then the property list is read, one texture is
 * picked for the whole sheet, and each well-formed entry becomes a frame that enters the map
 * through addSpriteFrame. The frame map and the set of loaded paths are separate: a path in the
 * set stops a second read, whatever has happened to its frames since.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// Sheet geometry is written as text: "{x,y}" and "{{x,y},{w,h}}".
bool parsePair(const std::string& text, float& a, float& b) {
    // %n is reached only after the closing brace has matched, so `used` stays 0 for "{3,4", where
    // sscanf still counts two numbers. "{3,4}" gives 5, its full length, while "{3,4}x" also gives
    // 5 against a size of 6 and is refused.
    int used = 0;
    return std::sscanf(text.c_str(), " { %f , %f } %n", &a, &b, &used) == 2 &&
           used == static_cast<int>(text.size());
}

bool parseRect(const std::string& text, Rect& rect) {
    int used = 0;
    float x, y, w, h;
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } } %n", &x, &y, &w, &h, &used) != 4 ||
        used != static_cast<int>(text.size()) || w < 0 || h < 0) {
        return false;
    }
    // Written only on success, so a refused text leaves the caller's rectangle as it was. A
    // negative x or y passes; a negative width or height does not.
    rect = Rect(x, y, w, h);
    return true;
}

const Value* member(const ValueMap& dict, const char* key) {
    auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

bool isText(const Value* value) {
    return value && value->getType() == Value::Type::STRING;
}

// The sheet's texture when the caller names none.
std::string sheetTexture(const std::string& plist, const ValueMap& sheet) {
    const Value* metadata = member(sheet, "metadata");
    const Value* name = metadata ? member(metadata->asValueMap(), "textureFileName") : nullptr;
    if (isText(name) && !name->asString().empty()) {
        size_t slash = plist.find_last_of('/');
        return (slash == std::string::npos ? "" : plist.substr(0, slash + 1)) + name->asString();
    }
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    // A dot counts only after the last slash: "ui/main.plist" becomes "ui/main.png", while
    // "v1.2/main" has no extension and becomes "v1.2/main.png".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        log("SpriteFrameCache::addSpriteFrame: %s", frame ? "empty name" : "null frame");
        return;
    }
    frames_.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = frames_.find(name);
    if (!frame) log("SpriteFrameCache: no sprite frame named '%s'", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Without this, sheets added before would still count as loaded and their frames could not be
    // read in again.
    loadedSheets_.clear();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, "");
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    const Value* frames = member(sheet, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        log("SpriteFrameCache: '%s' is not a sprite sheet (no \"frames\" dict); nothing added",
            plist.c_str());
        return;
    }
    // A missing image yields a placeholder here, so the frames are still made.
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(
        textureFile.empty() ? sheetTexture(plist, sheet) : textureFile);
    for (const auto& [name, entry] : frames->asValueMap()) {
        const ValueMap& frame = entry.asValueMap();
        const Value* rectText = member(frame, "frame");
        const Value* offsetText = member(frame, "offset");
        const Value* sourceText = member(frame, "sourceSize");
        const Value* rotated = member(frame, "rotated");
        Rect rect;
        Vec2 offset;
        Size source;
        // An optional key may be absent, but one that is present and malformed drops the whole
        // frame instead of falling back to a default.
        if (entry.getType() != Value::Type::MAP || !isText(rectText) ||
            !parseRect(rectText->asString(), rect) ||
            (offsetText && !(isText(offsetText) && parsePair(offsetText->asString(), offset.x, offset.y))) ||
            (sourceText &&
             !(isText(sourceText) && parsePair(sourceText->asString(), source.width, source.height))) ||
            (rotated && rotated->getType() != Value::Type::BOOLEAN)) {
            log("SpriteFrameCache: '%s' frame '%s' needs \"frame\" {{x,y},{w,h}} and optionally \"offset\" "
                "{x,y}, "
                "\"rotated\" and \"sourceSize\" {w,h}; skipped",
                plist.c_str(), name.c_str());
            continue;
        }
        // Without a sourceSize the picture counts as untrimmed: "{{0,0},{32,16}}" gets an original
        // size of 32 x 16.
        if (!sourceText) source = rect.size;
        addSpriteFrame(
            SpriteFrame::createWithTexture(texture, rect, rotated && rotated->asBool(), offset, source),
            name);
    }
    // Recorded even when some frames were skipped; a file without a frames dict has returned
    // earlier and can be tried again.
    loadedSheets_.insert(plist);
}

}  // namespace engine
