#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Named notifications between objects. An observer is a (target, name) pair with a callback and
// an optional sender filter. A post reaches the observers of its name whose filter is null or
// equals the posted object, and every observer of the name when posted without an object. The
// callback receives the posted object, or its own filter object when the post had none.
//
// A post walks the observers registered when it began: observers added during it wait for the
// next post, observers removed during it are skipped. The centre holds no reference on targets or
// objects; a target removes its observers before it goes away.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref*)>;

    static NotificationCenter* getInstance();
    // Drops every observer (tests start from a clean centre).
    static void destroyInstance();

    // Answers false, with a log line, when the target already observes the name.
    bool addObserver(Ref* target, const Callback& callback, const std::string& name, Ref* sender = nullptr);
    // A member function of the target (or of one of its bases), e.g. `&Board::onActivate`.
    template <typename T, typename Base>
    bool addObserver(T* target, void (Base::*method)(Ref*), const std::string& name, Ref* sender = nullptr) {
        static_assert(std::is_base_of_v<Ref, T> && std::is_base_of_v<Base, T>, "observers are Ref objects");
        return addObserver(static_cast<Ref*>(target),
                           Callback([target, method](Ref* object) { (target->*method)(object); }), name,
                           sender);
    }
    void removeObserver(Ref* target, const std::string& name);
    // Answers how many observers were removed.
    int removeAllObservers(Ref* target);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* sender);

    bool hasObserver(Ref* target, const std::string& name) const;
    size_t getObserverCount(const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        std::string name;
        Ref* sender;
        Callback callback;
        bool removed = false;
    };

    using Walk = std::vector<std::shared_ptr<Observer>>;
    struct Walks {
        std::vector<std::unique_ptr<Walk>> buffers;
        size_t depth = 0;
    };

    NotificationCenter() = default;
    static Walks& walks();

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
