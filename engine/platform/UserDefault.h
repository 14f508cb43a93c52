#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// The key-value settings store, kept as the property-list dict "UserDefault.xml" in the writable
// folder (values keep their kind: integer, real, true/false, string). Every set writes the file
// atomically (a temporary file, then a rename), so an interrupted write never replaces the good
// file; the temporary files a killed process left are removed when the store is loaded. Game thread
// only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded values; the next getInstance reads the file again (a process restart).
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    bool hasKey(const char* key) const;

    // Writes the file now (sets already write through; kept for callers that flush).
    void flush();

    // Sets and deletions between `beginBatch` and the matching `endBatch` change the values at once and
    // write the file once, at the outermost end (when anything changed). Batches nest.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    // A batch for the lifetime of the object.
    class Batch {
    public:
        Batch() { UserDefault::getInstance()->beginBatch(); }
        ~Batch() { UserDefault::getInstance()->endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // How many times the file was written (tests check write-once rules).
    size_t getWriteCount() const { return writeCount_; }
    // Fixed when the store is loaded: the writable folder at that time + "UserDefault.xml".
    const std::string& getFilePath() const { return filePath_; }

private:
    UserDefault();
    const Value* find(const char* key) const;
    template <typename T>
    T valueOr(const char* key, T defaultValue, T (Value::*convert)() const) const;
    void set(const char* key, Value value);
    // Writes now, or at the end of the open batch.
    void changed();

    std::string filePath_;
    ValueMap values_;
    size_t writeCount_ = 0;
    int batchDepth_ = 0;
    bool pending_ = false;
};

}  // namespace engine
