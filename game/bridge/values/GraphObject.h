#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace vavir::facebook {

// A value tree answered by the social network (a map at creation), read by slash-separated paths.
class GraphObject : public engine::Ref {
public:
    // A new autoreleased object over a copy of the value.
    static GraphObject* create(const engine::Value& value);

    GraphObject() = default;
    ~GraphObject() override = default;

    virtual bool init(const engine::Value& value);
    const engine::Value& getValue() const { return value_; }
    // The value at the path, the empty value when missing.
    const engine::Value& get(const std::string& path) const;

protected:
    engine::Value value_{engine::ValueMap{}};
};

}  // namespace vavir::facebook
