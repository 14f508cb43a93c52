#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "host/java/HostSettings.h"
#include "host/jvm/World.h"

namespace host::java {

// The game's device utility class: clock and tick counter, memory and free space, package identifier and
// version, the download and installed-content folders, locale-formatted numbers, links and mail (the
// last two only land in the call log). The clock, tick counter and free space can be fixed by tests.
class DeviceHelper {
public:
    static std::string className();

    DeviceHelper(jvm::World& world, const HostSettings& settings);

    // Fixed values instead of the device's; nullopt returns to the device's.
    void setTimeStamp(std::optional<jlong> seconds) { timeStamp_ = seconds; }
    void setTickCount(std::optional<jlong> seconds) { tickCount_ = seconds; }
    void setAvailableSpace(std::optional<jlong> bytes) { availableSpace_ = bytes; }

    // The folders, ending with "/".
    std::string downloadDir() const { return writablePath_ + "download/"; }
    std::string finalDir() const { return writablePath_ + "content/"; }

    jlong timeStamp() const;
    jlong tickCount() const;
    jlong availableSpace() const;
    // Downloaded files move into the installed-content folder (replacing files of the same name), and
    // the download folder is emptied.
    void moveDownloadedDir() const;
    std::string formatNumber(double value, int maxFractionDigits) const;

private:
    std::string writablePath_;
    std::string locale_;
    std::optional<jlong> timeStamp_;
    std::optional<jlong> tickCount_;
    std::optional<jlong> availableSpace_;
};

}  // namespace host::java
