/*
 * Turns JSON layouts into live node trees. Text is parsed into a document, which a Builder walks
 * recursively: it looks each entry up in a type table, creates the node, applies the common
 * properties, then the widget ones, and last attaches the component and the children. Files go
 * through a cache of parsed documents, while text handed in directly is parsed on each call. A
 * wrong value inside an entry is logged and passed over so that the rest still gets built, whereas
 * a missing file, a parse error or a root that is no object gives null for the whole.
 */
#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WebView.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

using Json = rapidjson::Value;

// What a type is made with and which keys it reads beyond the common ones.
struct TypeInfo {
    std::function<Node*()> make;
    // Keys beyond commonKeys() that build() accepts without logging them as ignored. Having
    // "text", "images" or "percent" here also decides whether applyWidget() reads that group at
    // all.
    std::set<std::string> keys;
    std::set<std::string> images;
};

// Accepted for every type. A key handled in applyNode() or build() must be listed here too, or it
// is logged as ignored although it was applied.
const std::set<std::string>& commonKeys() {
    static const std::set<std::string> keys = {"type",   "name",   "tag",      "position",    "size",
                                               "anchor", "scale",  "rotation", "visible",     "opacity",
                                               "color",  "zOrder", "children", "GUIComponent"};
    return keys;
}

