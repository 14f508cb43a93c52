/*
 * Turns backend traffic into text lines and waits for the backend session at the start. attach
 * makes the client's observers print messages and downloads as they arrive, while waitForSession
 * runs one frame and then drains the main thread queue until the login is done.
 */
#include "desktop/BackendReport.h"

#include <chrono>
#include <thread>

#include "desktop/GameHost.h"
#include "engine/base/MainThreadQueue.h"
#include "game/data/SyncRecords.h"
#include "game/services/FBManager.h"
#include "host/backend/BackendServer.h"
#include "host/java/playerio/BackendClient.h"

namespace moxiban::desktop {
namespace {

constexpr auto kSessionWait = std::chrono::seconds(5);

}  // namespace

// The order of the checks matters: fixed phrases first, then kinds reported with their number,
// then those reported with a record count.
std::string BackendReport::describe(const std::string& kind, const std::string& text1, int a) {
    if (kind == "setCurrentTimeStamp") return "backend: session up";
    if (kind == "needsUpdate") return "backend: a newer version exists";
    if (text1.empty() && kind.rfind("sync", 0) != 0 && kind != "getFriendData")
        return "backend: " + kind + " " + std::to_string(a);
    size_t records = 0;
    for (const auto& record : SyncRecords::split(text1)) {
        // A record with a single empty field stands for blank text and is not counted.
        if (!(record.size() == 1 && record[0].empty())) ++records;
    }
    // An empty list is still a result for these six kinds, so they go on to report "0 records";
    // other sync kinds without text show their number.
    if (text1.empty() && kind.rfind("sync", 0) == 0 && kind != "syncLevels" && kind != "syncMessages" &&
        kind != "syncBoosters" && kind != "syncPowers" && kind != "syncRBFriends" && kind != "syncMagicFood")
        return "backend: " + kind + " " + std::to_string(a);
    return "backend: " + kind + ", " + std::to_string(records) + (records == 1 ? " record" : " records");
}

void BackendReport::attach(GameHost& host, std::ostream& out) {
    auto* client = host.world().find<host::java::BackendClient>();
    if (!client || !host.backendServer()) return;
    // The observers keep a reference to out, so the stream must outlive their use.
    client->setMessageObserver([&out](const host::java::BackendClient::Message& message) {
        out << describe(message.kind, message.text1, message.a) << "\n";
    });
    client->setDownloadObserver([&out](const std::string& name) { out << "backend: file " << name << "\n"; });
}

// Needs a host with both a backend client and a server, as neither is checked here.
std::string BackendReport::waitForSession(GameHost& host) {
    auto* client = host.world().find<host::java::BackendClient>();
    auto* social = managers::FBManager::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + kSessionWait;
    // The first frames run the automatic login; then the answers are taken as a frame would, without
    // moving the game's clock.
    host.frame();
    // Waits for the connection and for pending answers, but at most five seconds of real time.
    // Answers still pending at the deadline do not stop it from reporting a connection.
    while ((!social->isPIOConnected() || client->pending() > 0) &&
           std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::getInstance().drain();
        std::this_thread::yield();
    }
    if (!social->isPIOConnected()) return "backend: not connected (" + host.backendServer()->url() + ")";
    return "backend: connected as " + social->getUserId() + " at " + host.backendServer()->url();
}

}  // namespace moxiban::desktop
