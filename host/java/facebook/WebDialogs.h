#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/jvm/World.h"

namespace host::java {

class BundleObject;

// The social network's web dialogs behind "com/vavir/facebook/WebDialog", scripted: each dialog shown
// (or invite form) is answered once, at the next frame, through the game's `nativeCompleteAppRequest`
// with its code, the outcome's error (0 sent, anything else cancelled) and the request's id and
// recipients as texts.
class WebDialogs {
public:
    static constexpr const char* kClass = "com/vavir/facebook/WebDialog";

    struct Shown {
        int64_t code = 0;
        bool invite = false;
        std::string name;
        std::shared_ptr<BundleObject> params;
    };

    explicit WebDialogs(jvm::World& world);

    // The error the next dialogs complete with (0: the player sends; a cancel reports an error).
    void setOutcome(int error) { outcome_ = error; }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    jvm::World& world_;
    int outcome_ = 0;
    int requests_ = 0;
    std::vector<Shown> shown_;
};

// The social network's share dialogs behind "com/vavir/facebook/Dialog", scripted: whether they can be
// presented, and each presentation answered once through `nativeCompleteDialog` (not cancelled, a post
// id) unless a cancel is set.
class ShareDialogs {
public:
    static constexpr const char* kClass = "com/vavir/facebook/Dialog";

    explicit ShareDialogs(jvm::World& world);

    void setCanPresent(bool canPresent) { canPresent_ = canPresent; }
    void setCancels(bool cancels) { cancels_ = cancels; }

private:
    jvm::World& world_;
    bool canPresent_ = true;
    bool cancels_ = false;
    int posts_ = 0;
};

}  // namespace host::java
