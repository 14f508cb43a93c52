/*
 * Turns the JSON text of an armature descriptor into shared ArmatureData objects and keeps an
 * armature's movements reachable by name and by position. parseArmatureDescriptor checks the outer
 * shape, then readArmature fills in size and bones before readMovements and readEvents run. That
 * order matters: an event without a bone takes the first declared one, and bones named only by
 * events join the same list. A bad entry is logged and costs only itself, so parsing fails only
 * when the outer structure is wrong.
 */
#include "engine/armature/ArmatureData.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// The result points into `movements_`, so a later addMovement can reallocate the vector and leave
// it dangling; fetch pointers once the data is filled.
const MovementData* AnimationData::getMovement(const std::string& name) const {
    auto found = index_.find(name);
    return found == index_.end() ? nullptr : &movements_[found->second];
}

const MovementData* AnimationData::getMovementAt(int index) const {
    // The negative test must come before the cast: -1 as size_t would be a huge index. With three
    // movements, 0..2 pass and 3 answers null.
    if (index < 0 || index >= getMovementCount()) return nullptr;
    return &movements_[static_cast<size_t>(index)];
}

bool AnimationData::addMovement(MovementData movement) {
    if (index_.count(movement.name)) return false;
    // The position is taken before the push, so the first movement gets 0. The name is copied to
    // both lookups before the movement is moved away.
    index_[movement.name] = movements_.size();
    names_.push_back(movement.name);
    movements_.push_back(std::move(movement));
    return true;
}

