#pragma once

#include <array>
#include <string>

namespace managers {

// How a shared name travels: as a custom event of the dispatcher or as a notification of the
// notification centre. A name is used with one of the two only. `unsent` names exist but nothing
// sends them.
enum class EventKind { custom, notification, unsent };

// The game-wide event names, in their fixed order, with the mechanism each one uses.
#define MOXIBAN_GAME_EVENTS(X)              \
    X(gameManagerEnd, custom)               \
    X(gameManagerEndCustomerLeft, custom)   \
    X(gameManagerSetMoves, custom)          \
    X(gameManagerSetMovesKitChen, custom)   \
    X(gameManagerCheckStars, custom)        \
    X(gameManagerSetCoins, custom)          \
    X(gameManagerSetCoinsWithSound, custom) \
    X(gameManagerSetGoal, custom)           \
    X(gameManagerSetClients, custom)        \
    X(gameManagerMoveDone, unsent)          \
    X(levelComplete, custom)                \
    X(kitchenFeverState, custom)            \
    X(finishTilesFunction, custom)          \
    X(levelReadyGo, custom)                 \
    X(activateBoard, notification)          \
    X(endPopUpAnimation, notification)      \
    X(showPopUpAnimation, notification)     \
    X(showYouLosePopUpAnimation, custom)    \
    X(disableBoard, notification)           \
    X(showVOTexts, custom)                  \
    X(coffeeComboRun, custom)               \
    X(cinnamonComboRun, custom)             \
    X(pauseGame, custom)                    \
    X(pauseGameEnd, custom)                 \
    X(pauseGameReturn, custom)              \
    X(unpauseGame, custom)                  \
    X(totalPauseGame, custom)               \
    X(totalUnPauseGame, custom)             \
    X(addMoreMoves, custom)                 \
    X(activateLastMap, custom)              \
    X(activateLivesMap, custom)             \
    X(activateRoadblockMap, custom)         \
    X(activateMoreFriendsMap, custom)       \
    X(deactivateExitSettingMap, custom)     \
    X(activateExitSettingMap, custom)       \
    X(changeMessagesMap, custom)            \
    X(updateMessagesMap, custom)            \
    X(reactivateMessagesMap, custom)        \
    X(reactivatePregameButtons, custom)     \
    X(deactivatePregameButtons, custom)     \
    X(refreshMap, custom)                   \
    X(levelIntro, custom)                   \
    X(openInvite, custom)                   \
    X(openAsk, custom)                      \
    X(openDownload, custom)                 \
    X(openStorage, custom)                  \
    X(openIsDownloading, custom)            \
    X(checkVideoBooster, custom)            \
    X(doneVideoBooster, custom)             \
    X(didEnterBakcground, custom)           \
    X(willEnterForeground, custom)          \
    X(consumeIngredient, custom)            \
    X(activeBlender, custom)                \
    X(activePowerUp, custom)                \
    X(endActivePowerUp, custom)             \
    X(backButton, custom)

struct NamedEvent {
    const std::string* name;
    EventKind kind;
};

// One text member per name, named as the text itself ("didEnterBakcground" is spelled so).
struct GameEventNames {
#define MOXIBAN_DECLARE_EVENT(name, kind) const std::string name{#name};
    MOXIBAN_GAME_EVENTS(MOXIBAN_DECLARE_EVENT)
#undef MOXIBAN_DECLARE_EVENT

#define MOXIBAN_COUNT_EVENT(name, kind) +1
    static constexpr size_t kCount = 0 MOXIBAN_GAME_EVENTS(MOXIBAN_COUNT_EVENT);
#undef MOXIBAN_COUNT_EVENT

    // Every name in its fixed order, with its kind.
    std::array<NamedEvent, kCount> inOrder() const {
#define MOXIBAN_LIST_EVENT(name, kind) NamedEvent{&name, EventKind::kind},
        return {MOXIBAN_GAME_EVENTS(MOXIBAN_LIST_EVENT)};
#undef MOXIBAN_LIST_EVENT
    }
};

}  // namespace managers
