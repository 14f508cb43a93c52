#pragma once

#include <string>

namespace gameUtils {

// The device's connection as the Java side's connectivity helper reports it, and the "no connection"
// message box.
class InetUtils {
public:
    // The custom event sent when the status changes (no payload).
    inline static const std::string STATUS_CHANGE = "status_change";
    // The helper's codes: no connection, and the two connected kinds it tells apart.
    static constexpr int STATUS_NONE = 0;
    static constexpr int STATUS_CONNECTED = 1;
    static constexpr int STATUS_CONNECTED_OTHER = 2;

    static InetUtils* getInstance();

    bool hasInet() const { return status_ != STATUS_NONE; }
    int getStatus() const { return status_; }
    // Stores a new status and sends "status_change"; the same status again changes nothing.
    void changeInternalStatus(int status);
    // Asks the connectivity helper (`isConnected`) and takes its answer; no answer counts as no
    // connection.
    void readHostStatus();
    // Offline: shows the "no connection" message box.
    void inetCheck() const;
    void showNoConnectionMessage() const;

    // Back to the state at start (tests).
    void reset() { status_ = STATUS_NONE; }

private:
    InetUtils() = default;

    int status_ = STATUS_NONE;
};

}  // namespace gameUtils
