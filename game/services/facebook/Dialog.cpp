/*
 * Prepares share content for the platform's native dialogs. Parameters and actions are graph
 * objects over a value map; setters fill that map, and `present` passes it with the callback to
 * the Java bridge. The overloads pick the link or the open-graph dialog by the argument's type.
 * Callers should ask `canPresent` first, since `present` doesn't check.
 */
#include "game/services/facebook/Dialog.h"

#include "game/bridge/jni/DialogAndroid.h"

namespace vavir::facebook {
namespace {

engine::ValueVector textList(const std::vector<std::string>& texts) {
    engine::ValueVector list;
    for (const std::string& text : texts)
        list.emplace_back(text);
    return list;
}

const engine::ValueMap& mapOf(const GraphObject* object) {
    // Static because a reference is returned: a local map would be gone by then. Null objects and
    // values that aren't maps share this empty one.
    static const engine::ValueMap empty;
    if (!object || object->getValue().getType() != engine::Value::Type::MAP) return empty;
    // This reference points into the object's own value, so it is valid only while the object
    // keeps that value.
    return object->getValue().asValueMap();
}

}  // namespace

ShareDialogParams* ShareDialogParams::create() {
    // Starts from an empty map rather than a null value, so the object is already a map when
    // nothing has been set.
    return createOver<ShareDialogParams>(engine::Value(engine::ValueMap{}));
}

void ShareDialogParams::setFriends(const std::vector<std::string>& friends) {
    set("friends", engine::Value(textList(friends)));
}

OpenGraphAction* OpenGraphAction::create() {
    return createOver<OpenGraphAction>(engine::Value(engine::ValueMap{}));
}

void OpenGraphAction::setTags(const std::vector<std::string>& tags) {
    set("tags", engine::Value(textList(tags)));
}

// The parameter is unnamed because only its type matters: it selects the overload, and its content
// doesn't affect the answer.
bool Dialog::canPresent(const ShareDialogParams*) {
    return jni::DialogAndroid::canPresentShareDialog();
}

bool Dialog::canPresent(const OpenGraphAction*) {
    return jni::DialogAndroid::canPresentShareOpenGraphActionDialog();
}

void Dialog::present(const ShareDialogParams* params, const Callback& callback) {
    jni::DialogAndroid::presentShareDialog(mapOf(params), callback);
}

void Dialog::present(const OpenGraphAction* action, const Callback& callback) {
    jni::DialogAndroid::presentShareOpenGraphActionDialog(mapOf(action), callback);
}

void Dialog::presentShareLink(const std::string& link, const std::string& name, const std::string& caption,
                              const std::string& description, const std::string& picture,
                              const Callback& callback) {
    // All five texts are set even when empty, and no friends are tagged; a caller who wants tags
    // fills the parameters and calls `present` directly.
    ShareDialogParams* params = ShareDialogParams::create();
    params->setLink(link);
    params->setName(name);
    params->setCaption(caption);
    params->setDescription(description);
    params->setPicture(picture);
    present(params, callback);
}

}  // namespace vavir::facebook
