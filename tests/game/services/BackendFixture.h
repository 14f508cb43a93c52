#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/backend/BackendServer.h"
#include "host/java/playerio/BackendClient.h"
#include "support/PlayerDataFixture.h"
#include "support/TempDir.h"

namespace moxiban::testing {

// The player's data online with the backend server on 127.0.0.1 (its players' files and its content in
// a folder of its own, which outlives the game's restarts) and the Java side's backend client speaking
// to it with short time-outs. Answers arrive as the game steps frames; `settle` steps until the client
// has nothing on its way (bounded).
class BackendFixture : public PlayerDataFixture {
protected:
    static constexpr long kConnectTimeoutMs = 400;
    static constexpr long kTimeoutMs = 1200;

    void SetUp() override;
    void TearDown() override;

    backend::BackendServer& server() { return *server_; }
    host::java::BackendClient& client();
    const TempDir& serverFolder() const { return serverDir_; }
    // Logged in to the social network as `userId` (empty: a guest).
    void useSocialUser(const std::string& userId);
    // The backend login, stepped until the session is up; answers whether it came up.
    bool connect();
    // Steps until the client has no request on its way and `done` holds (if given); false when the
    // bound ran out.
    bool settle(const std::function<bool()>& done = {});
    // As a new process over the same folder, online, the client pointed at the server again.
    void restartOnline();
    // The server's records of a player (a new connection to its file).
    std::vector<std::string> serverLevels(const std::string& user);

private:
    void pointClientAtServer();

    TempDir serverDir_;
    std::unique_ptr<backend::BackendServer> server_;
};

}  // namespace moxiban::testing
