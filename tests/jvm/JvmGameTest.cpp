/*
 * Starts and ends one game per test inside the shared VM. SetUp opens the local reference frame
 * before it starts the host; TearDown destroys the host, pops the frame and reads the VM's output
 * last, so messages from the shutdown count too.
 */
#include "JvmGameTest.h"

#include "host/vm/NativeTable.h"
#include "support/BundledAssets.h"

namespace moxiban::testing {

void JvmGameTest::SetUp() {
    RealJvm& jvm = RealJvm::get();
    ASSERT_EQ(jvm.takeOutput(), "") << "the VM reported while starting";
    ASSERT_EQ(env()->PushLocalFrame(kFrameCapacity), JNI_OK);
    startHost();
}

void JvmGameTest::TearDown() {
    host.reset();
    env()->PopLocalFrame(nullptr);
    EXPECT_EQ(RealJvm::get().takeOutput(), "") << "the VM reported";
}

void JvmGameTest::startHost(bool production) {
    // The old game has to be gone before another opens the same data folder.
    host.reset();
    desktop::HostOptions options;
    options.assetsDir = BundledAssets::folder();
    options.dataDir = data.path();
    options.seed = kSeed;
    options.production = production;
    options.consolePort = 0;  // suites run side by side: any free port
    options.javaVm = RealJvm::get().vm();
    options.javaNatives = host::vm::generatedNatives();
    host = std::make_unique<desktop::GameHost>(options);
}

void JvmGameTest::frames(int count) {
    for (int i = 0; i < count; ++i)
        host->frame(1.0f / 60.0f);
}

}  // namespace moxiban::testing
