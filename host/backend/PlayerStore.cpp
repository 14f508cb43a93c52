/*
 * Turns each call into one or more SQL statements on a single SQLite connection and turns the
 * resulting text back into typed values. The queries and writes all pass through `rows`, which
 * prepares, binds, steps and finalises one statement; `run` is the same with the result dropped.
 * Numbers travel as text in both directions, so `toInt` sits on the reading side. A statement that
 * fails raises nothing: a read then looks like an empty table and a write is lost, and only a
 * failed opening shows, through `ok()`.
 */
#include "host/backend/PlayerStore.h"

#include <algorithm>
#include <cstdlib>

namespace backend {
namespace {

// These run at each opening, and IF NOT EXISTS leaves a present table as it is. A column added
// here therefore does not reach files that already hold the table.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS levels (id INTEGER PRIMARY KEY, score INTEGER, stars INTEGER, lastretry "
    "INTEGER)",
    "CREATE TABLE IF NOT EXISTS amounts (kind TEXT, id INTEGER, amount INTEGER, PRIMARY KEY (kind, id))",
    "CREATE TABLE IF NOT EXISTS magicfood (id INTEGER PRIMARY KEY)",
    "CREATE TABLE IF NOT EXISTS helpers (id INTEGER PRIMARY KEY, friends TEXT)",
    "CREATE TABLE IF NOT EXISTS messages (id TEXT, sender TEXT, type INTEGER, status INTEGER, "
    "PRIMARY KEY (id, sender))",
    "CREATE TABLE IF NOT EXISTS intros (id INTEGER PRIMARY KEY, state INTEGER)",
    "CREATE TABLE IF NOT EXISTS vals (name TEXT PRIMARY KEY, value INTEGER)",
};

// Text that does not start with a number gives 0, and so does the empty string `rows` returns for
// NULL.
int toInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Empty pieces are dropped: "a,,b" gives "a" and "b". Empty text takes one pass, adds nothing and
// ends with `start` at 1, past the size of 0.
std::vector<std::string> splitHelpers(const std::string& text) {
    std::vector<std::string> helpers;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) helpers.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return helpers;
}

}  // namespace

PlayerStore::PlayerStore(const std::string& path) {
    // SQLite can hand back a handle even when opening fails, so it is closed here. The null `db_`
    // then makes `ok()` false and turns later statements into no-ops.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Another connection may hold the file's lock; a statement waits up to two seconds for it
    // before it fails. This is set ahead of the schema, whose statements can meet the same lock.
    sqlite3_busy_timeout(db_, 2000);
    for (const char* statement : kSchema)
        run(statement, {});
}

PlayerStore::~PlayerStore() {
    if (db_) sqlite3_close(db_);
}

void PlayerStore::run(const char* sql, const std::vector<std::string>& values) {
    rows(sql, values);
}

std::vector<std::vector<std::string>> PlayerStore::rows(const char* sql,
                                                        const std::vector<std::string>& values) {
    std::vector<std::vector<std::string>> result;
    if (!db_) return result;
    sqlite3_stmt* statement = nullptr;
    // A statement that cannot be prepared gives the same empty result as one that matches nothing.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return result;
    // SQLite numbers parameters from 1, hence `i + 1`. SQLITE_TRANSIENT makes it take its own copy
    // of each text.
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(),
                          static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
    // An error ends the loop just as the last row does, so the rows read before it are still
    // returned. A write yields no row and is carried out by the first step.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // The pointer is null for a NULL column, and building a string from null is undefined,
            // so such a column becomes "".
            const auto* text = sqlite3_column_text(statement, column);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        result.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return result;
}

void PlayerStore::mergeLevel(const Level& level) {
    // SQLCipher's SQLite predates upserts: an insert that may do nothing, then the update.
    const std::string id = std::to_string(level.id);
    run("INSERT OR IGNORE INTO levels (id, score, stars, lastretry) VALUES (?, 0, 0, 0)", {id});
    run("UPDATE levels SET score = max(score, ?), stars = max(stars, ?), lastretry = ? WHERE id = ?",
        {std::to_string(level.score), std::to_string(level.stars), std::to_string(level.lastRetry), id});
}

std::vector<PlayerStore::Level> PlayerStore::levels() {
    std::vector<Level> result;
    for (const auto& row : rows("SELECT id, score, stars, lastretry FROM levels ORDER BY id"))
        result.push_back({toInt(row[0]), toInt(row[1]), toInt(row[2]), toInt(row[3])});
    return result;
}

void PlayerStore::setAmount(const std::string& kind, int id, int amount) {
    run("INSERT OR REPLACE INTO amounts (kind, id, amount) VALUES (?, ?, ?)",
        {kind, std::to_string(id), std::to_string(amount)});
    // Storing an amount of "boosters" also sets "boosters_known" in `vals`, the table behind
    // `value` and `setValue`; other names there must not clash with these.
    setValue(kind + "_known", 1);
}

