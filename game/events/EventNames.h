#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace managers {

// How a name travels: as a custom event of a dispatcher or as a notification of the notification
// centre. A name is used with one of the two only. `unsent` names exist but nothing sends them.
enum class EventKind { custom, notification, unsent };

struct NamedEvent {
    const std::string* name;
    EventKind kind;
};

}  // namespace managers

// Builds a table of event names from a list macro `LIST(X)` whose entries are `X(name, kind)`: one
// text member per name, named as its text, `kCount`, and `inOrder()` giving every name in the list's
// order with its kind. Every names table of the game is built with it.
#define MOXIBAN_EVENT_NAME_MEMBER(name, kind) const std::string name{#name};
#define MOXIBAN_EVENT_NAME_COUNT(name, kind) +1
#define MOXIBAN_EVENT_NAME_ENTRY(name, kind) ::managers::NamedEvent{&name, ::managers::EventKind::kind},
#define MOXIBAN_EVENT_NAME_TABLE(Table, LIST)                                   \
    struct Table {                                                              \
        LIST(MOXIBAN_EVENT_NAME_MEMBER)                                         \
        static constexpr std::size_t kCount = 0 LIST(MOXIBAN_EVENT_NAME_COUNT); \
        std::array<::managers::NamedEvent, kCount> inOrder() const {            \
            return {LIST(MOXIBAN_EVENT_NAME_ENTRY)};                            \
        }                                                                       \
    }
