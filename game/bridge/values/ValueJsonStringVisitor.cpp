/*
 * Turns an engine value tree into JSON text by walking it recursively. The visit for a single
 * value writes scalars directly and hands containers to the overloads for lists and maps, which
 * call it again for each element. All of them feed the same writer, so the order of the calls is
 * the order of the text, and one visitor serves one tree.
 */
#include "game/bridge/values/ValueJsonStringVisitor.h"

#include <cmath>

namespace vavir::utils {

void ValueJsonStringVisitor::visit(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::NONE:
            writer_.Null();
            break;
        case Type::BOOLEAN:
            writer_.Bool(value.asBool());
            break;
        case Type::FLOAT:
        case Type::DOUBLE:
            if (!std::isfinite(value.asDouble())) {
                writer_.Null();
                break;
            }
            // Finite numbers share the text route below; the test above comes first because JSON
            // has no form for NaN or infinity.
            [[fallthrough]];
        case Type::BYTE:
        case Type::INTEGER:
        case Type::UNSIGNED: {
            std::string text = value.asString();
            // Written raw so that the number goes out without quotes; String() would turn 42 into
            // "42".
            writer_.RawValue(text.c_str(), text.size(), rapidjson::kNumberType);
            break;
        }
        case Type::STRING: {
            const std::string text = value.asString();
            writer_.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
            break;
        }
        case Type::VECTOR:
            visit(value.asValueVector());
            break;
        case Type::MAP:
            visit(value.asValueMap());
            break;
        case Type::INT_KEY_MAP:
            visit(value.asIntKeyMap());
            break;
    }
}

void ValueJsonStringVisitor::visit(const engine::ValueVector& values) {
    writer_.StartArray();
    for (const auto& value : values)
        visit(value);
    writer_.EndArray();
}

void ValueJsonStringVisitor::visit(const engine::ValueMap& map) {
    writer_.StartObject();
    for (const auto& [key, value] : map) {
        writer_.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        visit(value);
    }
    writer_.EndObject();
}

void ValueJsonStringVisitor::visit(const engine::ValueMapIntKey& map) {
    writer_.StartObject();
    for (const auto& [key, value] : map) {
        // JSON allows only text as a key, so the key 7 is written as "7".
        std::string text = std::to_string(key);
        writer_.Key(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        visit(value);
    }
    writer_.EndObject();
}

}  // namespace vavir::utils
