/*
 * Uses a Probe that raises a caller-owned flag from its destructor, so a test can see the very
 * moment an object dies. References are taken and given back through the autorelease pool, by
 * explicit retain and release, and through RefPtr.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Probe : public Ref {
public:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    EXPECT_FALSE(destroyed);
    AutoreleasePool::getInstance().clear();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    probe->retain();
    AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(destroyed);
    // The count was 1 from new and 2 after retain; the drain gave one back.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_TRUE(destroyed);
}

TEST(Ref, RefPtrHoldsAReference) {
    bool destroyed = false;
    {
        RefPtr<Probe> holder;
        {
            auto* probe = new Probe(&destroyed);
            holder.reset(probe);
            // Gives up the reference that came with new, so only the holder keeps the probe alive.
            probe->release();
        }
        EXPECT_FALSE(destroyed);
        RefPtr<Probe> copy = holder;
        EXPECT_EQ(copy->getReferenceCount(), 2u);
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace engine
