#pragma once

#include <string>

namespace playeriosession {

// Turns the backend client's completions into the social manager's events: the session is up
// ("loginConnectionEnd" with the backend flag set) and a file has arrived ("fileDownloaded").
class PlayerIOCallbacks {
public:
    // Made by the backend session when it is made; null before.
    static void initActiveCallbacks();
    static PlayerIOCallbacks* getActiveCallbacks();

    // The backend reported its time: the backend is connected.
    void finishConnection();
    // Raises "fileDownloaded" with a copy of the name.
    void finishFileDownload(const std::string& name);
    // "loginConnectionEnd" without connecting.
    void noInetConnection();
};

}  // namespace playeriosession
