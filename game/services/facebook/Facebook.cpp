#include "game/services/facebook/Facebook.h"

#include <memory>

#include "game/bridge/jni/RequestAndroid.h"
#include "game/bridge/values/FileUtils.h"

namespace vavir::facebook {
namespace {

constexpr int kGet = 0;
constexpr int kPost = 1;
constexpr const char* kMyScores = "me/scores";

std::unique_ptr<Facebook>& instance() {
    static std::unique_ptr<Facebook> holder;
    return holder;
}

// Every entry of the cached map but the user's, wrapped by `make`.
template <typename T, typename Make>
std::vector<T*> profilesOf(const data::Data& cache, const char* key, Make make) {
    std::vector<T*> list;
    const engine::Value& profiles = cache.get(key);
    if (profiles.getType() != engine::Value::Type::MAP) return list;
    const std::string userId = cache.getString(Facebook::kUserId);
    for (const auto& [id, profile] : profiles.asValueMap()) {
        if (id != userId) list.push_back(make(profile));
    }
    return list;
}

}  // namespace

Facebook* Facebook::getInstance() {
    if (!instance()) instance().reset(new Facebook());
    return instance().get();
}

void Facebook::destroyInstance() {
    instance().reset();
}

Facebook::Facebook() : cache_(engine::ValueMap{}, utils::FileUtils::getDocumentPath(kCacheFile)) {}

std::vector<GraphUser*> Facebook::getFriends() const {
    return profilesOf<GraphUser>(cache_, kProfiles, &GraphUser::create);
}

std::vector<GraphUserInvitable*> Facebook::getInvitableFriends() const {
    return profilesOf<GraphUserInvitable>(cache_, kInvitableProfiles, &GraphUserInvitable::create);
}

void Facebook::setDirtyScore(int score) {
    cache_.set(kDirtyScore, score);
    cache_.save();
}

void Facebook::clearDirtyScore() {
    cache_.clear(kDirtyScore);
    cache_.save();
}

void Facebook::postScore(int score) {
    setDirtyScore(score);
    // The instance is looked up again in the answers: the request may outlive this one.
    jni::RequestAndroid::request(kMyScores, {}, kGet, [score](int error, GraphObject* result) {
        if (error != 0 || !result) return;
        const engine::Value& scores = result->get("data");
        if (scores.getType() != engine::Value::Type::VECTOR || scores.asValueVector().empty()) {
            getInstance()->doPostScore(score);
            return;
        }
        const GraphObject* posted = GraphObject::create(scores.asValueVector().front());
        if (engine::Value(posted->get("score").asString()).asInt() < score) {
            getInstance()->doPostScore(score);
        } else {
            getInstance()->clearDirtyScore();
        }
    });
}

void Facebook::doPostScore(int score) {
    jni::RequestAndroid::request(kMyScores, {{"score", engine::Value(std::to_string(score))}}, kPost,
                                 [](int error, GraphObject*) {
                                     if (error == 0) getInstance()->clearDirtyScore();
                                 });
}

}  // namespace vavir::facebook