std::vector<std::pair<int, int>> PlayerStore::amounts(const std::string& kind) {
    std::vector<std::pair<int, int>> result;
    for (const auto& row : rows("SELECT id, amount FROM amounts WHERE kind = ? ORDER BY id", {kind}))
        result.emplace_back(toInt(row[0]), toInt(row[1]));
    return result;
}

// Tells a kind that was never stored, for which `amounts` is empty, from one that has been set,
// even if only to 0.
bool PlayerStore::knowsAmounts(const std::string& kind) {
    return value(kind + "_known").value_or(0) == 1;
}

void PlayerStore::addMagicFood(int level) {
    // A level already in the table is ignored, so adding it twice is harmless.
    run("INSERT OR IGNORE INTO magicfood (id) VALUES (?)", {std::to_string(level)});
}

std::vector<int> PlayerStore::magicFood() {
    std::vector<int> result;
    for (const auto& row : rows("SELECT id FROM magicfood ORDER BY id"))
        result.push_back(toInt(row[0]));
    return result;
}

// Reads the stored list, extends it and writes it back whole: "a,b" with "b", "" and "c" added
// becomes "a,b,c". Ids must hold no comma, because the next read splits on it. Adding nothing to a
// new roadblock still creates its row, with empty text.
void PlayerStore::addHelpers(int roadblock, const std::vector<std::string>& added) {
    const auto stored = rows("SELECT friends FROM helpers WHERE id = ?", {std::to_string(roadblock)});
    std::vector<std::string> helpers =
        stored.empty() ? std::vector<std::string>{} : splitHelpers(stored[0][0]);
    for (const std::string& helper : added) {
        if (!helper.empty() && std::find(helpers.begin(), helpers.end(), helper) == helpers.end())
            helpers.push_back(helper);
    }
    std::string joined;
    for (const std::string& helper : helpers)
        joined += (joined.empty() ? "" : ",") + helper;
    run("INSERT OR REPLACE INTO helpers (id, friends) VALUES (?, ?)", {std::to_string(roadblock), joined});
}

std::vector<std::pair<int, std::string>> PlayerStore::helpers() {
    std::vector<std::pair<int, std::string>> result;
    for (const auto& row : rows("SELECT id, friends FROM helpers ORDER BY id"))
        result.emplace_back(toInt(row[0]), row[1]);
    return result;
}

// The id alone is not the key: two senders may use the same id, and each pair has its own row.
std::optional<PlayerStore::Message> PlayerStore::message(const std::string& id, const std::string& from) {
    const auto found =
        rows("SELECT id, sender, type, status FROM messages WHERE id = ? AND sender = ?", {id, from});
    if (found.empty()) return std::nullopt;
    return Message{found[0][0], found[0][1], toInt(found[0][2]), toInt(found[0][3])};
}

// REPLACE deletes the old row and inserts a new one with a new rowid, so a message stored again
// moves to the end of what `messages` returns.
void PlayerStore::putMessage(const Message& message) {
    run("INSERT OR REPLACE INTO messages (id, sender, type, status) VALUES (?, ?, ?, ?)",
        {message.id, message.from, std::to_string(message.type), std::to_string(message.status)});
}

std::vector<PlayerStore::Message> PlayerStore::messages() {
    std::vector<Message> result;
    for (const auto& row : rows("SELECT id, sender, type, status FROM messages ORDER BY rowid"))
        result.push_back({row[0], row[1], toInt(row[2]), toInt(row[3])});
    return result;
}

void PlayerStore::removeDoneMessages() {
    // Status 2 is the one that counts as done. The bound text "2" matches because the column's
    // INTEGER type makes SQLite compare it as a number.
    run("DELETE FROM messages WHERE status = ?", {"2"});
}

void PlayerStore::setIntro(int id, int state) {
    run("INSERT OR IGNORE INTO intros (id, state) VALUES (?, ?)",
        {std::to_string(id), std::to_string(state)});
    run("UPDATE intros SET state = max(state, ?) WHERE id = ?", {std::to_string(state), std::to_string(id)});
}

std::vector<std::pair<int, int>> PlayerStore::intros() {
    std::vector<std::pair<int, int>> result;
    for (const auto& row : rows("SELECT id, state FROM intros ORDER BY id"))
        result.emplace_back(toInt(row[0]), toInt(row[1]));
    return result;
}

// An empty optional means the name was never set, which callers can tell from a stored 0.
std::optional<int> PlayerStore::value(const std::string& name) {
    const auto found = rows("SELECT value FROM vals WHERE name = ?", {name});
    if (found.empty()) return std::nullopt;
    return toInt(found[0][0]);
}

void PlayerStore::setValue(const std::string& name, int value) {
    run("INSERT OR REPLACE INTO vals (name, value) VALUES (?, ?)", {name, std::to_string(value)});
}

}  // namespace backend
