/*
 * Carries the Java backend client's calls into the game through four JNI entry points. A message
 * is matched by name in a static table, whose handlers unpack its texts and numbers into one or
 * more calls on the registered BackendPlayerData. Two kinds also act outside that data:
 * needsUpdate marks the session, and setCurrentTimeStamp completes the connection once its handler
 * has run. The other entry points sign a text, report a finished download and tidy up after a lost
 * session. Player data may be absent, so each use checks for it first.
 */
#include "game/services/playerio/PlayerIOMessages.h"

#include <jni.h>

#include <functional>

#include "engine/base/Log.h"
#include "game/bridge/jni/Helper.h"
#include "game/services/FBManager.h"
#include "game/services/playerio/BackendPlayerData.h"
#include "game/services/playerio/PlayerIOCallbacks.h"
#include "game/services/playerio/SessionPlayerIO.h"

namespace playeriosession {
namespace {

// The texts are references to dispatch's own parameters, so a handler must copy whatever it keeps
// after it returns.
struct Arguments {
    const std::string& text1;
    const std::string& text2;
    int a;
    int b;
};

using Handler = std::function<void(BackendPlayerData&, const Arguments&)>;

struct Kind {
    std::string name;
    Handler handler;
};

// Adding a kind means adding a row here; kinds() and dispatch both read this table, so they cannot
// disagree. A row with an empty handler also needs its own branch in dispatch.
const std::vector<Kind>& table() {
    static const std::vector<Kind> kinds{
        {"getFriendData",
         [](BackendPlayerData& d, const Arguments& m) { d.updateFriendData(m.text1, m.text2); }},
        {"syncLevels", [](BackendPlayerData& d, const Arguments& m) { d.getSyncLevels(m.text1); }},
        {"lifesData", [](BackendPlayerData& d, const Arguments& m) { d.getSyncLifes(m.a); }},
        {"roadblockData", [](BackendPlayerData& d, const Arguments& m) { d.getSyncRoadblock(m.a); }},
        {"syncBoosters", [](BackendPlayerData& d, const Arguments& m) { d.getSyncBoosters(m.text1); }},
        {"syncPowers", [](BackendPlayerData& d, const Arguments& m) { d.getSyncPowers(m.text1); }},
        {"syncRBFriends", [](BackendPlayerData& d, const Arguments& m) { d.getSyncRBFriends(m.text1); }},
        {"syncMessages", [](BackendPlayerData& d, const Arguments& m) { d.getSyncMessages(m.text1); }},
        {"syncSpender", [](BackendPlayerData& d, const Arguments& m) { d.getSyncSpender(m.a); }},
        {"syncWhats", [](BackendPlayerData& d, const Arguments& m) { d.getSyncWhats(m.a); }},
        {"syncStory", [](BackendPlayerData& d, const Arguments& m) { d.getSyncStory(m.a); }},
        {"syncBoosterIntro",
         [](BackendPlayerData& d, const Arguments& m) { d.getSyncBoosterIntro(m.a, m.b); }},
        {"syncMagicFood", [](BackendPlayerData& d, const Arguments& m) { d.getSyncMagicFood(m.text1); }},
        {"setActualWhastNew", [](BackendPlayerData& d, const Arguments& m) { d.setActualWhastNew(m.a); }},
        {"setCurrentTimeStamp",
         [](BackendPlayerData& d, const Arguments& m) {
             // The seed first: the requests that follow the connection are signed with it.
             d.setHashSeed(m.a);
             d.setCurrentTimeStamp(m.b, true);
         }},
        {"needsUpdate", {}},
    };
    return kinds;
}

}  // namespace

const std::vector<std::string>& PlayerIOMessages::kinds() {
    // Built from the table on the first call and then reused, so the returned reference stays
    // valid between calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Kind& kind : table())
            list.push_back(kind.name);
        return list;
    }();
    return names;
}

bool PlayerIOMessages::dispatch(const std::string& kind, const std::string& text1, const std::string& text2,
                                int a, int b) {
    auto* session = SessionPlayerIO::getInstance();  // made with the active callbacks
    for (const Kind& entry : table()) {
        if (entry.name != kind) continue;
        // Handled before the lookup of player data, so the mark is set even when no data is
        // registered. It also keeps the empty handler of this row from being called, which would
        // throw std::bad_function_call.
        if (kind == "needsUpdate") {
            session->setNeedsUpdate(true);
            return true;
        }
        if (BackendPlayerData* data = SessionPlayerIO::getPlayerData()) {
            entry.handler(*data, Arguments{text1, text2, a, b});
        } else {
            // The message is dropped, not queued for data that registers later. The answer is
            // still true, since it tells only whether the kind is known.
            engine::log("PlayerIOMessages: no player data for %s", kind.c_str());
        }
        // Comes after the handler, so that the seed and the time are already in place when
        // listeners of the connection event start sending requests. It runs without player data
        // too: the connection itself does not depend on it.
        if (kind == "setCurrentTimeStamp") {
            if (PlayerIOCallbacks* callbacks = PlayerIOCallbacks::getActiveCallbacks())
                callbacks->finishConnection();
        }
        return true;
    }
    return false;
}

void PlayerIOMessages::disconnected() {
    auto* session = SessionPlayerIO::getInstance();
    // Answers owed by the lost session are no longer awaited, so their loading marks go before the
    // social manager hears of the loss and may begin a new login.
    session->dropPendingAnswers();
    // Requests of the next session are signed with its own value.
    if (BackendPlayerData* data = SessionPlayerIO::getPlayerData()) data->setHashSeed(0);
    managers::FBManager::getInstance()->onBackendDisconnected();
}

}  // namespace playeriosession

using playeriosession::PlayerIOMessages;
using vavir::jni::Helper;

extern "C" {

JNIEXPORT void JNICALL Java_com_playerio_PIO_nativeProcessMsg(JNIEnv* env, jclass, jstring kind,
                                                              jstring text1, jstring text2, jint a, jint b) {
    Helper::runEntryPoint("nativeProcessMsg", [&] {
        PlayerIOMessages::dispatch(Helper::jString2String(env, kind), Helper::jString2String(env, text1),
                                   Helper::jString2String(env, text2), a, b);
    });
    if (kind) env->DeleteLocalRef(kind);
}

JNIEXPORT jstring JNICALL Java_com_playerio_PIO_nativeHash(JNIEnv* env, jclass, jstring text) {
    return Helper::runEntryPoint("nativeHash", [&]() -> jstring {
        // The player's data does the signing because it is what receives the seed through
        // setHashSeed.
        playeriosession::BackendPlayerData* data = playeriosession::SessionPlayerIO::getPlayerData();
        const std::string signature = data ? data->getHash(Helper::jString2String(env, text)) : "";
        return Helper::string2jString(env, signature);
    });
}

JNIEXPORT void JNICALL Java_com_playerio_PIO_nativeDisconnect(JNIEnv*, jclass) {
    Helper::runEntryPoint("nativeDisconnect", [] { PlayerIOMessages::disconnected(); });
}

JNIEXPORT void JNICALL Java_com_playerio_PIO_nativeFinishDownload(JNIEnv* env, jclass, jstring name) {
    Helper::runEntryPoint("nativeFinishDownload", [&] {
        // Called for its side effect: the session's constructor makes the active callbacks, so a
        // download that finishes before anything else has used the session still finds them.
        playeriosession::SessionPlayerIO::getInstance();
        if (auto* callbacks = playeriosession::PlayerIOCallbacks::getActiveCallbacks())
            callbacks->finishFileDownload(Helper::jString2String(env, name));
    });
}

}  // extern "C"
