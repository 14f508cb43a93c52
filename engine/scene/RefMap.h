/*
 * Stores raw pointers but owns one reference for each entry, taken on insert and given back on
 * erase, clear or destruction. A pointer from the lookup is borrowed, so a caller that keeps it
 * must retain it.
 */
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// Ref objects by name, each holding one reference (the caches' storage).
template <typename T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    T* find(const std::string& key) const {
        auto it = objects_.find(key);
        return it == objects_.end() ? nullptr : it->second;
    }
    // Replaces what the key held.
    void insert(const std::string& key, T* object) {
        // Retained before the old entry goes: reinserting the object already held takes its count
        // from 1 to 2 and back to 1, never to 0.
        object->retain();
        erase(key);
        objects_[key] = object;
    }
    void erase(const std::string& key) {
        auto it = objects_.find(key);
        if (it == objects_.end()) return;
        T* object = it->second;
        objects_.erase(it);
        object->release();
    }
    void clear() {
        std::map<std::string, T*> objects;
        objects.swap(objects_);
        for (auto& entry : objects)
            entry.second->release();
    }
    size_t size() const { return objects_.size(); }

private:
    std::map<std::string, T*> objects_;
};

}  // namespace engine
