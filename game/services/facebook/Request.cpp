/*
 * Builds graph requests and carries them to the Java side and back. A factory fixes path,
 * parameters and method and wraps the caller's typed callback in one that unpacks the answer.
 * `execute` then enters the request in the shared `_requests` list, wraps the callback once more
 * and hands the request to the platform. The answer comes back through the wrappers from the
 * outside in: the one from `execute` runs the factory's, which runs the caller's, and the list
 * entry goes last.
 */
#include "game/services/facebook/Request.h"

#include <algorithm>

#include "game/bridge/jni/RequestAndroid.h"
#include "game/services/facebook/Session.h"

namespace vavir::facebook {
namespace {

// Graph requests go to the Java side's request class through the bridge's request codes.
class AndroidRequests final : public RequestImpl {
public:
    void execute(Request* request) override {
        jni::RequestAndroid::request(request->getGraphPath(), request->getParams(), request->getMethod(),
                                     request->getCallback());
    }
};

// Built on first use and shared by the requests, which borrow the pointer and never free it.
RequestImpl& platform() {
    static AndroidRequests requests;
    return requests;
}

// A factory's callback over the list under "data", empty on an error.
template <typename T>
Request::Callback listCallback(std::function<void(int, const std::vector<T*>&)> callback) {
    return [callback = std::move(callback)](int error, GraphObject* result) {
        if (!callback) return;
        // The caller hears of a failure too. With a nonzero error, or with error 0 and no result,
        // the list stays empty, so the error and not the empty list tells a failure from an answer
        // without entries.
        std::vector<T*> list;
        if (error == 0 && result) list = result->getPropertyAsList<T>("data");
        callback(error, list);
    };
}

// Success is judged by the error alone: 0 gives true, any other number false, and the content of
// the answer is not looked at.
Request::Callback successCallback(Request::SuccessCallback callback) {
    return [callback = std::move(callback)](int error, GraphObject*) {
        if (callback) callback(error, error == 0);
    };
}

}  // namespace

Request::Request() : Request(std::string()) {}

Request::Request(std::string graphPath) : Request(std::move(graphPath), {}, GET, nullptr) {}

Request::Request(std::string graphPath, engine::ValueMap params, Method method, Callback callback)
    : graphPath_(std::move(graphPath)),
      params_(std::move(params)),
      method_(method),
      callback_(std::move(callback)),
      impl_(&platform()) {}

Request* Request::create() {
    return create("");
}

Request* Request::create(const std::string& graphPath) {
    return create(graphPath, {}, GET, nullptr);
}

Request* Request::create(const std::string& graphPath, const engine::ValueMap& params, Method method,
                         Callback callback) {
    auto* request = new Request(graphPath, params, method, std::move(callback));
    // A caller that wants to keep the request without executing it has to hold its own reference.
    request->autorelease();
    return request;
}

Request* Request::requestForMe(UserCallback callback) {
    return create("me", {}, GET, [callback = std::move(callback)](int error, GraphObject* result) {
        if (!callback) return;
        // The user is also null when the error is 0 but no result came, so the caller has to test
        // the pointer as well as the error.
        callback(error, error == 0 && result ? GraphUser::create(result->getValue()) : nullptr);
    });
}

Request* Request::requestForDelete(const std::string& id, SuccessCallback callback) {
    return create(id, {}, DELETE, successCallback(std::move(callback)));
}

Request* Request::requestForScores(ScoresCallback callback) {
    // Without a session there is no application to ask about.
    const Session* session = Session::getActiveSession();
    // The id is copied when the request is built: "123" gives the path "123/scores", and a later
    // change of session does not alter it.
    const std::string appId = session ? session->getAppId() : std::string();
    return create(appId + "/scores", {}, GET, listCallback<GraphScore>(std::move(callback)));
}

Request* Request::requestForMyScore(ScoresCallback callback) {
    return create("me/scores", {}, GET, listCallback<GraphScore>(std::move(callback)));
}

Request* Request::requestForFriends(UsersCallback callback) {
    return create("me/friends", {{"fields", engine::Value("id,name,first_name,last_name")}}, GET,
                  listCallback<GraphUser>(std::move(callback)));
}

Request* Request::requestForInvitableFriends(InvitablesCallback callback) {
    return create("me/invitable_friends", {{"fields", engine::Value("id,name,picture")}}, GET,
                  listCallback<GraphUserInvitable>(std::move(callback)));
}

Request* Request::requestForAppRequests(RequestsCallback callback) {
    return create("me/apprequests",
                  {{"fields", engine::Value("action_type,application,from,to,message,data")}}, GET,
                  listCallback<GraphRequest>(std::move(callback)));
}

Request* Request::requestForPostScore(int score, SuccessCallback callback) {
    return create("me/scores", {{"score", engine::Value(std::to_string(score))}}, POST,
                  successCallback(std::move(callback)));
}

// The callback has to be set before this call, because setting one afterwards would replace the
// wrapper stored in `callback_`.
void Request::execute() {
    // Entered before the send, so the request is already held however soon the answer comes.
    _requests.emplace_back(this);
    // The wrapper is the last to touch the request: the caller's callback may drop every other reference.
    Callback callback = std::move(callback_);
    // `this` is captured as a plain pointer: a counted reference inside the request's own callback
    // would be a cycle. The list entry keeps the pointer valid meanwhile. A request without a
    // callback is wrapped too, since its entry has to go as well.
    callback_ = [this, callback = std::move(callback)](int error, GraphObject* result) {
        if (callback) callback(error, result);
        auto it = std::find(_requests.begin(), _requests.end(), this);
        if (it != _requests.end()) _requests.erase(it);
    };
    impl_->execute(this);
}

}  // namespace vavir::facebook
