/*
 * Converts between JSON text and engine value trees. Reading is event driven: the RapidJSON
 * reader, or an already parsed document, calls the converter, which keeps a stack of the
 * containers still open. A closed container is popped and added to its parent, until the outermost
 * value rests in the bottom item as the result. Writing hands the tree to ValueJsonStringVisitor.
 */
#include "game/bridge/values/JsonUtils.h"

#include <rapidjson/reader.h>

#include <climits>

#include "engine/base/Log.h"
#include "game/bridge/values/ValueJsonStringVisitor.h"

namespace vavir::utils {

JsonValueConverter::JsonValueConverter() {
    stack_.emplace_back();
}

bool JsonValueConverter::add(engine::Value value) {
    // Only the bottom item is left, so no container is open and this is the root value.
    if (stack_.size() == 1) {
        stack_.front().value = std::move(value);
        return true;
    }
    Item& top = stack_.back();
    if (top.value.getType() == engine::Value::Type::VECTOR) {
        top.value.asValueVector().push_back(std::move(value));
    } else if (top.count % 2 == 0) {
        // In a map, keys and values arrive in turn, and an even count means a key. For {"a":1},
        // "a" comes at count 0 and is held, then 1 comes at count 1 and is stored under it. A
        // repeated key overwrites the earlier value.
        top.key = value.asString();
    } else {
        top.value.asValueMap()[top.key] = std::move(value);
    }
    ++top.count;
    return true;
}

bool JsonValueConverter::end() {
    if (stack_.size() < 2) return false;
    // Moved out before the pop destroys the item; add then sees the parent on top.
    engine::Value value = std::move(stack_.back().value);
    stack_.pop_back();
    return add(std::move(value));
}

bool JsonValueConverter::Null() {
    return add(engine::Value());
}
bool JsonValueConverter::Bool(bool value) {
    return add(engine::Value(value));
}
bool JsonValueConverter::Int(int value) {
    return add(engine::Value(value));
}
bool JsonValueConverter::Uint(unsigned value) {
    // The reader reports non-negative integers here, so those up to 2147483647 become plain ints
    // and only larger ones stay unsigned.
    return add(value <= INT_MAX ? engine::Value(static_cast<int>(value)) : engine::Value(value));
}
bool JsonValueConverter::Int64(int64_t value) {
    return add(engine::Value(std::to_string(value)));
}
bool JsonValueConverter::Uint64(uint64_t value) {
    return add(engine::Value(std::to_string(value)));
}
bool JsonValueConverter::Double(double value) {
    return add(engine::Value(value));
}
bool JsonValueConverter::RawNumber(const char* text, rapidjson::SizeType length, bool) {
    // RapidJSON calls this only when asked to deliver numbers as strings, which parse does not do.
    return add(engine::Value(std::string(text, length)));
}
bool JsonValueConverter::String(const char* text, rapidjson::SizeType length, bool) {
    return add(engine::Value(std::string(text, length)));
}
bool JsonValueConverter::open(engine::Value container) {
    // The bottom item counts in the size: with 512 containers open the size is 513 and the next is
    // refused, while the 512th still passes.
    if (stack_.size() > kMaxDepth) {
        engine::log("JsonUtils: nested deeper than %zu levels; not read", kMaxDepth);
        return false;
    }
    stack_.push_back(Item{std::move(container), "", 0});
    return true;
}

bool JsonValueConverter::StartObject() {
    return open(engine::Value(engine::ValueMap{}));
}
bool JsonValueConverter::Key(const char* text, rapidjson::SizeType length, bool copy) {
    return String(text, length, copy);
}
bool JsonValueConverter::EndObject(rapidjson::SizeType) {
    return end();
}
bool JsonValueConverter::StartArray() {
    return open(engine::Value(engine::ValueVector{}));
}
bool JsonValueConverter::EndArray(rapidjson::SizeType) {
    return end();
}

engine::Value JsonUtils::parse(const std::string& text, bool& ok) {
    JsonValueConverter converter;
    rapidjson::Reader reader;
    // The stream reads up to the first zero byte and points into text without copying it.
    rapidjson::StringStream stream(text.c_str());
    ok = !reader.Parse(stream, converter).IsError();
    return ok ? converter.getResult() : engine::Value();
}

bool JsonUtils::parse(const std::string& text, engine::ValueMap& map) {
    bool ok = false;
    engine::Value value = parse(text, ok);
    // The caller's map is left untouched unless the root is an object.
    if (!ok || value.getType() != engine::Value::Type::MAP) return false;
    map = value.asValueMap();
    return true;
}

engine::Value JsonUtils::json2Value(const rapidjson::Document& document) {
    JsonValueConverter converter;
    if (!document.Accept(converter)) return engine::Value();
    return converter.getResult();
}

std::string JsonUtils::toJsonString(const engine::Value& value) {
    ValueJsonStringVisitor visitor;
    visitor.visit(value);
    return visitor.getResult();
}

std::string JsonUtils::toJsonString(const engine::ValueVector& values) {
    ValueJsonStringVisitor visitor;
    visitor.visit(values);
    return visitor.getResult();
}

std::string JsonUtils::toJsonString(const engine::ValueMap& map) {
    ValueJsonStringVisitor visitor;
    visitor.visit(map);
    return visitor.getResult();
}

}  // namespace vavir::utils
