/*
 * Drives FObject through small derived classes and reads the results from reference counts and a
 * shared log. An object starts with one reference and a parent adds its own; the tests then give
 * theirs up, or keep it to see what the parent releases. The last test runs a timed action on the
 * object's own clock.
 */
#include "game/data/FObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

namespace {

// Records its updates in a shared log and tells when it is destroyed.
class Probe : public FObject {
public:
    Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Logging here shows when a release really destroys the object, so the log must outlive its
    // probes.
    ~Probe() override { log_->push_back("~" + name_); }
    void update(float dt) override {
        FObject::update(dt);
        log_->push_back(name_);
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// A parent that adopts children the way derived game objects do.
class Parent : public FObject {
public:
    using FObject::FObject;
    // Takes a second reference. A caller that releases its own afterwards leaves the parent as the
    // sole owner.
    void adopt(FObject* child) {
        child->retain();
        children_.push_back(child);
    }
    size_t childCount() const { return children_.size(); }
};

TEST(FObject, WithoutANodeThereIsNoClockButChildrenStillUpdate) {
    std::vector<std::string> log;
    auto* parent = new Parent();
    EXPECT_EQ(parent->getScheduler(), nullptr);
    EXPECT_EQ(parent->getActionManager(), nullptr);
    auto* child = new Probe("a", &log);
    parent->adopt(child);
    child->release();
    parent->update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    parent->release();
}

TEST(FObject, FinishedChildrenAreReleasedInPlaceAndTheRestStillUpdate) {
    std::vector<std::string> log;
    auto* parent = new Parent();
    std::vector<Probe*> kids;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto* kid = new Probe(name, &log);
        parent->adopt(kid);
        kids.push_back(kid);
        kid->release();
    }
    // Two finished neighbours would expose a loop that skips the next child after removing one.
    kids[1]->setFinished(true);
    kids[2]->setFinished(true);
    parent->update(0.016f);
    // b and c go in one update; d, after them, is still updated in that same call.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "~b", "~c", "d"}));
    EXPECT_EQ(parent->childCount(), 2u);

    log.clear();
    parent->update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
    parent->release();
}

TEST(FObject, AChildFinishedDuringItsUpdateGoesOnTheParentsNextUpdate) {
    class SelfFinishing : public FObject {
    public:
        void update(float dt) override {
            FObject::update(dt);
            ++updates;
            setFinished(true);
        }
        int updates = 0;
    };
    auto* parent = new Parent();
    auto* child = new SelfFinishing();
    parent->adopt(child);
    parent->update(0.1f);
    EXPECT_EQ(child->updates, 1);
    // One reference is the test's, kept since creation, and one the parent's, so the child can
    // still be read after the parent drops it.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    parent->update(0.1f);
    EXPECT_EQ(child->updates, 1);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    parent->release();
}

TEST(FObject, DestroyingTheParentReleasesUnfinishedChildren) {
    std::vector<std::string> log;
    auto* parent = new Parent();
    auto* kept = new Probe("kept", &log);
    parent->adopt(kept);
    // The count is 1 on creation, 2 after adoption, 3 here and 2 after the release, so the
    // parent's destruction leaves 1.
    kept->retain();  // the test's own hold
    kept->release();
    auto* dropped = new Probe("dropped", &log);
    parent->adopt(dropped);
    dropped->release();
    parent->release();
    EXPECT_EQ(log, (std::vector<std::string>{"~dropped"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST(FObject, TimedActionsOnTheOwnClockAdvanceOnlyThroughUpdate) {
    auto* node = new engine::Node();
    auto* object = new FObject(node);
    ASSERT_NE(object->getActionManager(), nullptr);
    EXPECT_EQ(object->getNode(), node);
    EXPECT_EQ(node->getReferenceCount(), 1u);  // the node is not retained
    bool fired = false;
    object->getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::CallFunc::create([&] { fired = true; }), nullptr),
        node, false);
    // The first step stops at 0.3, short of the 0.5 delay; the second reaches 0.6 and passes it.
    object->update(0.3f);
    EXPECT_FALSE(fired);
    object->update(0.3f);
    EXPECT_TRUE(fired);
    // The object goes before the node because it holds the node without a reference.
    object->release();
    node->release();
    engine::AutoreleasePool::getInstance().clear();
}

}  // namespace