// A new type needs an entry here and, for settings of its own, a branch in applyWidget() or its
// helpers, which find the class by dynamic_cast. "Node" must stay in the table, because build()
// uses its entry as the fallback for unknown types without checking that it was found.
const std::map<std::string, TypeInfo>& types() {
    static const std::map<std::string, TypeInfo> table = {
        {"Node", {[] { return Node::create(); }, {}, {}}},
        {"Widget", {[] { return Widget::create(); }, {"touchEnabled"}, {}}},
        {"Layout",
         {[] { return Layout::create(); }, {"touchEnabled", "images", "imageType"}, {"background"}}},
        {"Button",
         {[] { return Button::create(); },
          {"touchEnabled", "text", "fontFile", "fontSize", "images", "imageType"},
          {"normal", "pressed", "disabled"}}},
        {"ImageView",
         {[] { return ImageView::create(); }, {"touchEnabled", "images", "imageType"}, {"texture"}}},
        {"Text", {[] { return Text::create(); }, {"touchEnabled", "text", "fontFile", "fontSize"}, {}}},
        {"TextBMFont", {[] { return TextBMFont::create(); }, {"touchEnabled", "text", "fontFile"}, {}}},
        {"LoadingBar",
         {[] { return LoadingBar::create(); },
          {"touchEnabled", "images", "imageType", "percent", "direction"},
          {"texture"}}},
        {"Slider",
         {[] { return Slider::create(); },
          {"touchEnabled", "images", "imageType", "percent"},
          {"bar", "progress", "ballNormal", "ballPressed", "ballDisabled"}}},
        {"CheckBox",
         {[] { return CheckBox::create(); },
          {"touchEnabled", "images", "imageType", "selected"},
          {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled"}}},
        {"ScrollView",
         {[] { return ScrollView::create(); },
          {"touchEnabled", "images", "imageType", "direction", "innerSize", "bounce"},
          {"background"}}},
        {"WebView", {[] { return WebView::create(); }, {"touchEnabled"}, {}}},
    };
    return table;
}

// Value readers: each answers whether the value has its form and stores it.
bool readPair(const Json& value, Vec2& out) {
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) return false;
    out = Vec2(static_cast<float>(value[0].GetDouble()), static_cast<float>(value[1].GetDouble()));
    // Tested after narrowing to float, so 1e300, finite as a double, is turned down. The pair is
    // already stored by then, so callers may use it only when the answer is true.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool readExtent(const Json& value, Size& out) {
    Vec2 pair;
    if (!readPair(value, pair) || pair.x < 0.0f || pair.y < 0.0f) return false;
    out = Size(pair.x, pair.y);
    return true;
}

bool readNumber(const Json& value, float& out) {
    if (!value.IsNumber() || !std::isfinite(value.GetDouble())) return false;
    out = static_cast<float>(value.GetDouble());
    return true;
}

bool readPositive(const Json& value, float& out) {
    return readNumber(value, out) && out > 0.0f;
}

// How the number is written matters as well as its range: 3 passes, while 3.0 and 3000000000 do
// not.
bool readInt(const Json& value, int& out) {
    if (!value.IsInt()) return false;
    out = value.GetInt();
    return true;
}

bool readBool(const Json& value, bool& out) {
    if (!value.IsBool()) return false;
    out = value.GetBool();
    return true;
}

bool readText(const Json& value, std::string& out) {
    if (!value.IsString()) return false;
    out.assign(value.GetString(), value.GetStringLength());
    return true;
}

bool readByte(const Json& value, std::uint8_t& out) {
    if (!value.IsInt() || value.GetInt() < 0 || value.GetInt() > 255) return false;
    out = static_cast<std::uint8_t>(value.GetInt());
    return true;
}

// Stops at the first bad channel with the earlier ones already written: [10, 20, 300] stores r and
// g, then fails. The caller therefore reads into a local color and drops it on failure.
bool readColor(const Json& value, Color3B& out) {
    return value.IsArray() && value.Size() == 3 && readByte(value[0], out.r) && readByte(value[1], out.g) &&
           readByte(value[2], out.b);
}

// Builds the trees of one file, logging what it skips.
class Builder {
public:
    explicit Builder(std::string source) : source_(std::move(source)) {}

    Node* build(const Json& object, int depth) {
        if (!object.IsObject()) {
            log("LayoutReader: '%s': an entry is not an object; skipped", source_.c_str());
            return nullptr;
        }
        // The root has depth 0, so entries at depth 64 are still built and those at 65 are cut.
        // The check also bounds this function's recursion.
        if (depth > LayoutReader::kMaxDepth) {
            log("LayoutReader: '%s': nested deeper than %d; the rest is skipped", source_.c_str(),
                LayoutReader::kMaxDepth);
            return nullptr;
        }
        // Still holds the name of the entry built before. Without the clearing, an unnamed entry
        // would be logged under that name and given it by applyNode().
        current_.clear();
        take(object, "name", readText, "a text", current_);
        std::string type = "Node";
        take(object, "type", readText, "a type name", type);
        auto info = types().find(type);
        if (info == types().end()) {
            log("LayoutReader: '%s': '%s' has the unknown type '%s'; built as a Node", source_.c_str(),
                current_.c_str(), type.c_str());
            info = types().find("Node");
        }
        Node* node = info->second.make();
        if (!node) return nullptr;
        // Makes misspelled keys visible. They are judged by the type really built, so "text" on an
        // entry of unknown type is reported, as Node does not list it.
        for (const auto& member : object.GetObject()) {
            std::string key = member.name.GetString();
            if (!commonKeys().count(key) && !info->second.keys.count(key)) {
                log("LayoutReader: '%s': '%s' (%s): key '%s' ignored", source_.c_str(), current_.c_str(),
                    info->first.c_str(), key.c_str());
            }
        }
        // Must precede the component and the children, whose builds overwrite current_, and
        // applyWidget(), where a scroll view fits its inner size to the content size set here.
        applyNode(node, object);
        if (auto* widget = dynamic_cast<Widget*>(node)) applyWidget(widget, object, info->second);

        // addComponent() puts current_ back afterwards, so a bad "children" value is still logged
        // under this entry's name.
        if (object.HasMember("GUIComponent")) addComponent(node, object["GUIComponent"], depth);
        if (object.HasMember("children")) {
            const Json& children = object["children"];
            if (!children.IsArray()) {
                bad("children", "an array of entries");
            } else {
                for (const Json& entry : children.GetArray()) {
                    if (Node* child = build(entry, depth + 1)) node->addChild(child);
                }
            }
        }
        return node;
    }

private:
    void bad(const char* key, const char* expected) {
        log("LayoutReader: '%s': '%s': '%s' must be %s; ignored", source_.c_str(), current_.c_str(), key,
            expected);
    }

    // Builds the entry like any other and marks the result with the flag that getGUIComponent()
    // looks for. An entry that is no widget, including one of unknown type built as a Node, is
    // logged and not attached. It counts as one level of depth, as a child does.
    void addComponent(Node* node, const Json& entry, int depth) {
        std::string owner = current_;
        Node* built = build(entry, depth + 1);
        current_ = owner;
        auto* widget = dynamic_cast<Widget*>(built);
        if (built && !widget) {
            bad("GUIComponent", "a widget");
            return;
        }
        if (!widget) return;
        widget->setGUIComponent(true);
        node->addChild(widget);
    }

    // Reads `key` when the entry has it: true with the value, or logged (`expected`) and false.
    template <typename T>
    bool take(const Json& object, const char* key, bool (*read)(const Json&, T&), const char* expected,
              T& out) {
        if (!object.HasMember(key)) return false;
        // Some readers store part of a value before they fail, so `out` is to be used only on
        // true, except with readText(), which writes only on success and so keeps a default
        // intact.
        if (read(object[key], out)) return true;
        bad(key, expected);
        return false;
    }

    // One of the named choices for `key`.
    template <typename T>
    bool choose(const Json& object, const char* key, const std::map<std::string, T>& choices,
                const char* expected, T& out) {
        std::string text;
        if (!object.HasMember(key)) return false;
        // A value that is not text and a name outside the choices end the same way: logged once,
        // with `out` still holding the caller's default.
        auto it = readText(object[key], text) ? choices.find(text) : choices.end();
        if (it == choices.end()) {
            bad(key, expected);
            return false;
        }
        out = it->second;
        return true;
    }

    void applyNode(Node* node, const Json& object) {
        node->setName(current_);
        int integer = 0;
        float number = 0.0f;
        Vec2 pair;
        Size extent;
        if (take(object, "tag", readInt, "an integer", integer)) node->setTag(integer);
        if (take(object, "size", readExtent, "[width, height] of at least 0", extent))
            node->setContentSize(extent);
        if (take(object, "anchor", readPair, "[x, y]", pair)) node->setAnchorPoint(pair);
        if (take(object, "position", readPair, "[x, y]", pair)) node->setPosition(pair);
        if (object.HasMember("scale")) {
            // The number form is tried silently, because a pair is valid too; only then does
            // take() try the pair, and its message names both forms. 2 scales both axes alike, [2,
            // 1] sets them apart.
            if (readNumber(object["scale"], number)) {
                node->setScale(number);
            } else if (take(object, "scale", readPair, "a number or [x, y]", pair)) {
                node->setScale(pair.x, pair.y);
            }
        }
        if (take(object, "rotation", readNumber, "a number of degrees", number)) node->setRotation(number);
        if (bool visible = true; take(object, "visible", readBool, "true or false", visible)) {
            node->setVisible(visible);
        }
        if (std::uint8_t opacity = 255;
            take(object, "opacity", readByte, "an integer from 0 to 255", opacity)) {
            node->setOpacity(opacity);
        }
        if (Color3B color; take(object, "color", readColor, "[r, g, b] of integers from 0 to 255", color)) {
            node->setColor(color);
        }
        if (take(object, "zOrder", readInt, "an integer", integer)) node->setLocalZOrder(integer);
    }

    // Key groups shared by several types are picked by the type's key list, settings of one class
    // by dynamic_cast. An absent key leaves what the widget's init set, such as the touch a scroll
    // view turns on.
    void applyWidget(Widget* widget, const Json& object, const TypeInfo& info) {
        bool flag = false;
        float percent = 0.0f;
        if (take(object, "touchEnabled", readBool, "true or false", flag)) widget->setTouchEnabled(flag);
        if (info.keys.count("text")) applyText(widget, object);
        if (info.keys.count("images")) applyImages(widget, object, info);
        if (info.keys.count("percent") &&
            take(object, "percent", readNumber, "a number from 0 to 100", percent)) {
            // The bar clamps for itself and keeps fractions. The slider gets a whole number, so
            // its value is clamped and then rounded here: 49.5 becomes 50 and 140 becomes 100.
            if (auto* bar = dynamic_cast<LoadingBar*>(widget)) bar->setPercent(percent);
            if (auto* slider = dynamic_cast<Slider*>(widget)) {
                slider->setPercent(static_cast<int>(std::lround(std::clamp(percent, 0.0f, 100.0f))));
            }
        }
        if (auto* box = dynamic_cast<CheckBox*>(widget);
            box && take(object, "selected", readBool, "true or false", flag)) {
            box->setSelected(flag);
        }
        if (auto* bar = dynamic_cast<LoadingBar*>(widget)) {
            static const std::map<std::string, LoadingBar::Direction> directions = {
                {"left", LoadingBar::Direction::LEFT}, {"right", LoadingBar::Direction::RIGHT}};
            LoadingBar::Direction direction = LoadingBar::Direction::LEFT;
            if (choose(object, "direction", directions, "\"left\" or \"right\"", direction)) {
                bar->setDirection(direction);
            }
        }
        if (auto* view = dynamic_cast<ScrollView*>(widget)) applyScrollView(view, object);
    }

    // All three keys are read before the class is known, so a bad value is logged whichever branch
    // follows. A "fontSize" on a TextBMFont is dropped here, and build() has logged it as ignored,
    // since that type does not list it.
    void applyText(Widget* widget, const Json& object) {
        std::string text;
        std::string font;
        float fontSize = 0.0f;
        bool hasText = take(object, "text", readText, "a text", text);
        bool hasFont = take(object, "fontFile", readText, "a file name", font);
        bool hasSize = take(object, "fontSize", readPositive, "a number above 0", fontSize);
        if (auto* button = dynamic_cast<Button*>(widget)) {
            if (hasText) button->setTitleText(text);
            if (hasFont) button->setTitleFontName(font);
            if (hasSize) button->setTitleFontSize(fontSize);
        } else if (auto* label = dynamic_cast<Text*>(widget)) {
            if (hasFont) label->setFontName(font);
            if (hasSize) label->setFontSize(fontSize);
            if (hasText) label->setString(text);
        } else if (auto* bitmap = dynamic_cast<TextBMFont*>(widget)) {
            if (hasFont) bitmap->setFntFile(font);
            if (hasText) bitmap->setString(text);
        }
    }

    void applyImages(Widget* widget, const Json& object, const TypeInfo& info) {
        static const std::map<std::string, Widget::TextureResType> kinds = {
            {"file", Widget::TextureResType::LOCAL}, {"frame", Widget::TextureResType::PLIST}};
        Widget::TextureResType type = Widget::TextureResType::LOCAL;
        // Read before the check for "images", so a wrong imageType is logged even when there are
        // none. On failure the type stays LOCAL.
        choose(object, "imageType", kinds, "\"file\" or \"frame\"", type);
        if (!object.HasMember("images")) return;
        const Json& images = object["images"];
        if (!images.IsObject()) {
            bad("images", "an object of image names");
            return;
        }
        std::map<std::string, std::string> names;
        for (const auto& member : images.GetObject()) {
            std::string key = member.name.GetString();
            // names[key] makes the slot that readText() fills, and the erase removes it again when
            // the value is not text. A name the type does not have is stopped before any slot is
            // made.
            if (!info.images.count(key) || !readText(member.value, names[key])) {
                names.erase(key);
                log("LayoutReader: '%s': '%s': image '%s' ignored (not an image name of this type)",
                    source_.c_str(), current_.c_str(), key.c_str());
            }
        }
        // An image that is not given is passed on as an empty name: a button with just "normal"
        // still has all three of its images set.
        auto image = [&names](const std::string& key) {
            auto it = names.find(key);
            return it == names.end() ? std::string() : it->second;
        };
        if (auto* button = dynamic_cast<Button*>(widget)) {
            button->loadTextures(image("normal"), image("pressed"), image("disabled"), type);
        } else if (auto* picture = dynamic_cast<ImageView*>(widget)) {
            picture->loadTexture(image("texture"), type);
        } else if (auto* bar = dynamic_cast<LoadingBar*>(widget)) {
            bar->loadTexture(image("texture"), type);
        } else if (auto* slider = dynamic_cast<Slider*>(widget)) {
            slider->loadBarTexture(image("bar"), type);
            slider->loadProgressBarTexture(image("progress"), type);
            slider->loadSlidBallTextures(image("ballNormal"), image("ballPressed"), image("ballDisabled"),
                                         type);
        } else if (auto* box = dynamic_cast<CheckBox*>(widget)) {
            box->loadTextures(image("background"), image("backgroundSelected"), image("cross"),
                              image("backgroundDisabled"), image("crossDisabled"), type);
        } else if (auto* layout = dynamic_cast<Layout*>(widget)) {
            // Scroll views arrive here as well, since ScrollView derives from Layout.
            layout->setBackGroundImage(image("background"), type);
        }
    }

    // Sets only what the entry gives. The inner size is raised to at least the view's own: in a
    // view of [200, 100], an innerSize of [150, 300] becomes 200 by 300.
    void applyScrollView(ScrollView* view, const Json& object) {
        static const std::map<std::string, ScrollView::Direction> directions = {
            {"none", ScrollView::Direction::NONE},
            {"vertical", ScrollView::Direction::VERTICAL},
            {"horizontal", ScrollView::Direction::HORIZONTAL},
            {"both", ScrollView::Direction::BOTH},
        };
        ScrollView::Direction direction = ScrollView::Direction::VERTICAL;
        bool bounce = false;
        Size inner;
        if (choose(object, "direction", directions, "\"vertical\", \"horizontal\", \"both\" or \"none\"",
                   direction)) {
            view->setDirection(direction);
        }
        if (take(object, "bounce", readBool, "true or false", bounce)) view->setBounceEnabled(bounce);
        if (take(object, "innerSize", readExtent, "[width, height] of at least 0", inner)) {
            view->setInnerContainerSize(inner);
        }
    }

    std::string source_;
    std::string current_;
};

// The layout's document, or null (logged) when the text is no layout.
std::unique_ptr<rapidjson::Document> parseLayout(const std::string& text, const std::string& source) {
    auto doc = std::make_unique<rapidjson::Document>();
    // The iterative mode keeps the parser from recursing once per nesting level, so deeply nested
    // text does not use up the stack before build() can apply its depth limit.
    doc->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc->HasParseError()) {
        log("LayoutReader: '%s' is not valid JSON (%s at offset %zu)", source.c_str(),
            rapidjson::GetParseError_En(doc->GetParseError()), doc->GetErrorOffset());
        return nullptr;
    }
    if (!doc->IsObject()) {
        log("LayoutReader: '%s' is not a layout (its root must be an object)", source.c_str());
        return nullptr;
    }
    return doc;
}

Node* buildFromText(const std::string& text, const std::string& source) {
    std::unique_ptr<rapidjson::Document> doc = parseLayout(text, source);
    return doc ? Builder(source).build(*doc, 0) : nullptr;
}

// Parsed layout files by full path, kept while the files and search paths stay as they were: a layout
// loaded again (a money text per removed tile) is built from its document, not read and parsed again.
// Files that are no layout are not kept, so each load logs them.
struct ParsedLayouts {
    std::uint64_t generation = 0;
    // Const because builds only read them, and shared so that a document in use survives its
    // removal from the map.
    std::unordered_map<std::string, std::shared_ptr<const rapidjson::Document>> documents;
};

std::shared_ptr<const rapidjson::Document> parsedLayout(const std::string& file) {
    static ParsedLayouts parsed;
    FileUtils* files = FileUtils::getInstance();
    // A changed generation makes every document stale, so the whole map is emptied. The starting
    // value 0 needs no special case, as the map is empty then anyway.
    if (parsed.generation != files->getCacheGeneration()) {
        parsed.documents.clear();
        parsed.generation = files->getCacheGeneration();
    }
    // Two names that resolve to one file share a document. Log lines still use the name that was
    // asked for.
    const std::string path = files->fullPathForFilename(file);
    auto found = parsed.documents.find(path);
    if (found != parsed.documents.end()) return found->second;
    std::shared_ptr<const rapidjson::Document> doc = parseLayout(files->getStringFromFile(path), file);
    if (doc) parsed.documents.emplace(path, doc);
    return doc;
}

}  // namespace

