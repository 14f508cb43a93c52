#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

NotificationCenter*& instance() {
    static NotificationCenter* center = nullptr;
    return center;
}

}  // namespace

NotificationCenter* NotificationCenter::getInstance() {
    if (!instance()) instance() = new NotificationCenter();
    return instance();
}

void NotificationCenter::destroyInstance() {
    NotificationCenter* center = instance();
    instance() = nullptr;
    if (!center) return;
    // A post in progress still holds its observers; mark them so that it skips them.
    for (const auto& observer : center->observers_)
        observer->removed = true;
    delete center;
}

bool NotificationCenter::addObserver(Ref* target, const Callback& callback, const std::string& name,
                                     Ref* sender) {
    if (hasObserver(target, name)) {
        log("NotificationCenter: the target already observes '%s'", name.c_str());
        return false;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, sender, callback}));
    return true;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target || observer->name != name) return false;
        observer->removed = true;
        return true;
    });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    auto removed = std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target) return false;
        observer->removed = true;
        return true;
    });
    return static_cast<int>(removed);
}

void NotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

NotificationCenter::Walks& NotificationCenter::walks() {
    // Never destroyed, and not the centre's: a callback may destroy the centre during its post.
    thread_local auto* kept = new Walks();
    return *kept;
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    // The observers this post calls, in a buffer kept per nesting depth: a post allocates nothing once
    // the buffers have grown.
    Walks& all = walks();
    if (all.buffers.size() <= all.depth) all.buffers.push_back(std::make_unique<Walk>());
    Walk& matching = *all.buffers[all.depth++];
    struct Done {
        Walks& all;
        Walk& matching;
        ~Done() {
            // Dropping an observer may post again; that post takes a deeper buffer than this one.
            matching.clear();
            --all.depth;
        }
    } done{all, matching};
    for (const auto& observer : observers_) {
        if (observer->name == name && (!sender || !observer->sender || observer->sender == sender)) {
            matching.push_back(observer);
        }
    }
    for (const auto& observer : matching) {
        if (observer->removed) continue;
        observer->callback(sender ? sender : observer->sender);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& observer) {
        return observer->target == target && observer->name == name;
    });
}

size_t NotificationCenter::getObserverCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                             [&](const auto& observer) { return observer->name == name; }));
}

}  // namespace engine
