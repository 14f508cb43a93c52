#pragma once

#include <cstdint>
#include <string>

// The device, reached through the static methods of the game's device utility class (and the
// notification activity's lives notice). Each call looks its method up; a missing class or method gives
// the neutral value, and callers go on with it (an empty package identifier, for example, selects the
// development environment).
class CommonUtils {
public:
    static constexpr const char* kNotificationActivity = "com/gcm/GCMActivity";

    // The device time in seconds.
    static int getTimeStamp();
    // Seconds counted by the device, unaffected by date changes; low again after a device restart.
    static int64_t getTickCount();
    // Bytes of memory in use.
    static int getMemory();
    // Free storage in bytes.
    static int64_t checkAvailableSpace();
    static std::string getBundleId();
    static std::string getBundleVersion();
    // Opens the link outside the game.
    static void openURL(const std::string& url);
    // The full path of `name` in the download folder, and in the installed-content folder.
    static std::string getDownloadDir(const std::string& name);
    static std::string getFinalDir(const std::string& name);
    // Downloaded content becomes the installed content.
    static void moveDownloadedDir();
    // Deletes the installed downloaded content.
    static void removeFinalDir();
    static void removeFile(const std::string& path);
    // The number in the device locale's format.
    static std::string getFormattedNumberInt(int number);
    static std::string getFormattedNumberDouble(double number);
    static std::string getFormattedNumberFloat(float number);
    // Opens the mail composer with the subject and body.
    static void sendEmail(const std::string& subject, const std::string& body);
    // A local notice with `text`, `seconds` from now, replacing an earlier one.
    static void scheduleRefillLives(const std::string& text, int seconds);

private:
    static const std::string& deviceClass();
};
