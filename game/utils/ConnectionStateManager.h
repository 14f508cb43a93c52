#pragma once

#include <string>

#include "game/events/CustomListeners.h"

namespace managers {

// The map's connection indicator: offline, loading (backend and social requests in flight, counted by
// weight) or idle; and whether the application is in the background.
class ConnectionStateManager {
public:
    // Sent when the indicator status changes (no payload).
    inline static const std::string CONNECTIVITY_STATUS_CHANGE = "connectivity_status_change";
    // The weights callers add and remove: the social login, social requests, the backend's data answers.
    static constexpr int LOADING_LOGIN = 1;
    static constexpr int LOADING_REQUESTS = 2;
    static constexpr int LOADING_MESSAGES = 3;
    // Indicator statuses.
    static constexpr int STATUS_IDLE = 1;
    static constexpr int STATUS_LOADING = 2;
    static constexpr int STATUS_OFFLINE = 3;

    // Made on first use; it follows the connection's "status_change" from then on.
    static ConnectionStateManager* getInstance();
    // Drops the instance and its listener; the next `getInstance` makes a fresh one (tests).
    static void destroyInstance();

    // Recomputes the status: offline without a connection, else loading while the count is above 0,
    // else idle.
    int getStatus();
    // Recomputes and sends "connectivity_status_change".
    void inetStatusChange();
    bool isLoading() const { return loadingCount_ > 0; }
    int getLoadingCount() const { return loadingCount_; }
    // Idle becomes loading (sent); in any other status only the count grows.
    void addLoading(int weight);
    // Loading with the count down to 0 or below becomes idle with the count 0 (sent); in any other
    // status only the count goes down, also below 0.
    void removeLoading(int weight);

    bool isInBackground() const { return inBackground_; }
    void setInBackground(bool inBackground) { inBackground_ = inBackground; }

private:
    ConnectionStateManager();

    void send() const;

    bool inBackground_ = false;
    int status_ = STATUS_IDLE;
    int loadingCount_ = 0;
    gameUtils::CustomListeners listeners_;
};

}  // namespace managers
