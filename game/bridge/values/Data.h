#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace vavir::data {

// A value map kept as a plist file, read and written by slash-separated paths.
class Data : public engine::Ref {
public:
    Data();
    explicit Data(const engine::ValueMap& map);
    // The map read from the plist at the path.
    explicit Data(const std::string& path);
    // The map read from the plist when the file exists, else an empty map (the defaults are not used).
    Data(const engine::ValueMap& defaults, const std::string& path);
    ~Data() override = default;

    // Writes the map as a plist at its own path (or the given one); false when it could not be written.
    virtual bool save();
    virtual bool save(const std::string& path);
    virtual void set(const std::string& path, const engine::Value& value);
    virtual const engine::Value& get(const std::string& path) const;
    virtual void clear(const std::string& path);

    int getInt(const std::string& path) const;
    int64_t getLong(const std::string& path) const;
    float getFloat(const std::string& path) const;
    double getDouble(const std::string& path) const;
    std::string getString(const std::string& path) const;

    void set(const std::string& path, int value);
    void set(const std::string& path, int64_t value);
    void set(const std::string& path, float value);
    void set(const std::string& path, double value);
    void set(const std::string& path, bool value);
    void set(const std::string& path, const std::string& value);
    void set(const std::string& path, const char* value);

    const engine::Value& getValue() const { return value_; }
    const std::string& getFilePath() const { return filePath_; }
    // Logs "Data at <path>:" and the value.
    void print() const;

private:
    engine::Value value_;
    std::string filePath_;
};

}  // namespace vavir::data
