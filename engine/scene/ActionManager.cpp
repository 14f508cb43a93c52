/*
 * Steps actions target by target and takes finished ones out, while letting the callbacks it runs
 * add and remove actions. A target with actions has one Entry, owned by entries_ and found through
 * index_, so the two must change together. While updating_ is set, a removal just clears its slot
 * and compaction waits, which keeps the loops' indices valid. Otherwise the remove methods end
 * with compact, which drops emptied entries, hands their memory to the thread's spares and
 * releases their targets.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr size_t kSpares = 256;

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::Spares& ActionManager::spares() {
    // Never destroyed: managers released while the process ends still hand in their entries.
    thread_local auto* kept = new Spares();
    return *kept;
}

ActionManager::~ActionManager() {
    for (auto& entry : entries_) {
        for (Action*& action : entry->actions) {
            if (!action) continue;
            // Cleared before stop, so a removeAction for this action made from there returns at
            // once and leaves the slot to this loop.
            action->manager_ = nullptr;
            action->stop();
            action->release();
            action = nullptr;
        }
    }
    // Targets last: releasing one may destroy it.
    std::vector<std::unique_ptr<Entry>> entries;
    // Empties the manager first, so a target's destructor that calls back in during the releases
    // below finds no entries.
    entries.swap(entries_);
    Spares& kept = spares();
    while (!index_.empty()) {
        auto node = index_.extract(index_.begin());
        if (kept.nodes.size() < kSpares) kept.nodes.push_back(std::move(node));
    }
    for (auto& entry : entries) {
        Node* target = entry->target;
        if (kept.entries.size() < kSpares) {
            entry->target = nullptr;
            // addAction sets target and paused on a spare entry but expects no actions and a zero
            // count, so these are reset here. Clearing keeps the vector's capacity for the next
            // target.
            entry->actions.clear();
            entry->live = 0;
            kept.entries.push_back(std::move(entry));
        }
        target->release();
    }
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager::addAction: null %s", action ? "target" : "action");
        return;
    }
    if (action->manager_) {
        log("ActionManager::addAction: the action is already running; run a clone instead");
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        Spares& kept = spares();
        if (kept.entries.empty()) {
            entries_.push_back(std::make_unique<Entry>());
            entries_.back()->target = target;
            entries_.back()->paused = paused;
            // Room for a few actions at once (a tile's next animation is often added as its last ends).
            entries_.back()->actions.reserve(4);
        } else {
            entries_.push_back(std::move(kept.entries.back()));
            kept.entries.pop_back();
            entries_.back()->target = target;
            entries_.back()->paused = paused;
        }
        entry = entries_.back().get();
        if (kept.nodes.empty()) {
            index_[target] = entry;
        } else {
            auto node = std::move(kept.nodes.back());
            kept.nodes.pop_back();
            node.key() = target;
            node.mapped() = entry;
            index_.insert(std::move(node));
        }
        // One reference per entry, however many actions it has; compactRemoved or the destructor
        // gives it back.
        target->retain();
    } else if (entry->live == 0) {
        entry->paused = paused;
    }
    action->retain();
    action->manager_ = this;
    ++additions_;
    entry->actions.push_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

// Takes one action out, leaving compaction to the caller. The slot and the count are settled
// before stop and release, since those may run other code and the release may destroy the action.
// During an update the slot is set to null instead of erased, which keeps the indices of the
// running loops valid; a slot already null is skipped.
void ActionManager::removeAt(Entry& entry, size_t index) {
    Action* action = entry.actions[index];
    if (!action) return;
    action->manager_ = nullptr;
    removals_ = true;
    --entry.live;
    if (updating_) {
        entry.actions[index] = nullptr;
    } else {
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    action->stop();
    action->release();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        // Runs backwards, because outside an update removeAt erases the slot and moves the later
        // ones down.
        for (size_t j = entry.actions.size(); j-- > 0;)
            removeAt(entry, j);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t j = entry->actions.size(); j-- > 0;)
        removeAt(*entry, j);
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action || action->manager_ != this) return;
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) removeAt(*entry, static_cast<size_t>(it - entry->actions.begin()));
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    // Takes out just the first match in the order of adding, so going forward is fine: the loop
    // ends before a shifted slot could be missed.
    for (size_t j = 0; j < entry->actions.size(); ++j) {
        if (entry->actions[j] && entry->actions[j]->getTag() == tag) {
            removeAt(*entry, j);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t j = entry->actions.size(); j-- > 0;) {
        if (entry->actions[j] && entry->actions[j]->getTag() == tag) removeAt(*entry, j);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = findEntry(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = findEntry(target);
    return entry ? entry->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : entries_)
        count += entry->live;
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = findEntry(target);
    return entry && entry->paused;
}

// Leaves out targets that were paused already, so resumeTargets does not wake them. The pointers
// hold no reference; resumeTarget uses them just as lookup keys.
std::vector<Node*> ActionManager::pauseAllRunningActions() {
    std::vector<Node*> paused;
    for (auto& entry : entries_) {
        if (!entry->paused && entry->live > 0) {
            entry->paused = true;
            paused.push_back(entry->target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<Node*>& targets) {
    for (Node* target : targets)
        resumeTarget(target);
}

void ActionManager::stepAction(Entry& entry, size_t index, float dt) {
    // Holds a reference of its own, as a callback during stepDone may remove the action and drop
    // the manager's.
    RefPtr<Action> action(entry.actions[index]);
    double leftover = 0.0;
    const bool done = action->stepDone(dt, leftover);
    // The action's callbacks may have removed it (and even run it again elsewhere).
    if (done && index < entry.actions.size() && entry.actions[index] == action.get()) {
        removeAt(entry, index);
    }
}

void ActionManager::updateEntries(float dt) {
    if (updating_) {
        log("ActionManager::update: called from within its own update; ignored");
        return;
    }
    updating_ = true;
    struct Done {
        ActionManager* self;
        // Runs on every way out, the early return below included. The flag has to be cleared
        // first, because compact does nothing while it is set.
        ~Done() {
            self->updating_ = false;
            self->compact();
        }
    } done{this};

    // Nothing is erased while updating, so indices stay valid; what is added is appended.
    const size_t targetCount = entries_.size();
    const std::uint64_t additions = additions_;
    // Kept between updates (an update never nests) so that a frame allocates nothing.
    std::vector<size_t>& actionCounts = actionCounts_;
    // These counts bound the first pass. If a target has 2 actions and a callback adds a third,
    // the pass stops after slot 1 and the second pass steps slot 2 with zero time.
    actionCounts.resize(targetCount);
    for (size_t i = 0; i < targetCount; ++i)
        actionCounts[i] = entries_[i]->actions.size();

    for (size_t i = 0; i < targetCount; ++i) {
        // Refers to the heap object and not to the vector's slot, so it stays valid when a
        // callback adds a target and entries_ grows.
        Entry& entry = *entries_[i];
        RefPtr<Node> keep(entry.target);
        for (size_t j = 0; j < actionCounts[i] && !entry.paused; ++j) {
            if (entry.actions[j]) stepAction(entry, j, dt);
        }
    }
    // Actions added during this update start now, with a zero step (most frames add none).
    if (additions_ == additions) return;
    // New targets start from slot 0. Sizes are read again on each turn, so what is added meanwhile
    // to this target or a later one is still reached unless that target is paused.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        RefPtr<Node> keep(entry.target);
        for (size_t j = i < targetCount ? actionCounts[i] : 0; j < entry.actions.size() && !entry.paused;
             ++j) {
            if (entry.actions[j]) stepAction(entry, j, 0.0f);
        }
    }
}

void ActionManager::compactRemoved() {
    // Cleared before the releases, so that a removal made by a target's destructor is noted and
    // compacted in its own right.
    removals_ = false;
    // The list of targets to release reuses its buffer (a release that compacts again makes its own).
    std::vector<Node*> released = std::move(releaseBuffer_);
    released.clear();
    Spares& kept = spares();
    // One pass: entries with actions move up in their order, the others go to the spares.
    size_t staying = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<Entry>& entry = entries_[i];
        if (entry->live != entry->actions.size()) std::erase(entry->actions, nullptr);
        if (entry->actions.empty()) {
            auto node = index_.extract(entry->target);
            if (!node.empty() && kept.nodes.size() < kSpares) kept.nodes.push_back(std::move(node));
            released.push_back(entry->target);
            if (kept.entries.size() < kSpares) {
                entry->target = nullptr;
                kept.entries.push_back(std::move(entry));
            } else {
                entry.reset();
            }
            continue;
        }
        // With entries A, B and C where B is empty, C moves to position 1 and the list is then cut
        // to 2.
        if (staying != i) entries_[staying] = std::move(entry);
        ++staying;
    }
    entries_.resize(staying);
    // Releasing a target may destroy it, and its destructor may call back in; the lists are
    // consistent by now.
    for (Node* target : released)
        target->release();
    released.clear();
    releaseBuffer_ = std::move(released);
}

}  // namespace engine
