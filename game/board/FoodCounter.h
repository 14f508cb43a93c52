#pragma once

#include <map>

// The food counts of a move: food id -> count.
class FoodCounter {
public:
    void addCounter(int id, int n) { counters_[id] += n; }
    // Only an existing entry changes.
    void removeCounter(int id, int n) {
        auto it = counters_.find(id);
        if (it != counters_.end()) it->second -= n;
    }
    std::map<int, int> getCounters() const { return counters_; }

private:
    std::map<int, int> counters_;
};
