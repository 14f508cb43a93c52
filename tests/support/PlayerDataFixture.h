#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/java/app/DeviceHelper.h"
#include "host/java/store/PurchasePlugin.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"
#include "support/TempDir.h"

class CppSQLCipherDB;
class UserData;

namespace managers {
class DataManager;
}

namespace moxiban::testing {

// Every row of a query as "a|b|c", read through the game's database bridge.
std::vector<std::string> queryRows(CppSQLCipherDB& db, const std::string& sql,
                                   const std::vector<std::string>& values = {});

// The player's data on a fresh device, started as the loading scene starts it: a folder that
// outlives restarts (the encrypted database, the settings store), a Java world over it with the
// device's clock fixed, the bundled content and strings last on the search paths, offline, nobody
// logged in. `restart` ends the process's state and starts again over the same folder.
class PlayerDataFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // As a new process: the data manager, the settings store and the Java world end, and new ones
    // start over the same folder. The device keeps its clock; `beforeStart` may change it (or the
    // connection) before the data manager starts.
    void restart(const std::function<void(host::java::DeviceHelper&)>& beforeStart = {});

    // The device online and the store started with the scripted plug-in's product list delivered.
    void openStore();
    // Runs the Java side's answers waiting for the game thread (what a frame does first).
    static void deliver();
    host::java::PurchasePlugin& plugin();

    JavaWorld& java() { return *java_; }
    host::java::DeviceHelper& device();
    managers::DataManager* data() const;
    UserData* me() const;
    std::vector<std::string> rows(const std::string& sql, const std::vector<std::string>& values = {}) const;

private:
    void start(const std::function<void(host::java::DeviceHelper&)>& beforeStart);
    void stop();

    TempDir home_;
    std::unique_ptr<JavaWorld> java_;
    std::unique_ptr<BundledAssets> assets_;
    jlong timeStamp_ = JavaWorld::kTimeStamp;
    jlong tickCount_ = JavaWorld::kTickCount;
};

}  // namespace moxiban::testing
