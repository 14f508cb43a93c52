/*
 * Moves friends' requests from the server to a file on the device. A fetch merges the answer into
 * the cached map, saves it, and only then issues the server deletions; the callback and the event
 * follow. Readers build fresh objects from that map, and clearing an entry writes the file again.
 * The requests are keyed by id, so one that arrives twice occupies one entry.
 */
#include "game/services/facebook/AppRequests.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/bridge/values/FileUtils.h"
#include "game/bridge/values/JsonUtils.h"
#include "game/services/facebook/Request.h"

namespace vavir::facebook {
namespace {

std::unique_ptr<AppRequests>& instance() {
    static std::unique_ptr<AppRequests> holder;
    return holder;
}

// The fields of a request the file keeps, each nested at most this deep: the file has to stay within
// what its reader takes, whatever an answer holds.
const char* const kFields[] = {"id", "from", "to", "message", "action_type", "application", "data"};
constexpr int kMaxNesting = 8;

// The value with what lies deeper than `levels` maps and lists left out.
engine::Value bounded(const engine::Value& value, int levels) {
    // Each map or list entered uses up one level, and at 0 it is kept but empty: {a: {b: 1}} with
    // one level becomes {a: {}}.
    switch (value.getType()) {
        case engine::Value::Type::MAP: {
            engine::ValueMap map;
            if (levels > 0) {
                for (const auto& [key, item] : value.asValueMap()) {
                    engine::Value kept = bounded(item, levels - 1);
                    // Nulls are dropped from maps, whereas lists keep them so that the remaining
                    // items hold their positions.
                    if (!kept.isNull()) map.emplace(key, std::move(kept));
                }
            }
            return engine::Value(std::move(map));
        }
        case engine::Value::Type::VECTOR: {
            engine::ValueVector list;
            if (levels > 0) {
                for (const auto& item : value.asValueVector())
                    list.push_back(bounded(item, levels - 1));
            }
            return engine::Value(std::move(list));
        }
        case engine::Value::Type::INT_KEY_MAP:
            // Maps with integer keys become null, and so vanish from an enclosing map.
            return engine::Value();
        default:
            return value;
    }
}

}  // namespace

AppRequests* AppRequests::getInstance() {
    // The constructor is private, which rules out `std::make_unique` here.
    if (!instance()) instance().reset(new AppRequests());
    return instance().get();
}

void AppRequests::destroyInstance() {
    instance().reset();
}

AppRequests::AppRequests() : cache_(engine::ValueMap{}, utils::FileUtils::getDocumentPath(kFile)) {}

void AppRequests::fetchAppRequests(RequestsCallback callback) {
    // The answer handler captures only the callback, not `this`, and looks the instance up when it
    // runs, so destroying the instance during a fetch leaves no dangling pointer.
    Request::requestForAppRequests([callback = std::move(callback)](
                                       int error, const std::vector<GraphRequest*>& requests) {
        AppRequests* cache = getInstance();
        if (error == 0) cache->didFetchAppRequests(requests);
        // Runs after the merge, so a callback can already find the new requests through
        // `getRequests`. On an error the cache is unchanged.
        if (callback) callback(error, requests);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RequestsDidFetch);
    })->execute();
}

void AppRequests::didFetchAppRequests(const std::vector<GraphRequest*>& requests) {
    const engine::Value& held = cache_.get(kRequests);
    // Works on a copy that starts from what is already held, so requests from earlier fetches
    // survive until they are cleared.
    engine::ValueMap stored =
        held.getType() == engine::Value::Type::MAP ? held.asValueMap() : engine::ValueMap{};
    std::vector<std::string> kept;
    for (const GraphRequest* request : requests) {
        const std::string id = request->getId();
        // An id with a NUL could not be kept in the file.
        if (id.empty() || id.find('\0') != std::string::npos ||
            request->getValue().getType() != engine::Value::Type::MAP)
            continue;
        const engine::ValueMap& answer = request->getValue().asValueMap();
        engine::ValueMap entry;
        for (const char* field : kFields) {
            auto it = answer.find(field);
            if (it != answer.end()) entry[field] = bounded(it->second, kMaxNesting);
        }
        const std::string dataText = request->getString("data");
        // The loop above copied "data" as it came. Text that parses is replaced by its map; text
        // that doesn't is removed, so the request is still kept but the lookup by type passes over
        // it.
        if (!dataText.empty()) {
            engine::ValueMap data;
            if (utils::JsonUtils::parse(dataText, data)) {
                entry["data"] = bounded(engine::Value(std::move(data)), kMaxNesting);
            } else {
                entry.erase("data");
            }
        }
        stored[id] = engine::Value(std::move(entry));
        kept.push_back(id);
    }
    // Nothing usable arrived, so neither the file nor the server is touched.
    if (kept.empty()) return;
    cache_.set(kRequests, engine::Value(std::move(stored)));
    // The server forgets a request only once it is safe on the device: a failed save keeps them there.
    if (!cache_.save()) {
        engine::log("AppRequests: %s could not be written; the requests stay on the server", kFile);
        // The cache in memory has the new entries even so. If a later fetch returns them again,
        // the same ids overwrite them and the save gets another try.
        return;
    }
    // One delete request per kept id; with a null callback, its outcome isn't followed up here.
    for (const std::string& id : kept)
        Request::requestForDelete(id, nullptr)->execute();
}

std::vector<GraphRequest*> AppRequests::getRequests() const {
    std::vector<GraphRequest*> list;
    const engine::Value& held = cache_.get(kRequests);
    if (held.getType() != engine::Value::Type::MAP) return list;
    for (const auto& [id, request] : held.asValueMap())
        list.push_back(GraphRequest::create(request));
    return list;
}

std::vector<GraphRequest*> AppRequests::getRequests(int type) const {
    std::vector<GraphRequest*> list;
    for (GraphRequest* request : getRequests()) {
        // The map check comes first, so `getType` is only asked of requests whose "data" was read
        // successfully.
        if (request->get("data").getType() == engine::Value::Type::MAP && request->getType() == type)
            list.push_back(request);
    }
    return list;
}

GraphRequest* AppRequests::getRequest(const std::string& id) const {
    const engine::Value& held = cache_.get(kRequests);
    if (held.getType() != engine::Value::Type::MAP) return nullptr;
    // `held` is a reference, so both `asValueMap` calls concern the same stored value and the
    // iterators can be compared.
    auto it = held.asValueMap().find(id);
    return it == held.asValueMap().end() ? nullptr : GraphRequest::create(it->second);
}

void AppRequests::clearRequest(const std::string& id) {
    const engine::Value& held = cache_.get(kRequests);
    if (held.getType() != engine::Value::Type::MAP) return;
    engine::ValueMap stored = held.asValueMap();
    // An unknown id ends here and spares a needless write.
    if (stored.erase(id) == 0) return;
    cache_.set(kRequests, engine::Value(std::move(stored)));
    cache_.save();
}

void AppRequests::clearRequest(const GraphRequest* request) {
    if (request) clearRequest(request->getId());
}

void AppRequests::purgeData() {
    cache_.clear(kRequests);
    // Saved at once, so that the purge also reaches the file and a new instance doesn't read the
    // old requests back.
    cache_.save();
}

}  // namespace vavir::facebook
