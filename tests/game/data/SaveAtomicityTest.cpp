// A won level's save reaches the encrypted database whole or not at all: a process killed at points
// inside the save's transaction leaves every row as it was; one killed right after the commit has all
// of the save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/bridge/jni/HostClasses.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "host/jvm/Class.h"
#include "support/PlayerDataFixture.h"

namespace {

constexpr int kLevel = 1;
// Level 1's goals are 50, 80 and 110: two stars.
constexpr int kMoney = 90;
constexpr const char* kExecDML = "(Ljava/lang/String;[Ljava/lang/String;)I";

// Where the process dies: before the statement with this number (1: the save's first, its BEGIN), or
// around the one whose text is given.
struct KillPoint {
    const char* name;
    int beforeStatement;
    const char* aroundText;
    bool afterIt;
};

class SaveAtomicityTest : public moxiban::testing::PlayerDataFixture {
protected:
    // Everything the save writes, as the database holds it.
    std::vector<std::string> saved() {
        std::vector<std::string> all;
        for (const char* sql : {"SELECT id, score, stars, lastretry FROM levels ORDER BY id",
                                "SELECT lives FROM user", "SELECT id, value FROM leaderboards ORDER BY id",
                                "SELECT id, value FROM ach_props ORDER BY id"}) {
            for (const std::string& row : rows(sql))
                all.push_back(std::string(sql).substr(7, 12) + ": " + row);
        }
        return all;
    }

    // Level 1 won, as the win popup finds it (its first move took a life, already saved).
    static void winLevel() {
        LevelXMLReader::getInstance()->load(kLevel);
        auto* game = managers::GameManager::getInstance();
        game->resetGame();
        game->setGameData(LevelXMLReader::getInstance()->moves,
                          static_cast<int>(LevelXMLReader::getInstance()->customers.size()));
        game->lifeTaken = true;
        game->addMoney(kMoney);
    }

    // From now on the database helper's statements are counted and the process dies at the point.
    void arm(const KillPoint& point) {
        host::jvm::Class& helper = java().cls(vavir::jni::hostclass::kDBHelper);
        const host::jvm::MethodBody run = helper.findMethod("execDML", kExecDML, true)->getBody();
        auto statements = std::make_shared<int>(0);
        helper.addStaticMethod("execDML", kExecDML, [run, point, statements](host::jvm::Call& call) {
            const bool matches = point.aroundText && call.stringArg(0).value_or("") == point.aroundText;
            if (++*statements == point.beforeStatement || (matches && !point.afterIt)) std::raise(SIGKILL);
            run(call);
            if (matches && point.afterIt) std::raise(SIGKILL);
        });
    }
};

TEST_F(SaveAtomicityTest, AKillDuringTheSaveLeavesAllOfItOrNone) {
    me()->setLastRetry(kLevel, 3, true, false);
    me()->consumeLife(false);
    const std::vector<std::string> before = saved();
    // The save's statements are not yet in the database's hands until it commits.
    const KillPoint inside[] = {
        {"at its begin", 1, nullptr, false},
        {"before its first write", 2, nullptr, false},
        {"between its writes", 4, nullptr, false},
        {"at its commit", 0, "COMMIT", false},
    };
    for (const KillPoint& point : inside) {
        SCOPED_TRACE(point.name);
        // No connection crosses the fork: the child opens the database itself.
        managers::DataManager::destroyInstance();
        EXPECT_EXIT(
            {
                restart();
                winLevel();
                arm(point);
                managers::GameManager::getInstance()->saveDataEndGame();
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        restart();
        EXPECT_EQ(saved(), before);
    }

    managers::DataManager::destroyInstance();
    EXPECT_EXIT(
        {
            restart();
            winLevel();
            arm({"after its commit", 0, "COMMIT", true});
            managers::GameManager::getInstance()->saveDataEndGame();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    restart();
    const std::vector<std::string> after = saved();
    EXPECT_NE(after, before);
    EXPECT_EQ(rows("SELECT id, score, stars, lastretry FROM levels"), std::vector<std::string>{"1|90|2|0"});
    EXPECT_EQ(me()->getTotalScore(), kMoney);
}

}  // namespace
