/*
 * Exercises the dispatcher through the running scene of an engine fixture: listeners append labels
 * to a shared list, an event is dispatched, and the list is compared with the expected call order.
 * Fixed priorities below zero come first, then listeners on nodes from the top-most down, then
 * fixed priorities above zero. Much of the code changes something between or during dispatches,
 * such as z-order, parents, registrations or the dispatcher's owner, and checks that the next call
 * follows the change while a walk under way stays sound.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;
using moxiban::testing::LogCapture;

// Tests clear calls between dispatches when they want to judge one dispatch alone; otherwise the
// labels of several dispatches pile up in order.
class EventDispatcherTest : public EngineFixture {
protected:
    EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // Makes an unregistered listener that appends its label to calls. The label is captured by
    // value, since the callback runs long after the argument is gone.
    EventListenerCustom* record(const std::string& label, const std::string& event = "e") {
        return EventListenerCustom::create(event, [this, label](EventCustom*) { calls.push_back(label); });
    }
    void fixed(const std::string& label, int priority) {
        dispatcher()->addEventListenerWithFixedPriority(record(label), priority);
    }
    void onNode(const std::string& label, Node* node) {
        dispatcher()->addEventListenerWithSceneGraphPriority(record(label), node);
    }
    // Returns a raw pointer; the parent keeps the node alive, so a test that detaches it holds it
    // in a RefPtr first.
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    std::vector<std::string> calls;
};

// Registration order is mixed on purpose, so that only priority and tree position can explain the
// result. Equal fixed priorities fall back to registration order, as "+1" and "+1 later" show.
TEST_F(EventDispatcherTest, FixedBelowZeroThenTopMostNodesThenFixedAboveZero) {
    Node* a = child(scene(), 0);
    Node* b = child(scene(), 1);
    // A negative z puts a child behind its parent, so this node is called after a, while onA at z
    // 0 counts as in front of a and is called before it.
    Node* behindA = child(a, -1);
    Node* onA = child(a, 0);
    fixed("+3", 3);
    onNode("a", a);
    fixed("-5", -5);
    onNode("behindA", behindA);
    onNode("b", b);
    fixed("+1", 1);
    onNode("onA", onA);
    fixed("-1", -1);
    fixed("+1 later", 1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"-5", "-1", "b", "onA", "a", "behindA", "+1", "+1 later", "+3"}));

    calls.clear();
    // b drops from z 1 to -1, below a at 0, so it moves from before a's whole subtree to after it.
    // No listener is registered again; the dispatcher has to notice the z-order change.
    b->setLocalZOrder(-1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"-5", "-1", "onA", "a", "behindA", "b", "+1", "+1 later", "+3"}))
        << "the order follows z-order changes";
}

// The order is worked out again only after a change that can alter it; each change below comes after a
// dispatch that fixed the order, and the next dispatch must follow it.
TEST_F(EventDispatcherTest, TheListenerOrderFollowsEveryChangeBetweenDispatches) {
    // One change to the tree or the listeners, with the calls expected from the dispatch after it.
    // The nodes are handed to apply because they are built anew for each case.
    struct Case {
        const char* change;
        std::function<void(Node* a, Node* b, Node* inA)> apply;
        std::vector<std::string> expected;
    };
    // Each case starts from the order b, inA, a, +1. Raising a to z 5, for example, carries its
    // child along and gives inA, a, b, +1.
    const std::vector<Case> cases = {
        {"a node's z-order", [](Node* a, Node*, Node*) { a->setLocalZOrder(5); }, {"inA", "a", "b", "+1"}},
        {"a child moved behind its parent",
         [](Node*, Node*, Node* inA) { inA->setLocalZOrder(-1); },
         {"b", "a", "inA", "+1"}},
        {"a node taken out of the scene",
         [](Node* a, Node*, Node*) { a->removeFromParentAndCleanup(false); },
         {"b", "+1"}},
        {"a node moved under another",
         [](Node*, Node* b, Node* inA) {
             // Holds inA through the gap in which it has no parent.
             RefPtr<Node> keep(inA);
             inA->removeFromParentAndCleanup(false);
             // inA now sits in front of b, and b at z 1 is above a at 0, so inA becomes the first
             // node called.
             b->addChild(inA);
         },
         {"inA", "b", "a", "+1"}},
        {"a tree changed while out of the scene, then put back",
         [](Node* a, Node*, Node* inA) {
             RefPtr<Node> keep(a);
             Node* parent = a->getParent();
             a->removeFromParentAndCleanup(false);
             // This z-order change happens while the tree is detached, so it must be picked up
             // when the tree is put back, not at the moment it is made.
             inA->setLocalZOrder(-1);
             parent->addChild(a, 0);
         },
         {"b", "a", "inA", "+1"}},
        {"listener-less nodes added, moved and removed around the listeners' nodes",
         [this](Node* a, Node* b, Node* inA) {
             // These nodes have no listeners, so wherever they go the four recorded calls must
             // keep their starting order.
             Node* plain = child(a, 0);
             child(inA, -1);
             child(scene(), 0)->setLocalZOrder(2);
             plain->setLocalZOrder(-1);
             b->addChild(Node::create(), -2);
             plain->removeFromParent();
         },
         {"b", "inA", "a", "+1"}},
        // Taken into the kept order in place.
        {"fixed listeners registered on each side and at equal places",
         [this](Node*, Node*, Node*) {
             // The new listeners land before, between and after the kept ones. "-1 later" follows
             // "-1" and "+1 later" follows "+1", so an insertion must go behind the entries of
             // equal priority.
             fixed("+2", 2);
             fixed("-1", -1);
             fixed("+1 later", 1);
             fixed("-2", -2);
             fixed("-1 later", -1);
         },
         {"-2", "-1", "-1 later", "b", "inA", "a", "+1", "+1 later", "+2"}},
        {"a listener removed",
         [this](Node*, Node* b, Node*) { dispatcher()->removeEventListenersForTarget(b); },
         {"inA", "a", "+1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Listeners and nodes of the previous case are cleared first, as a leftover from either
        // would add labels to this case's calls.
        dispatcher()->removeAllEventListeners();
        scene()->removeAllChildren();
        Node* a = child(scene(), 0);
        Node* b = child(scene(), 1);
        Node* inA = child(a, 0);
        onNode("a", a);
        onNode("b", b);
        onNode("inA", inA);
        fixed("+1", 1);
        calls.clear();
        // This dispatch makes the dispatcher settle an order before the change. Without it the
        // change would be seen by a first sort and a stale order could not show up.
        dispatcher()->dispatchCustomEvent("e");
        EXPECT_EQ(calls, (std::vector<std::string>{"b", "inA", "a", "+1"}));
        c.apply(a, b, inA);
        calls.clear();
        dispatcher()->dispatchCustomEvent("e");
        EXPECT_EQ(calls, c.expected);
    }

    // A fixed priority changed between dispatches.
    dispatcher()->removeAllEventListeners();
    // Kept in a variable because setPriority needs the listener itself. It moves from 2 to -1,
    // passing "sooner" at 1, so the two dispatches give "sooner", "later" and then "later",
    // "sooner".
    EventListenerCustom* later = record("later");
    dispatcher()->addEventListenerWithFixedPriority(later, 2);
    fixed("sooner", 1);
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    dispatcher()->setPriority(later, -1);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"sooner", "later", "later", "sooner"}));
}

// Watches the graph version, a counter that moves when a change can alter the listener order.
// Comparing it before and after shows whether the order would have to be worked out again, which
// the call order alone can't tell.
TEST_F(EventDispatcherTest, TreesOutsideTheRunningSceneDoNotCountAsChangesAndANewSceneDoes) {
    Node* here = child(scene(), 0);
    onNode("here", here);
    RefPtr<Node> elsewhere(Node::create());
    const auto version = Node::getGraphVersion();
    // Adding, re-ordering and removing are all done on a tree with no link to the running scene.
    child(elsewhere.get(), 3)->setLocalZOrder(-2);
    elsewhere->removeAllChildren();
    EXPECT_EQ(Node::getGraphVersion(), version) << "changes off the running scene leave the order alone";
    // Nodes without a listener below them cannot change the order.
    child(here, 0);
    child(scene(), 1)->setLocalZOrder(-3);
    EXPECT_EQ(Node::getGraphVersion(), version) << "nodes without listeners leave the order alone";
    RefPtr<Node> tree(Node::create());
    // The listener is attached while the tree is still detached, so it is the later addChild that
    // has to count as the change.
    onNode("in the tree", child(tree.get(), 0));
    scene()->addChild(tree.get(), 5);
    EXPECT_NE(Node::getGraphVersion(), version) << "a tree holding a listener joined the scene";
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    // The tree joined at z 5 and here is at 0, so the listener inside the tree is called first.
    EXPECT_EQ(calls, (std::vector<std::string>{"in the tree", "here"}));
    tree->removeFromParentAndCleanup(true);

    // A listener on a node of the next scene hears nothing until that scene runs, and then comes first.
    Scene* next = Scene::create();
    Node* there = child(next, 0);
    onNode("there", there);
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, std::vector<std::string>{"here"});
    // Keeps here, and with it its listener, alive while it moves from the old scene to the next.
    RefPtr<Node> keepHere(here);
    here->removeFromParentAndCleanup(false);
    next->addChild(here, -1);
    director()->replaceScene(next);
    // Runs a frame after replaceScene and before the dispatch, which expects next to be the
    // running scene.
    step(1);
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    // there is at z 0 and here was put in at -1. The listener on here was not registered again; it
    // came along with its node.
    EXPECT_EQ(calls, (std::vector<std::string>{"there", "here"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheWalk) {
    fixed("first", -1);
    // Sits between "first" at -1 and "after" at 2, so the result shows both that earlier listeners
    // are untouched and that later ones are cut off.
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("e",
                                    [&](EventCustom* event) {
                                        calls.push_back("stopper");
                                        event->stopPropagation();
                                    }),
        1);
    fixed("after", 2);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "stopper"}));
}

// The payload travels as an untyped pointer, so sender and listener must agree on its type. The
// dispatch calls its listeners before it returns, which is why the address of a local will do.
TEST_F(EventDispatcherTest, ThePayloadReachesTheListenersForTheDispatch) {
    int payload = 41;
    int seen = 0;
    dispatcher()->addCustomEventListener("count", [&](EventCustom* event) {
        EXPECT_EQ(event->getEventName(), "count");
        // Changes the sender's own variable: 41 becomes 42. Were the listener also called for
        // "other", the result would be 43.
        seen = ++*static_cast<int*>(event->getUserData());
    });
    dispatcher()->dispatchCustomEvent("count", &payload);
    dispatcher()->dispatchCustomEvent("other", &payload);
    EXPECT_EQ(seen, 42);
}

// Covers a node without a parent, a node in a scene that is not running, and a node in the running
// scene. All three listeners are registered alike; only the place of the node decides.
TEST_F(EventDispatcherTest, SceneGraphListenersFireOnlyWhileTheirNodeIsInTheRunningScene) {
    RefPtr<Node> loose(Node::create());
    onNode("loose", loose.get());
    Scene* other = Scene::create();
    RefPtr<Scene> keepOther(other);
    onNode("other scene", child(other, 0));
    Node* inScene = child(scene(), 0);
    onNode("in scene", inScene);
    // Pausing the node must not silence its listener.
    inScene->pause();
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"in scene"})) << "pause leaves listeners live";

    calls.clear();
    scene()->addChild(loose.get());
    RefPtr<Node> keep(inScene);
    // Taken out without cleanup and held by keep, the node keeps its registration, so adding it
    // back is enough for it to be heard.
    inScene->removeFromParentAndCleanup(false);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"loose"}));
    scene()->addChild(inScene);
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls.size(), 2u) << "a node that comes back listens again";
}

// A listener belongs to the life of its node, not to its stay in the scene: leaving the scene,
// even with cleanup, only silences it, and destroying the node removes it.
TEST_F(EventDispatcherTest, ANodesListenersSurviveCleanupAndGoWithItsDestruction) {
    RefPtr<Node> popup(Node::create());
    scene()->addChild(popup.get());
    onNode("popup", popup.get());
    popup->removeFromParent();  // with cleanup, as a popup hides
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_TRUE(calls.empty());
    scene()->addChild(popup.get());  // shown again
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, std::vector<std::string>{"popup"});

    popup->removeFromParent();
    // Gives up the test's own reference, needed so that nothing outside the pool keeps the node.
    popup.reset();
    step(1);  // the pool drops its reference at the end of the frame
    // popup's listener was the sole one for "e", so finding none proves that its registration went
    // with the node.
    EXPECT_FALSE(dispatcher()->hasEventListener("e"));
}

// The walk covers the listeners present when it began, less those removed on the way.
TEST_F(EventDispatcherTest, AListenerRemovedDuringADispatchIsNotCalledAndOneAddedWaits) {
    EventListenerCustom* second = record("second");
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("e",
                                    [&](EventCustom*) {
                                        calls.push_back("first");
                                        dispatcher()->removeEventListener(second);
                                        // The callback runs again in the second dispatch and adds
                                        // another "added". That one has to wait too, so the second
                                        // result holds the label once, not twice.
                                        fixed("added", 5);
                                    }),
        1);
    dispatcher()->addEventListenerWithFixedPriority(second, 2);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// The listener is registered both when the dispatch starts and when the walk reaches its place, so
// a check of its registration alone would call it. Having been added again, it counts as new and
// must wait.
TEST_F(EventDispatcherTest, AListenerRemovedAndAddedAgainDuringADispatchWaitsForTheNext) {
    EventListenerCustom* later = record("later");
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("e",
                                    [&](EventCustom*) {
                                        dispatcher()->removeEventListener(later);
                                        dispatcher()->addEventListenerWithFixedPriority(later, 2);
                                    }),
        1);
    dispatcher()->addEventListenerWithFixedPriority(later, 2);
    dispatcher()->dispatchCustomEvent("e");
    // The first callback records nothing, so an entry here could only come from later.
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, AListenerHoldingItsLastReferenceMayRemoveItselfWhileCalled) {
    // Longer than a short string's room: a listener freed during its own call would show under the
    // sanitizers.
    const std::string label = "a label kept by the listener itself";
    // Declared before the listener is created, because the callback needs the pointer that create
    // returns. It is captured by reference and filled in by the time the callback runs.
    EventListenerCustom* self = nullptr;
    self = EventListenerCustom::create("e", [this, &self, label](EventCustom*) {
        dispatcher()->removeEventListener(self);
        // Reads the captured label after the removal. The captures live inside the listener's
        // callback, so the dispatcher has to hold the listener until the call returns.
        calls.push_back(label);
    });
    dispatcher()->addEventListenerWithFixedPriority(self, 1);
    fixed("after", 2);
    step(1);  // the pool drops its reference: the dispatcher holds the last one
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{label, "after"}));
    calls.clear();
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, std::vector<std::string>{"after"});
}

// A nested dispatch may re-sort the listeners while an outer walk is half done. The outer walk
// must neither skip nor repeat a listener because of that.
TEST_F(EventDispatcherTest, AnOrderWorkedOutAgainByANestedDispatchLeavesTheOuterWalkAlone) {
    Node* low = child(scene(), 1);
    Node* high = child(scene(), 2);
    onNode("low", low);
    bool nested = false;
    dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("e",
                                    [&](EventCustom*) {
                                        calls.push_back("high");
                                        // The nested dispatch reaches this callback again; the
                                        // flag stops it from dispatching without end.
                                        if (nested) return;
                                        nested = true;
                                        // Lifts low from 1 to 3, above high at 2. The nested walk
                                        // then calls low and high, and the outer walk, which had
                                        // called high, still goes on to low.
                                        low->setLocalZOrder(3);
                                        dispatcher()->dispatchCustomEvent("e");
                                    }),
        high);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"high", "low", "high", "low"}))
        << "the nested dispatch follows the new z-order, the outer one the order it began with";
}

// Each level dispatches the same event from inside its callback until level 3, so three walks are
// open at once and each must still reach its own tail.
TEST_F(EventDispatcherTest, NestedDispatchesRunToTheirEnd) {
    int depth = 0;
    dispatcher()->addCustomEventListener("chain", [&](EventCustom* event) {
        int level = *static_cast<int*>(event->getUserData());
        calls.push_back("chain " + std::to_string(level));
        if (level < 3) {
            // A local of this call is enough for the payload, as the nested dispatch returns
            // before it goes out of scope.
            int next = level + 1;
            ++depth;
            dispatcher()->dispatchCustomEvent("chain", &next);
        }
    });
    // Listens for "e", which is never dispatched here, so "tail" must not appear in the result.
    fixed("tail", 9);
    dispatcher()->addEventListenerWithFixedPriority(record("tail of chain", "chain"), 9);
    int start = 1;
    dispatcher()->dispatchCustomEvent("chain", &start);
    // Levels 1 and 2 each dispatch once more; level 3 does not.
    EXPECT_EQ(depth, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"chain 1", "chain 2", "chain 3", "tail of chain",
                                               "tail of chain", "tail of chain"}));
}

// The event's name has to outlive the string it was dispatched with, and a deeper dispatch must
// not overwrite it.
TEST_F(EventDispatcherTest, AnEventKeepsItsNameWhenItsHolderGoesAndDeeperEventsAreSent) {
    // Longer than a short string's room, so a dangling name would show under the sanitizers.
    const std::string name = "an event with a long enough name";
    auto holder = std::make_unique<std::string>(name);
    std::vector<std::string> heard;
    dispatcher()->addCustomEventListener(name, [&](EventCustom* event) {
        // Frees the string that dispatchCustomEvent was given, while the dispatch is still
        // running.
        holder.reset();
        dispatcher()->dispatchCustomEvent("a deeper event, also with a long name");
        heard.push_back(event->getEventName());
    });
    dispatcher()->addCustomEventListener("a deeper event, also with a long name",
                                         [&](EventCustom* event) { heard.push_back(event->getEventName()); });
    // Placed at priority 9 to read the name after the first listener has freed the holder and the
    // deeper event has come and gone.
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create(name,
                                    [&](EventCustom* event) { heard.push_back(event->getEventName()); }),
        9);
    dispatcher()->dispatchCustomEvent(*holder);
    EXPECT_EQ(heard, (std::vector<std::string>{"a deeper event, also with a long name", name, name}));
}

// A disabled listener is skipped while it stays registered; a disabled dispatcher skips them all.
TEST_F(EventDispatcherTest, DisabledListenersAndDispatchersDeliverNothing) {
    EventListenerCustom* quiet = record("quiet");
    dispatcher()->addEventListenerWithFixedPriority(quiet, 1);
    fixed("loud", 2);
    quiet->setEnabled(false);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"loud"}));
    dispatcher()->setEnabled(false);
    dispatcher()->dispatchCustomEvent("e");
    // Still the one call from before, since calls was not cleared.
    EXPECT_EQ(calls.size(), 1u);
}

// Works through the ways of removing several listeners at once, with an event of its own for each,
// so that hasEventListener can tell which registrations are left.
TEST_F(EventDispatcherTest, RemovalByNameByTypeAndForATree) {
    fixed("e1", 1);
    dispatcher()->addEventListenerWithFixedPriority(record("f", "f"), 1);
    Node* parent = child(scene(), 0);
    Node* kid = child(parent, 0);
    // The listener sits on the child, so naming the parent reaches it only with the recursive
    // flag.
    dispatcher()->addEventListenerWithSceneGraphPriority(record("g", "g"), kid);
    dispatcher()->removeCustomEventListeners("e");
    EXPECT_FALSE(dispatcher()->hasEventListener("e"));
    EXPECT_TRUE(dispatcher()->hasEventListener("f"));
    dispatcher()->removeEventListenersForTarget(parent);
    EXPECT_TRUE(dispatcher()->hasEventListener("g")) << "not recursive by default";
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(dispatcher()->hasEventListener("g"));
    // "f" is a custom listener with a fixed priority and no node, so removal by target could not
    // have reached it.
    dispatcher()->removeEventListenersForType(EventListener::Type::CUSTOM);
    EXPECT_FALSE(dispatcher()->hasEventListener("f"));
}

// A refused registration leaves the listener as it was and costs one log line each time.
TEST_F(EventDispatcherTest, BadRegistrationsAreRefusedWithALogLine) {
    LogCapture log;
    EventListenerCustom* listener = record("once");
    // Zero is not accepted as a fixed priority; it lies between the two fixed groups, where the
    // node listeners have their place.
    dispatcher()->addEventListenerWithFixedPriority(listener, 0);
    EXPECT_FALSE(listener->isRegistered());
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The listener is already registered at 1, so this second registration is refused and the
    // dispatch below calls it once.
    dispatcher()->addEventListenerWithFixedPriority(listener, 2);
    auto* touch = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(touch, scene());
    EXPECT_FALSE(touch->isRegistered()) << "a touch listener needs onTouchBegan";
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
    // One line each for priority 0, the repeated registration and the touch listener without
    // onTouchBegan.
    EXPECT_EQ(log.lines().size(), 3u);
}

// Two dispatchers share no listeners, even for the same event name: "global" is not heard.
TEST_F(EventDispatcherTest, AnObjectsOwnDispatcherIsSeparateAndSurvivesItsOwnerGoingAway) {
    auto* own = new EventDispatcher();
    own->addCustomEventListener("onAnimationComplete", [&](EventCustom*) {
        calls.push_back("own");
        // This is the last reference, the one that came with new. The dispatcher has to keep
        // itself alive until its walk ends, as "own second" must still be called.
        own->release();  // the owner lets go during the dispatch
    });
    own->addCustomEventListener("onAnimationComplete", [&](EventCustom*) { calls.push_back("own second"); });
    dispatcher()->addCustomEventListener("onAnimationComplete",
                                         [&](EventCustom*) { calls.push_back("global"); });
    own->dispatchCustomEvent("onAnimationComplete");
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "own second"}));
}

// Keys are fed in at the view, as the platform would do, so the path from there to the listener is
// covered too.
TEST_F(EventDispatcherTest, TheKeyboardListenerHearsKeysAndEscapeCanBeTheBackKey) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        calls.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "other");
    };
    dispatcher()->addEventListenerWithFixedPriority(keys, 1);
    // The listener has no onKeyPressed, so the press adds nothing to calls.
    view()->handleKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
    view()->handleKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
    view()->handleKeyReleased(EventKeyboard::KeyCode::KEY_ESCAPE);
    // The same Escape key was heard as "other" just before; with this setting on, it arrives as
    // KEY_BACK.
    view()->setEscapeIsBack(true);
    view()->handleKeyReleased(EventKeyboard::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "other", "back"}));
}

}  // namespace
}  // namespace engine
