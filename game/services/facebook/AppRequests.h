#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/bridge/values/Data.h"
#include "game/services/facebook/GraphUser.h"

namespace vavir::facebook {

// The app requests friends sent the player (lives, boosters, roadblock help): fetched from the graph
// service, kept in "apprequests.plist" in the writable folder until the inbox took them, and deleted on
// the server once kept.
class AppRequests {
public:
    static constexpr const char* kFile = "apprequests.plist";
    static constexpr const char* kRequests = "__requests__";
    static inline const std::string RequestsDidFetch = "FacebookRequestsDidFetchNotification";

    using RequestsCallback = std::function<void(int error, const std::vector<GraphRequest*>& requests)>;

    // Made on first use, reading the file (none: no requests).
    static AppRequests* getInstance();
    // Drops the instance; the next one reads the file again (tests).
    static void destroyInstance();
    virtual ~AppRequests() = default;

    // Fetches the requests; on success keeps them, then runs the callback, then raises
    // "FacebookRequestsDidFetchNotification" (also on an error).
    void fetchAppRequests(RequestsCallback callback);
    // Keeps each request under its id with its "data" text read as JSON (removed when it is not a JSON
    // object), saves the file, then asks the server to delete each one kept.
    void didFetchAppRequests(const std::vector<GraphRequest*>& requests);

    // New autoreleased objects over what is kept: every request, those of a type, one by id.
    std::vector<GraphRequest*> getRequests() const;
    std::vector<GraphRequest*> getRequests(int type) const;
    GraphRequest* getRequest(const std::string& id) const;
    void clearRequest(const std::string& id);
    void clearRequest(const GraphRequest* request);
    // Forgets every request.
    void purgeData();

private:
    AppRequests();

    data::Data cache_;
};

}  // namespace vavir::facebook
