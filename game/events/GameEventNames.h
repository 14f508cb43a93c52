#pragma once

#include "game/events/EventNames.h"

namespace managers {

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

// The game-wide names table: one text member per name, named as its text ("didEnterBakcground" is
// spelled so).
MOXIBAN_EVENT_NAME_TABLE(GameEventNames, MOXIBAN_GAME_EVENTS);

}  // namespace managers
