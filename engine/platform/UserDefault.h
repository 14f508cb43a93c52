#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings store, kept in "UserDefault.xml" in the writable folder. Every set
// writes the file atomically (a temporary file, then a rename), so an interrupted write never
// replaces the good file.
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
    // How many times the file was written (tests check write-once rules).
    size_t getWriteCount() const { return writeCount_; }
    std::string getFilePath() const;

private:
    UserDefault();
    void load();
    void set(const char* key, std::string value);

    std::map<std::string, std::string> values_;
    size_t writeCount_ = 0;
};

}  // namespace engine
