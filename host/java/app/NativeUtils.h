#pragma once

#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The game-services bridge: sign-in, the leaderboards and the achievements. Only `isSignedIn` answers
// (false until a test signs the player in); the other calls land in the call log.
class NativeUtils {
public:
    static std::string className();

    explicit NativeUtils(jvm::World& world);

    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    bool isSignedIn() const { return signedIn_; }

private:
    bool signedIn_ = false;
};

}  // namespace host::java
