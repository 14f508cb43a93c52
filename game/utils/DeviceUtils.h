#pragma once

#include <string>

namespace gameUtils {

// A holder of four device texts. Nothing in the game sets or reads them yet.
class DeviceUtils {
public:
    static DeviceUtils* getInstance();

    const std::string& getDeviceID() const { return id_; }
    void setID(const std::string& id) { id_ = id; }
    const std::string& getDeviceLanguage() const { return language_; }
    void setLanguage(const std::string& language) { language_ = language; }
    const std::string& getDevice() const { return device_; }
    void setDevice(const std::string& device) { device_ = device; }
    const std::string& getDeviceOS() const { return os_; }
    void setOS(const std::string& os) { os_ = os; }

private:
    DeviceUtils() = default;

    std::string id_;
    std::string language_;
    std::string device_;
    std::string os_;
};

}  // namespace gameUtils
