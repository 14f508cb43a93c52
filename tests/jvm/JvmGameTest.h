#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RealJvm.h"
#include "desktop/GameHost.h"
#include "host/jvm/World.h"
#include "support/TempDir.h"

namespace moxiban::testing {

// A fresh game on a stand-in device whose host classes run in the real VM, as `moxiban-jvm` runs them:
// the bundled content, a fresh data folder, a fixed seed. The test body runs inside one local frame of the
// JNI minimum of 16 references (the VM warns once it holds 32 more), so the VM's checks see every
// reference the game leaves behind; a test passes only when the VM printed nothing.
class JvmGameTest : public ::testing::Test {
protected:
    static constexpr long kSeed = 7;
    static constexpr int kFrameCapacity = 16;

    void SetUp() override;
    void TearDown() override;

    // A new device over the same data folder (the game started again).
    void startHost(bool production = false);
    void frames(int count);

    host::jvm::World& world() { return host->world(); }
    JNIEnv* env() { return RealJvm::get().env(); }

    TempDir data;
    std::unique_ptr<desktop::GameHost> host;
};

}  // namespace moxiban::testing
