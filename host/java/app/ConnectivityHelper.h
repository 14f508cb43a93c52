#pragma once

#include <string>

#include "host/jvm/World.h"

namespace host::java {

// The game's connectivity class: `isConnected` answers the status (0 none, 1 and 2 the two connected
// kinds), and a change of status calls the game's entry point `nativeConnectivityChanged` on the game
// thread at the next frame, as the platform's connectivity broadcast does.
class ConnectivityHelper {
public:
    static std::string className();
    static constexpr const char* kChangeEntryPoint = "nativeConnectivityChanged";

    explicit ConnectivityHelper(jvm::World& world);

    int status() const { return status_; }
    void setStatus(int status);

private:
    jvm::World& world_;
    int status_ = 1;
};

}  // namespace host::java
