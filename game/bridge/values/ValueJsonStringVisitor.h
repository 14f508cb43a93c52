#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "engine/base/Value.h"

namespace vavir::utils {

// Writes one value tree as JSON text: maps (and integer-keyed maps) as objects in key order, lists as
// arrays, texts quoted and escaped (keys too), numbers and booleans as their text form, the empty value
// and numbers that are not finite as null.
class ValueJsonStringVisitor {
public:
    void visit(const engine::Value& value);
    void visit(const engine::ValueVector& values);
    void visit(const engine::ValueMap& map);
    void visit(const engine::ValueMapIntKey& map);

    std::string getResult() const { return buffer_.GetString(); }

private:
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_{buffer_};
};

}  // namespace vavir::utils