Node* LayoutReader::createNodeFromJsonString(const std::string& json, const std::string& source) {
    return buildFromText(json, source);
}

Node* LayoutReader::createNodeWithSceneFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    // Checked first so that a missing file is logged as not found rather than as invalid JSON.
    if (file.empty() || !files->isFileExist(file)) {
        log("LayoutReader: layout not found: '%s'", file.c_str());
        return nullptr;
    }
    // Held for the whole build, so the document stays alive even if the cache is emptied
    // meanwhile.
    std::shared_ptr<const rapidjson::Document> doc = parsedLayout(file);
    return doc ? Builder(file).build(*doc, 0) : nullptr;
}

Widget* LayoutReader::widgetFromJsonFile(const std::string& file) {
    Node* root = createNodeWithSceneFile(file);
    if (!root) return nullptr;
    auto* widget = dynamic_cast<Widget*>(root);
    if (!widget) log("LayoutReader: '%s' is not a widget file (its root is no widget)", file.c_str());
    return widget;
}

// Looks at direct children only and goes by the flag set in addComponent(), so a widget that is an
// ordinary child is not taken for the component. If several carry the flag, the first in child
// order is returned.
Widget* LayoutReader::getGUIComponent(Node* node) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->isGUIComponent()) return widget;
    }
    return nullptr;
}

}  // namespace engine::ui
