/*
 * Answers the game's questions about the device and manages its download and content folders. The
 * constructor registers Java methods whose handlers mostly forward to the member functions, which
 * share the writable path, the locale and the optional fixed values. Content passes through in
 * order: a folder is created when its path is asked for, files are written to the download folder,
 * and `moveDownloadedDir` then carries them to the final one.
 */
#include "host/java/app/DeviceHelper.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "host/java/app/HostPackage.h"

namespace host::java {
namespace {

namespace fs = std::filesystem;

// The marks are strings and not single characters because the French grouping mark takes several
// bytes in UTF-8.
struct Separators {
    const char* grouping;
    const char* decimal;
};

// Grouping and decimal marks of the locales the game is translated into.
Separators separatorsFor(const std::string& locale) {
    // Only the first two letters count, so "de_AT" is treated like "de"; an empty or unlisted
    // locale falls through to the last line.
    std::string language = locale.substr(0, 2);
    if (language == "de" || language == "es" || language == "it" || language == "pt" || language == "nl") {
        return {".", ","};
    }
    if (language == "fr") return {"\u202f", ","};
    return {",", "."};
}

// Creates the folder but no subfolders named inside `name`. The path is returned even when
// creation fails, and `folder` must already end with "/".
std::string folderFor(const std::string& folder, const std::string& name) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) engine::log("DeviceHelper: cannot create %s: %s", folder.c_str(), error.message().c_str());
    return folder + name;
}

}  // namespace

std::string DeviceHelper::className() {
    return hostClassName("DeviceHelper");
}

DeviceHelper::DeviceHelper(jvm::World& world, const HostSettings& settings)
    : writablePath_(settings.writablePath), locale_(settings.locale) {
    // The folder names are appended directly, so the slash is needed. An empty path stays empty,
    // which keeps the folders relative to the working directory instead of the root.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    // Copied so that the handlers below hold their own strings and do not depend on `settings`
    // after construction.
    std::string bundleId = settings.bundleId;
    std::string bundleVersion = settings.bundleVersion;
    jvm::Class& cls = world.defineClass(className());
    cls.addStaticMethod("getTimeStamp", "()J", [this](jvm::Call& call) { call.returnLong(timeStamp()); });
    cls.addStaticMethod("getTickCount", "()J", [this](jvm::Call& call) { call.returnLong(tickCount()); });
    cls.addStaticMethod("getMemory", "()J", [](jvm::Call& call) {
        long pages = 0;
        long resident = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            // The second field is the resident size in pages, hence the page size factor below. An
            // unreadable file gives 0.
            if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(statm);
        }
        call.returnLong(static_cast<jlong>(resident) * sysconf(_SC_PAGESIZE));
    });
    cls.addStaticMethod("getAvailableSpace", "()J",
                        [this](jvm::Call& call) { call.returnLong(availableSpace()); });
    cls.addStaticMethod("getBundleId", "()Ljava/lang/String;",
                        [bundleId](jvm::Call& call) { call.returnString(bundleId); });
    cls.addStaticMethod("getBundleVersion", "()Ljava/lang/String;",
                        [bundleVersion](jvm::Call& call) { call.returnString(bundleVersion); });
    cls.addStaticMethod("openURL", "(Ljava/lang/String;)V");
    cls.addStaticMethod("sendEmail", "(Ljava/lang/String;Ljava/lang/String;)V");
    cls.addStaticMethod("getDownloadDir", "(Ljava/lang/String;)Ljava/lang/String;", [this](jvm::Call& call) {
        call.returnString(folderFor(downloadDir(), call.stringArg(0).value_or("")));
    });
    cls.addStaticMethod("getFinalDir", "(Ljava/lang/String;)Ljava/lang/String;", [this](jvm::Call& call) {
        call.returnString(folderFor(finalDir(), call.stringArg(0).value_or("")));
    });
    cls.addStaticMethod("moveDownloadedDir", "()V", [this](jvm::Call&) { moveDownloadedDir(); });
    cls.addStaticMethod("removeFinalDir", "()V", [this](jvm::Call&) {
        std::error_code error;
        fs::remove_all(finalDir(), error);
        if (error)
            engine::log("DeviceHelper: cannot remove %s: %s", finalDir().c_str(), error.message().c_str());
    });
    cls.addStaticMethod("removeFile", "(Ljava/lang/String;)V", [](jvm::Call& call) {
        std::string path = call.stringArg(0).value_or("");
        std::error_code error;
        // `remove` also returns false when the file does not exist, so that case is logged too.
        if (!fs::remove(path, error)) engine::log("DeviceHelper: cannot remove %s", path.c_str());
    });
    cls.addStaticMethod("getFormattedNumberInt", "(I)Ljava/lang/String;",
                        [this](jvm::Call& call) { call.returnString(formatNumber(call.intArg(0), 0)); });
    cls.addStaticMethod("getFormattedNumberDouble", "(D)Ljava/lang/String;",
                        [this](jvm::Call& call) { call.returnString(formatNumber(call.doubleArg(0), 3)); });
    cls.addStaticMethod("getFormattedNumberFloat", "(D)Ljava/lang/String;",
                        [this](jvm::Call& call) { call.returnString(formatNumber(call.doubleArg(0), 3)); });
}

