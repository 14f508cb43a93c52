#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace backend {

// One player's records at the backend, in a SQLite file of its own: levels, boosters and power-ups,
// magic food, roadblock helpers, inbox messages, booster intros and single values. Every value is bound
// as a parameter; table names come from the fixed set here.
class PlayerStore {
public:
    struct Message {
        std::string id;
        std::string from;
        int type = 0;
        int status = 0;
    };
    struct Level {
        int id = 0;
        int score = 0;
        int stars = 0;
        int lastRetry = 0;
    };

    // Opens (creating) the file; `ok()` says whether it could.
    explicit PlayerStore(const std::string& path);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;
    bool ok() const { return db_ != nullptr; }

    // A level keeps its best score and stars; the retries are the player's latest.
    void mergeLevel(const Level& level);
    std::vector<Level> levels();

    // "boosters" or "powers".
    void setAmount(const std::string& kind, int id, int amount);
    std::vector<std::pair<int, int>> amounts(const std::string& kind);
    bool knowsAmounts(const std::string& kind);

    void addMagicFood(int level);
    std::vector<int> magicFood();

    // The helpers of a roadblock, each once, in the order they came.
    void addHelpers(int roadblock, const std::vector<std::string>& helpers);
    std::vector<std::pair<int, std::string>> helpers();

    std::optional<Message> message(const std::string& id, const std::string& from);
    void putMessage(const Message& message);
    std::vector<Message> messages();
    void removeDoneMessages();

    void setIntro(int id, int state);
    std::vector<std::pair<int, int>> intros();

    std::optional<int> value(const std::string& name);
    void setValue(const std::string& name, int value);

private:
    void run(const char* sql, const std::vector<std::string>& values);
    std::vector<std::vector<std::string>> rows(const char* sql, const std::vector<std::string>& values = {});

    sqlite3* db_ = nullptr;
};

}  // namespace backend
