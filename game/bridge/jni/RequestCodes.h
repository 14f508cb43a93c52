#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace vavir::jni {

// The request codes of one kind of deferred host call: a counter (the first code is 1) and the callbacks
// waiting for their completion, by code.
template <typename Callback>
class RequestCodes {
public:
    // The next code; the callback, when there is one, waits under it.
    int32_t add(const Callback& callback) {
        counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
        if (callback) callbacks_[counter_] = callback;
        return counter_;
    }
    // The callback waiting under the code, removed; nullopt for a code nothing waits under.
    std::optional<Callback> take(int64_t code) {
        if (code < INT32_MIN || code > INT32_MAX) return std::nullopt;
        auto it = callbacks_.find(static_cast<int32_t>(code));
        if (it == callbacks_.end()) return std::nullopt;
        Callback callback = std::move(it->second);
        callbacks_.erase(it);
        return callback;
    }
    int32_t lastCode() const { return counter_; }
    size_t waiting() const { return callbacks_.size(); }

private:
    int32_t counter_ = 0;
    std::map<int32_t, Callback> callbacks_;
};

}  // namespace vavir::jni