jlong DeviceHelper::timeStamp() const {
    return timeStamp_ ? *timeStamp_ : static_cast<jlong>(std::time(nullptr));
}

jlong DeviceHelper::tickCount() const {
    if (tickCount_) return *tickCount_;
    timespec now{};
    // This clock counts from boot and includes time spent suspended; only whole seconds are kept.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<jlong>(now.tv_sec);
}

jlong DeviceHelper::availableSpace() const {
    if (availableSpace_) return *availableSpace_;
    struct statvfs info {};
    if (statvfs(writablePath_.empty() ? "." : writablePath_.c_str(), &info) != 0) return 0;
    // Counts the blocks open to unprivileged users, in fragment-size units. Both factors are
    // widened first so the product is computed in 64 bits.
    return static_cast<jlong>(info.f_bavail) * static_cast<jlong>(info.f_frsize);
}

void DeviceHelper::moveDownloadedDir() const {
    std::error_code error;
    fs::path from = downloadDir();
    fs::path to = finalDir();
    if (!fs::is_directory(from, error)) return;
    // The paths are gathered before anything moves, because renaming files while the iterator
    // walks the same tree could make it skip or repeat entries.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(from, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    for (const fs::path& file : files) {
        // The path below the download folder is kept, so "download/a/b.png" becomes
        // "content/a/b.png", and its parent must exist before the rename.
        fs::path target = to / fs::relative(file, from);
        fs::create_directories(target.parent_path(), error);
        fs::rename(file, target, error);
        if (error) engine::log("DeviceHelper: cannot install %s: %s", file.c_str(), error.message().c_str());
    }
    fs::remove_all(from, error);
}

std::string DeviceHelper::formatNumber(double value, int maxFractionDigits) const {
    Separators marks = separatorsFor(locale_);
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-\u221e" : "\u221e");
    char buffer[64];
    // The sign is left out here and added at the end; otherwise it would count as a digit in the
    // grouping and -123 would become "-,123".
    std::snprintf(buffer, sizeof buffer, "%.*f", maxFractionDigits, std::fabs(value));
    std::string digits = buffer;
    std::string fraction;
    if (size_t point = digits.find('.'); point != std::string::npos) {
        fraction = digits.substr(point + 1);
        digits.resize(point);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A mark goes in wherever a multiple of three digits remains. With "de", 1234567.5 at
        // three decimals gives digits "1234567" and fraction "5"; marks fall at i = 1 and i = 4,
        // giving "1.234.567,5".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += marks.grouping;
        text += digits[i];
    }
    // A value that rounds to zero loses its minus: -0.0004 at three decimals prints "0", not "-0".
    bool zero = digits.find_first_not_of('0') == std::string::npos && fraction.empty();
    if (!fraction.empty()) text += marks.decimal + fraction;
    return value < 0 && !zero ? "-" + text : text;
}

}  // namespace host::java
