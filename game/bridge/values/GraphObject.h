#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace vavir::facebook {

// A value tree answered by the social network (a map at creation), read and written by slash-separated
// paths. Kinds of graph object add the accessors of their own keys.
class GraphObject : public engine::Ref {
public:
    // A new autoreleased object over a copy of the value.
    static GraphObject* create(const engine::Value& value);
    // A new autoreleased object for a new graph object to post ("fbsdk:create_object" = 1).
    static GraphObject* createForPost();

    GraphObject() = default;
    ~GraphObject() override = default;

    virtual bool init(const engine::Value& value);
    const engine::Value& getValue() const { return value_; }

    // The value at the path, the empty value when missing.
    const engine::Value& get(const std::string& path) const;
    bool hasProperty(const std::string& path) const { return !get(path).isNull(); }
    bool getBool(const std::string& path) const;
    int getInt(const std::string& path) const;
    int64_t getLong(const std::string& path) const;
    float getFloat(const std::string& path) const;
    double getDouble(const std::string& path) const;
    std::string getString(const std::string& path) const;

    void set(const std::string& path, const engine::Value& value);
    void set(const std::string& path, int value);
    void set(const std::string& path, bool value);
    void set(const std::string& path, int64_t value);
    void set(const std::string& path, const std::string& value);
    void set(const std::string& path, const char* value);
    void clear(const std::string& path);

    // A new autoreleased object of kind T over the value at the path; null when there is none.
    template <typename T>
    T* getProperty(const std::string& path) const {
        const engine::Value& value = get(path);
        return value.isNull() ? nullptr : createOver<T>(value);
    }
    // A new autoreleased object of kind T over each element of the list at the path.
    template <typename T>
    std::vector<T*> getPropertyAsList(const std::string& path) const {
        std::vector<T*> list;
        const engine::Value& values = get(path);
        if (values.getType() != engine::Value::Type::VECTOR) return list;
        for (const engine::Value& value : values.asValueVector())
            list.push_back(createOver<T>(value));
        return list;
    }

    template <typename T>
    static T* createOver(const engine::Value& value) {
        auto* object = new T();
        object->init(value);
        object->autorelease();
        return object;
    }

protected:
    engine::Value value_{engine::ValueMap{}};
};

// A profile picture answer; it reads nothing of its own.
class GraphPicture : public GraphObject {};

}  // namespace vavir::facebook
