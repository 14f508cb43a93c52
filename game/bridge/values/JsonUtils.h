#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace vavir::utils {

// Builds a value tree from the reader's events: objects become maps, arrays lists, 32-bit integers
// integers, wider integers their decimal text, numbers with a fraction doubles, null the empty value.
class JsonValueConverter {
public:
    // Objects and arrays nested deeper than this are refused (the reader stops with an error): a
    // value tree that deep could not be copied, written or freed without running out of stack.
    static constexpr size_t kMaxDepth = 512;

    JsonValueConverter();

    bool Null();
    bool Bool(bool value);
    bool Int(int value);
    bool Uint(unsigned value);
    bool Int64(int64_t value);
    bool Uint64(uint64_t value);
    bool Double(double value);
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy);
    bool String(const char* text, rapidjson::SizeType length, bool copy);
    bool StartObject();
    bool Key(const char* text, rapidjson::SizeType length, bool copy);
    bool EndObject(rapidjson::SizeType count);
    bool StartArray();
    bool EndArray(rapidjson::SizeType count);

    const engine::Value& getResult() const { return stack_.front().value; }

private:
    struct Item {
        engine::Value value;
        std::string key;
        size_t count = 0;
    };
    bool add(engine::Value value);
    // Starts a map or list; false (logged) beyond kMaxDepth.
    bool open(engine::Value container);
    bool end();

    // The outermost item holds the result.
    std::vector<Item> stack_;
};

class JsonUtils {
public:
    // The value of the JSON text; on a syntax error (or nesting beyond kMaxDepth) ok is false and the
    // answer the empty value.
    static engine::Value parse(const std::string& text, bool& ok);
    // True and the map filled when the text is a JSON object.
    static bool parse(const std::string& text, engine::ValueMap& map);
    static engine::Value json2Value(const rapidjson::Document& document);

    static std::string toJsonString(const engine::Value& value);
    static std::string toJsonString(const engine::ValueVector& values);
    static std::string toJsonString(const engine::ValueMap& map);
};

}  // namespace vavir::utils
