/*
 * Turns a save file into one of several damaged forms, and describes what a path holds as one
 * string so that two moments can be compared. Damaging reads the whole file into memory first,
 * then rewrites it or puts something else in its place. The description starts with the mode and
 * goes on with the raw bytes, or with a sorted listing for a folder.
 */
#include "support/DamagedSave.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace moxiban::testing {
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// lstat describes a symbolic link itself, not its target. The number holds the file type as well
// as the permissions: a regular file with mode 0644 gives 33188, so a folder in its place reads
// differently.
std::string modeOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "absent";
    return std::to_string(info.st_mode);
}

}  // namespace

const char* nameOf(SaveDamage damage) {
    switch (damage) {
        case SaveDamage::FlippedBytes:
            return "FlippedBytes";
        case SaveDamage::Truncated:
            return "Truncated";
        case SaveDamage::PlainSqlite:
            return "PlainSqlite";
        case SaveDamage::Zeros:
            return "Zeros";
        case SaveDamage::Folder:
            return "Folder";
    }
    return "?";
}

void damageSave(const std::string& path, SaveDamage damage) {
    std::string bytes = bytesOf(path);
    // A missing file reads as empty and is refused here too. The minimum also keeps the cases
    // below meaningful: at 8192 bytes the flip covers 4096 to 4111, and the cut to 4096 drops
    // half.
    if (bytes.size() < 8192) throw std::runtime_error("no whole save at " + path);
    switch (damage) {
        case SaveDamage::FlippedBytes:
            // Past the first page, inside the tables' pages.
            for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i)
                bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
            writeBytes(path, bytes);
            break;
        case SaveDamage::Truncated:
            writeBytes(path, bytes.substr(0, 4096));
            break;
        case SaveDamage::PlainSqlite: {
            // SQLite would otherwise open the existing save instead of creating a new database.
            fs::remove(path);
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite3_exec(
                db,
                "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, 'x')",
                nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
            break;
        }
        case SaveDamage::Zeros:
            // The length stays the same, so only the content tells this file from the save.
            writeBytes(path, std::string(bytes.size(), '\0'));
            break;
        case SaveDamage::Folder:
            fs::remove(path);
            fs::create_directory(path);
            writeBytes(path + "/kept.txt", "a file of the folder");
            break;
    }
}

std::string snapshot(const std::string& path) {
    std::string shot = modeOf(path) + "\n";
    if (!fs::is_directory(fs::symlink_status(path))) return shot + bytesOf(path);
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        const std::string name = entry.path().string();
        entries.push_back(entry.path().filename().string() + " " + modeOf(name) + " " +
                          (entry.is_regular_file() ? std::to_string(entry.file_size()) : "-"));
    }
    // Directory iteration has no fixed order; sorting makes snapshots of an unchanged folder
    // equal.
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries)
        shot += entry + "\n";
    return shot;
}

}  // namespace moxiban::testing
