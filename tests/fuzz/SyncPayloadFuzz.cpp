// The backend's text records as the readers split them: every record written back and split again
// gives the same fields, and a message's text without separators stays one field.

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/data/SyncRecords.h"

namespace {

constexpr size_t kMaxInput = 16 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const std::string payload = moxiban::fuzz::text(data, size);
    const auto records = SyncRecords::split(payload);
    std::string again;
    for (const auto& record : records) {
        const auto split = SyncRecords::split(SyncRecords::record(record));
        // One record and the empty piece after its ";".
        if (split.size() != 2 || split[0] != record) std::abort();
        again += SyncRecords::record(record);
    }
    // The payload is its records: written back (each ended by ";") it splits the same, plus one.
    if (SyncRecords::split(again).size() != records.size() + 1) std::abort();
    const std::string clean = SyncRecords::withoutSeparators(payload);
    const auto message = SyncRecords::split(SyncRecords::record({"id", "from", "3", clean, "0"}));
    if (message.size() != 2 || message[0].size() != 5 || message[0][3] != clean) std::abort();
    // Only a whole decimal is a number.
    if (SyncRecords::number(payload) && payload.find_first_not_of("-0123456789") != std::string::npos)
        std::abort();
    return 0;
}