namespace {

constexpr const char* kDefaultBone = "root";

// An empty string counts as no name. Callers run this before `object[key]`, which in rapidjson
// asserts when the member is missing.
bool isName(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsString() && member->value.GetStringLength() > 0;
}

// An optional integer member at least `minimum`; answers false (bad entry) when present and invalid.
bool readInt(const rapidjson::Value& object, const char* key, int minimum, int& out) {
    auto member = object.FindMember(key);
    // An absent member leaves `out` at the caller's default, which is why callers test HasMember
    // separately for members that are mandatory.
    if (member == object.MemberEnd()) return true;
    // IsInt refuses fractions, 2.0 and numbers beyond int, and has to pass before GetInt may be
    // called.
    if (!member->value.IsInt() || member->value.GetInt() < minimum) return false;
    out = member->value.GetInt();
    return true;
}

// Keeps first-seen order without duplicates. The order counts, since the front bone becomes the
// default for events.
void addBone(std::vector<std::string>& bones, const std::string& bone) {
    if (std::find(bones.begin(), bones.end(), bone) == bones.end()) bones.push_back(bone);
}

// Needs `movement.duration` already read, because it bounds the frames accepted here.
void readEvents(const rapidjson::Value& events, MovementData& movement, const std::string& where,
                const std::string& defaultBone, std::vector<std::string>& bones) {
    for (const auto& event : events.GetArray()) {
        int frame = -1;
        // The tests run left to right, so readInt has filled `frame` before it is compared. A
        // duration of 30 accepts frames 0..29 and skips 30.
        if (!event.IsObject() || !isName(event, "name") || !event.HasMember("frame") ||
            !readInt(event, "frame", 0, frame) || frame >= movement.duration ||
            (event.HasMember("bone") && !isName(event, "bone"))) {
            log("Armature descriptor %s: a frame event needs a \"name\", a \"frame\" in 0..%d and an "
                "optional "
                "\"bone\" name; skipped",
                where.c_str(), movement.duration - 1);
            continue;
        }
        FrameEventData data;
        data.frame = frame;
        data.name = event["name"].GetString();
        data.bone = event.HasMember("bone") ? event["bone"].GetString() : defaultBone;
        addBone(bones, data.bone);
        movement.frameEvents.push_back(std::move(data));
    }
    // Stable, so events sharing a frame keep their file order: frames 5, 2, 5 become 2, then the
    // first 5, then the second.
    std::stable_sort(movement.frameEvents.begin(), movement.frameEvents.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
}

void readMovements(const rapidjson::Value& movements, ArmatureData& armature, const std::string& where) {
    // A copy, not a reference: readEvents may grow `bones` and reallocate it. Taken once, so the
    // default stays the same even when an event adds the first bone.
    const std::string defaultBone = armature.bones.empty() ? kDefaultBone : armature.bones.front();
    for (const auto& entry : movements.GetArray()) {
        MovementData movement;
        // readInt writes straight into `movement`, so an omitted \"durationTo\" keeps its default
        // of 0. The type checks here are what allow GetBool and GetArray below.
        if (!entry.IsObject() || !isName(entry, "name") || !entry.HasMember("duration") ||
            !readInt(entry, "duration", 1, movement.duration) ||
            !readInt(entry, "durationTo", 0, movement.durationTo) ||
            (entry.HasMember("loop") && !entry["loop"].IsBool()) ||
            (entry.HasMember("events") && !entry["events"].IsArray())) {
            log("Armature descriptor %s: a movement needs a \"name\", a whole \"duration\" of at least 1 "
                "frame, "
                "and optionally a \"loop\" flag, a whole \"durationTo\" >= 0 and an \"events\" list; skipped",
                where.c_str());
            continue;
        }
        movement.name = entry["name"].GetString();
        movement.loop = entry.HasMember("loop") && entry["loop"].GetBool();
        if (entry.HasMember("events")) {
            readEvents(entry["events"], movement, where + " movement '" + movement.name + "'", defaultBone,
                       armature.bones);
        }
        // Copied because the move below empties `movement` even when the name is refused, and the
        // log still needs it.
        std::string name = movement.name;
        if (!armature.animation.addMovement(std::move(movement))) {
            log("Armature descriptor %s: movement '%s' is declared twice; the first is kept", where.c_str(),
                name.c_str());
        }
    }
}

std::shared_ptr<ArmatureData> readArmature(const rapidjson::Value& entry, const std::string& source) {
    if (!entry.IsObject() || !isName(entry, "name")) {
        log("Armature descriptor '%s': an armature needs a \"name\"; skipped", source.c_str());
        return nullptr;
    }
    auto armature = std::make_shared<ArmatureData>();
    armature->name = entry["name"].GetString();
    armature->animation = AnimationData(armature->name);
    const std::string where = "'" + source + "' armature '" + armature->name + "'";

    if (auto size = entry.FindMember("size"); size != entry.MemberEnd()) {
        const auto& v = size->value;
        // The size test guards v[0] and v[1]. Zero is accepted; a negative side leaves
        // `contentSize` at its default.
        if (v.IsArray() && v.Size() == 2 && v[0].IsNumber() && v[1].IsNumber() && v[0].GetDouble() >= 0 &&
            v[1].GetDouble() >= 0) {
            armature->contentSize = Size(v[0].GetFloat(), v[1].GetFloat());
        } else {
            log("Armature descriptor %s: \"size\" must be [width, height]; ignored", where.c_str());
        }
    }
    if (auto bones = entry.FindMember("bones"); bones != entry.MemberEnd()) {
        if (bones->value.IsArray()) {
            for (const auto& bone : bones->value.GetArray()) {
                if (bone.IsString() && bone.GetStringLength() > 0) {
                    addBone(armature->bones, bone.GetString());
                } else {
                    log("Armature descriptor %s: a bone must be a name; skipped", where.c_str());
                }
            }
        } else {
            log("Armature descriptor %s: \"bones\" must be a list of names; ignored", where.c_str());
        }
    }
    if (auto movements = entry.FindMember("movements"); movements != entry.MemberEnd()) {
        if (movements->value.IsArray()) {
            readMovements(movements->value, *armature, where);
        } else {
            log("Armature descriptor %s: \"movements\" must be a list; ignored", where.c_str());
        }
    }
    // Runs after the movements, so the default is added only if neither the list nor an event
    // named a bone: a single event on \"arm\" leaves just \"arm\".
    if (armature->bones.empty()) armature->bones.push_back(kDefaultBone);
    return armature;
}

}  // namespace

// Appends to `armatures` without clearing it, and leaves it untouched when answering false. True
// can still mean that nothing was added.
bool parseArmatureDescriptor(const std::string& text, const std::string& source,
                             std::vector<std::shared_ptr<const ArmatureData>>& armatures) {
    rapidjson::Document doc;
    // Iterative, so that a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // IsObject has to precede HasMember, and HasMember the indexing, since rapidjson asserts on
    // the wrong type or a missing member.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("armatures") ||
        !doc["armatures"].IsArray()) {
        log("Armature descriptor '%s': not a JSON object with an \"armatures\" list", source.c_str());
        return false;
    }
    for (const auto& entry : doc["armatures"].GetArray()) {
        if (auto armature = readArmature(entry, source)) armatures.push_back(std::move(armature));
    }
    return true;
}

}  // namespace engine
