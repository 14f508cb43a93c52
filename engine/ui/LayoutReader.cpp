#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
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
    std::set<std::string> keys;
    std::set<std::string> images;
};

const std::set<std::string>& commonKeys() {
    static const std::set<std::string> keys = {"type",   "name",   "tag",      "position",    "size",
                                               "anchor", "scale",  "rotation", "visible",     "opacity",
                                               "color",  "zOrder", "children", "GUIComponent"};
    return keys;
}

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

bool readPair(const Json& value, float& first, float& second) {
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsNumber() || !value[1].IsNumber()) return false;
    first = static_cast<float>(value[0].GetDouble());
    second = static_cast<float>(value[1].GetDouble());
    return std::isfinite(first) && std::isfinite(second);
}

bool readByte(const Json& value, std::uint8_t& out) {
    if (!value.IsInt() || value.GetInt() < 0 || value.GetInt() > 255) return false;
    out = static_cast<std::uint8_t>(value.GetInt());
    return true;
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
        if (depth > LayoutReader::kMaxDepth) {
            log("LayoutReader: '%s': nested deeper than %d; the rest is skipped", source_.c_str(),
                LayoutReader::kMaxDepth);
            return nullptr;
        }
        std::string type = "Node";
        if (object.HasMember("type")) {
            if (object["type"].IsString()) {
                type = object["type"].GetString();
            } else {
                log("LayoutReader: '%s': 'type' must be a text; built as a Node", source_.c_str());
            }
        }
        current_ = object.HasMember("name") && object["name"].IsString() ? object["name"].GetString() : "";
        auto info = types().find(type);
        if (info == types().end()) {
            log("LayoutReader: '%s': '%s' has the unknown type '%s'; built as a Node", source_.c_str(),
                current_.c_str(), type.c_str());
            info = types().find("Node");
        }
        Node* node = info->second.make();
        if (!node) return nullptr;
        for (const auto& member : object.GetObject()) {
            std::string key = member.name.GetString();
            if (!commonKeys().count(key) && !info->second.keys.count(key)) {
                log("LayoutReader: '%s': '%s' (%s): key '%s' ignored", source_.c_str(), current_.c_str(),
                    info->first.c_str(), key.c_str());
            }
        }
        applyNode(node, object);
        if (auto* widget = dynamic_cast<Widget*>(node)) applyWidget(widget, object, info->second);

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

    void applyNode(Node* node, const Json& object) {
        node->setName(current_);
        float x = 0.0f;
        float y = 0.0f;
        if (object.HasMember("tag")) {
            if (object["tag"].IsInt()) {
                node->setTag(object["tag"].GetInt());
            } else {
                bad("tag", "an integer");
            }
        }
        if (object.HasMember("size")) {
            if (readPair(object["size"], x, y) && x >= 0.0f && y >= 0.0f) {
                node->setContentSize(Size(x, y));
            } else {
                bad("size", "[width, height] of at least 0");
            }
        }
        if (object.HasMember("anchor")) {
            if (readPair(object["anchor"], x, y)) {
                node->setAnchorPoint(Vec2(x, y));
            } else {
                bad("anchor", "[x, y]");
            }
        }
        if (object.HasMember("position")) {
            if (readPair(object["position"], x, y)) {
                node->setPosition(x, y);
            } else {
                bad("position", "[x, y]");
            }
        }
        if (object.HasMember("scale")) {
            const Json& scale = object["scale"];
            if (scale.IsNumber()) {
                node->setScale(static_cast<float>(scale.GetDouble()));
            } else if (readPair(scale, x, y)) {
                node->setScale(x, y);
            } else {
                bad("scale", "a number or [x, y]");
            }
        }
        if (object.HasMember("rotation")) {
            if (object["rotation"].IsNumber()) {
                node->setRotation(static_cast<float>(object["rotation"].GetDouble()));
            } else {
                bad("rotation", "a number of degrees");
            }
        }
        if (object.HasMember("visible")) {
            if (object["visible"].IsBool()) {
                node->setVisible(object["visible"].GetBool());
            } else {
                bad("visible", "true or false");
            }
        }
        if (object.HasMember("opacity")) {
            std::uint8_t opacity = 255;
            if (readByte(object["opacity"], opacity)) {
                node->setOpacity(opacity);
            } else {
                bad("opacity", "an integer from 0 to 255");
            }
        }
        if (object.HasMember("color")) {
            const Json& color = object["color"];
            Color3B rgb;
            if (color.IsArray() && color.Size() == 3 && readByte(color[0], rgb.r) &&
                readByte(color[1], rgb.g) && readByte(color[2], rgb.b)) {
                node->setColor(rgb);
            } else {
                bad("color", "[r, g, b] of integers from 0 to 255");
            }
        }
        if (object.HasMember("zOrder")) {
            if (object["zOrder"].IsInt()) {
                node->setLocalZOrder(object["zOrder"].GetInt());
            } else {
                bad("zOrder", "an integer");
            }
        }
    }

    void applyWidget(Widget* widget, const Json& object, const TypeInfo& info) {
        if (object.HasMember("touchEnabled")) {
            if (object["touchEnabled"].IsBool()) {
                widget->setTouchEnabled(object["touchEnabled"].GetBool());
            } else {
                bad("touchEnabled", "true or false");
            }
        }
        if (info.keys.count("text")) applyText(widget, object);
        if (info.keys.count("images")) applyImages(widget, object, info);
        if (object.HasMember("percent") && info.keys.count("percent")) {
            const Json& percent = object["percent"];
            if (!percent.IsNumber() || !std::isfinite(percent.GetDouble())) {
                bad("percent", "a number from 0 to 100");
            } else if (auto* bar = dynamic_cast<LoadingBar*>(widget)) {
                bar->setPercent(static_cast<float>(percent.GetDouble()));
            } else if (auto* slider = dynamic_cast<Slider*>(widget)) {
                slider->setPercent(
                    static_cast<int>(std::lround(std::clamp(percent.GetDouble(), 0.0, 100.0))));
            }
        }
        if (auto* box = dynamic_cast<CheckBox*>(widget); box && object.HasMember("selected")) {
            if (object["selected"].IsBool()) {
                box->setSelected(object["selected"].GetBool());
            } else {
                bad("selected", "true or false");
            }
        }
        if (auto* bar = dynamic_cast<LoadingBar*>(widget); bar && object.HasMember("direction")) {
            std::string direction = object["direction"].IsString() ? object["direction"].GetString() : "";
            if (direction == "left" || direction == "right") {
                bar->setDirection(direction == "left" ? LoadingBar::Direction::LEFT
                                                      : LoadingBar::Direction::RIGHT);
            } else {
                bad("direction", "\"left\" or \"right\"");
            }
        }
        if (auto* view = dynamic_cast<ScrollView*>(widget)) applyScrollView(view, object);
    }

    void applyText(Widget* widget, const Json& object) {
        std::string text;
        bool hasText = false;
        if (object.HasMember("text")) {
            if (object["text"].IsString()) {
                text = object["text"].GetString();
                hasText = true;
            } else {
                bad("text", "a text");
            }
        }
        std::string font;
        bool hasFont = false;
        if (object.HasMember("fontFile")) {
            if (object["fontFile"].IsString()) {
                font = object["fontFile"].GetString();
                hasFont = true;
            } else {
                bad("fontFile", "a file name");
            }
        }
        float fontSize = 0.0f;
        bool hasSize = false;
        if (object.HasMember("fontSize")) {
            const Json& size = object["fontSize"];
            if (size.IsNumber() && size.GetDouble() > 0.0 && std::isfinite(size.GetDouble())) {
                fontSize = static_cast<float>(size.GetDouble());
                hasSize = true;
            } else {
                bad("fontSize", "a number above 0");
            }
        }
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
        Widget::TextureResType type = Widget::TextureResType::LOCAL;
        if (object.HasMember("imageType")) {
            std::string kind = object["imageType"].IsString() ? object["imageType"].GetString() : "";
            if (kind == "frame") {
                type = Widget::TextureResType::PLIST;
            } else if (kind != "file") {
                bad("imageType", "\"file\" or \"frame\"");
            }
        }
        if (!object.HasMember("images")) return;
        const Json& images = object["images"];
        if (!images.IsObject()) {
            bad("images", "an object of image names");
            return;
        }
        std::map<std::string, std::string> names;
        for (const auto& member : images.GetObject()) {
            std::string key = member.name.GetString();
            if (!info.images.count(key) || !member.value.IsString()) {
                log("LayoutReader: '%s': '%s': image '%s' ignored (not an image name of this type)",
                    source_.c_str(), current_.c_str(), key.c_str());
                continue;
            }
            names[key] = member.value.GetString();
        }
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
            layout->setBackGroundImage(image("background"), type);
        }
    }

    void applyScrollView(ScrollView* view, const Json& object) {
        if (object.HasMember("direction")) {
            static const std::map<std::string, ScrollView::Direction> directions = {
                {"none", ScrollView::Direction::NONE},
                {"vertical", ScrollView::Direction::VERTICAL},
                {"horizontal", ScrollView::Direction::HORIZONTAL},
                {"both", ScrollView::Direction::BOTH},
            };
            auto it = object["direction"].IsString() ? directions.find(object["direction"].GetString())
                                                     : directions.end();
            if (it != directions.end()) {
                view->setDirection(it->second);
            } else {
                bad("direction", "\"vertical\", \"horizontal\", \"both\" or \"none\"");
            }
        }
        if (object.HasMember("bounce")) {
            if (object["bounce"].IsBool()) {
                view->setBounceEnabled(object["bounce"].GetBool());
            } else {
                bad("bounce", "true or false");
            }
        }
        if (object.HasMember("innerSize")) {
            float width = 0.0f;
            float height = 0.0f;
            if (readPair(object["innerSize"], width, height) && width >= 0.0f && height >= 0.0f) {
                view->setInnerContainerSize(Size(width, height));
            } else {
                bad("innerSize", "[width, height] of at least 0");
            }
        }
    }

    std::string source_;
    std::string current_;
};

Node* buildFromText(const std::string& text, const std::string& source) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        log("LayoutReader: '%s' is not valid JSON (%s at offset %zu)", source.c_str(),
            rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return nullptr;
    }
    if (!doc.IsObject()) {
        log("LayoutReader: '%s' is not a layout (its root must be an object)", source.c_str());
        return nullptr;
    }
    return Builder(source).build(doc, 0);
}

}  // namespace

Node* LayoutReader::createNodeFromJsonString(const std::string& json, const std::string& source) {
    return buildFromText(json, source);
}

Node* LayoutReader::createNodeWithSceneFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) {
        log("LayoutReader: layout not found: '%s'", file.c_str());
        return nullptr;
    }
    return buildFromText(files->getStringFromFile(file), file);
}

Widget* LayoutReader::widgetFromJsonFile(const std::string& file) {
    Node* root = createNodeWithSceneFile(file);
    if (!root) return nullptr;
    auto* widget = dynamic_cast<Widget*>(root);
    if (!widget) log("LayoutReader: '%s' is not a widget file (its root is no widget)", file.c_str());
    return widget;
}

Widget* LayoutReader::getGUIComponent(Node* node) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->isGUIComponent()) return widget;
    }
    return nullptr;
}

}  // namespace engine::ui
