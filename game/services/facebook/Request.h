#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "game/bridge/values/GraphObject.h"
#include "game/services/facebook/GraphUser.h"
#include "game/services/facebook/RequestImpl.h"

namespace vavir::facebook {

// One call on the social network's graph service: a graph path, parameters, a method and a callback
// that gets the error (0 for none) and the JSON answer as a graph object. An executed request keeps
// itself alive until its answer came, so its creator may drop it at once. The factories build the
// requests the game makes.
class Request : public engine::Ref {
public:
    enum Method { GET = 0, POST = 1, DELETE = 2 };
    using Callback = std::function<void(int error, GraphObject* result)>;

    using UserCallback = std::function<void(int error, GraphUser* user)>;
    using SuccessCallback = std::function<void(int error, bool success)>;
    using ScoresCallback = std::function<void(int error, const std::vector<GraphScore*>& scores)>;
    using UsersCallback = std::function<void(int error, const std::vector<GraphUser*>& users)>;
    using InvitablesCallback =
        std::function<void(int error, const std::vector<GraphUserInvitable*>& invitables)>;
    using RequestsCallback = std::function<void(int error, const std::vector<GraphRequest*>& requests)>;

    static Request* create();
    static Request* create(const std::string& graphPath);
    static Request* create(const std::string& graphPath, const engine::ValueMap& params, Method method,
                           Callback callback);

    // GET "me": the user, null on an error.
    static Request* requestForMe(UserCallback callback);
    // DELETE the object with the id.
    static Request* requestForDelete(const std::string& id, SuccessCallback callback);
    // GET <app id>/scores: every player's score.
    static Request* requestForScores(ScoresCallback callback);
    // GET "me/scores": the player's own.
    static Request* requestForMyScore(ScoresCallback callback);
    static Request* requestForFriends(UsersCallback callback);
    static Request* requestForInvitableFriends(InvitablesCallback callback);
    static Request* requestForAppRequests(RequestsCallback callback);
    // POST "me/scores" with the score in decimal.
    static Request* requestForPostScore(int score, SuccessCallback callback);

    // The requests executed and not yet answered (each held until its answer).
    static const std::vector<engine::RefPtr<Request>>& getRequests() { return _requests; }

    Request();
    explicit Request(std::string graphPath);
    Request(std::string graphPath, engine::ValueMap params, Method method, Callback callback);
    ~Request() override = default;

    const std::string& getGraphPath() const { return graphPath_; }
    void setGraphPath(const std::string& path) { graphPath_ = path; }
    const engine::ValueMap& getParams() const { return params_; }
    void setParams(const engine::ValueMap& params) { params_ = params; }
    Method getMethod() const { return method_; }
    void setMethod(Method method) { method_ = method; }
    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // Sends the request through the platform.
    void execute();

private:
    static inline std::vector<engine::RefPtr<Request>> _requests;

    std::string graphPath_;
    engine::ValueMap params_;
    Method method_ = GET;
    Callback callback_;
    RequestImpl* impl_;  // borrowed: the platform's one implementation lives for the process
};

}  // namespace vavir::facebook
