#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Intrusive reference count. An object starts with a count of 1 owned by its creator;
// `autorelease` hands that count to the current frame's pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    // Inline, as the counts are: a move makes and ends hundreds of actions.
    virtual ~Ref() { --liveRefs_; }

    // Inline: every step of every action retains and releases something.
    void retain() {
        assert(referenceCount_ > 0 && "retain of a released object");
        ++referenceCount_;
    }
    // Deletes the object when the count reaches 0.
    void release() {
        assert(referenceCount_ > 0 && "release of a released object");
        if (--referenceCount_ == 0) delete this;
    }
    // Releases once when the autorelease pool is next drained (end of frame).
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // Counts live Ref objects; tests use it to find leaks.
    static std::int64_t liveCount();

protected:
    Ref() { ++liveRefs_; }

private:
    // Objects may be made on loading threads.
    static inline std::atomic<std::int64_t> liveRefs_{0};
    unsigned int referenceCount_ = 1;
};

// The pool of autoreleased objects, drained once per frame by the director.
class AutoreleasePool {
public:
    // A constant-initialised object rather than a function's static: no guard on each autorelease.
    static AutoreleasePool& getInstance() { return instance_; }

    void addObject(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far; objects autoreleased during the drain go to the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    constexpr AutoreleasePool() = default;
    static AutoreleasePool instance_;
    std::vector<Ref*> objects_;
    std::vector<Ref*> spare_;
    bool clearing_ = false;
};

inline Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

template <typename T>
void safeRelease(T*& object) {
    if (object) {
        object->release();
        object = nullptr;
    }
}

template <typename T>
void safeRetain(T* object) {
    if (object) object->retain();
}

// Reference-holding smart pointer for Ref objects.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { safeRetain(object_); }  // NOLINT(google-explicit-constructor)
    // Takes over the reference the caller holds (a `new` object), without retaining again.
    static RefPtr adopt(T* object) {
        RefPtr holder;
        holder.object_ = object;
        return holder;
    }
    RefPtr(const RefPtr& other) : object_(other.object_) { safeRetain(object_); }
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    // From a pointer to a derived class.
    template <typename U>
    requires std::is_convertible_v<U*, T*> RefPtr(const RefPtr<U>& other)
        : object_(other.get()) {  // NOLINT(google-explicit-constructor)
        safeRetain(object_);
    }
    ~RefPtr() { safeRelease(object_); }
    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            safeRelease(object_);
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    void reset(T* object = nullptr) {
        safeRetain(object);
        safeRelease(object_);
        object_ = object;
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
