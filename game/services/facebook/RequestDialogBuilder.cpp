/*
 * Collects the parameters of app-request and feed dialogs through chained setters and turns them
 * into a `WebDialog`. `build` copies what was set into the dialog, together with a callback that
 * picks the ids out of the raw result map and passes them on in typed form. The builder does not
 * show anything itself: the caller shows the returned dialog. After that the builder is no longer
 * needed.
 */
#include "game/services/facebook/RequestDialogBuilder.h"

#include "game/bridge/values/JsonUtils.h"
#include "game/bridge/values/StringUtils.h"

namespace vavir::facebook {

RequestDialogBuilder* RequestDialogBuilder::create() {
    auto* builder = new RequestDialogBuilder();
    builder->autorelease();
    return builder;
}

// As in the other setters, a second call replaces the earlier value, and returning the builder
// lets the calls be chained.
RequestDialogBuilder* RequestDialogBuilder::setMessage(const std::string& message) {
    params_["message"] = engine::Value(message);
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setTitle(const std::string& title) {
    params_["title"] = engine::Value(title);
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setTo(const std::string& to) {
    params_["to"] = engine::Value(to);
    return this;
}

// {"12", "34"} becomes "12,34". It replaces a recipient set through the other overload, as both
// write the same key.
RequestDialogBuilder* RequestDialogBuilder::setTo(const std::vector<std::string>& to) {
    return setTo(utils::StringUtils::join(to, ","));
}

RequestDialogBuilder* RequestDialogBuilder::setActionType(const std::string& actionType) {
    params_["action_type"] = engine::Value(actionType);
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setObjectId(const std::string& objectId) {
    params_["object_id"] = engine::Value(objectId);
    return this;
}

// Goes into the data map and not among the dialog's own parameters, and stays a number where
// `setData` stores text. Calling `setData` with the key "_t" would overwrite it.
RequestDialogBuilder* RequestDialogBuilder::setType(int type) {
    data_["_t"] = engine::Value(type);
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setData(const std::string& key, const std::string& value) {
    data_[key] = engine::Value(value);
    return this;
}

RequestDialogBuilder* RequestDialogBuilder::setCallback(Callback callback) {
    callback_ = std::move(callback);
    return this;
}

WebDialog* RequestDialogBuilder::build() {
    // The JSON text goes into a copy, so `params_` itself is not touched and the builder can be
    // changed and built again.
    engine::ValueMap params = params_;
    params["data"] = engine::Value(utils::JsonUtils::toJsonString(data_));
    // The lambda owns a copy of the callback and uses only the static readers, so the dialog's
    // answer does not depend on the builder being alive.
    return WebDialog::create("apprequests", params,
                             [callback = callback_](int error, const engine::ValueMap& result) {
                                 // Runs on an error too, with an empty id and no recipients where
                                 // the result lacks those keys.
                                 if (callback) callback(error, requestIdOf(result), recipientsOf(result));
                             });
}

std::string RequestDialogBuilder::requestIdOf(const engine::ValueMap& result) {
    auto it = result.find("request");
    return it == result.end() ? std::string() : it->second.asString();
}

std::vector<std::string> RequestDialogBuilder::recipientsOf(const engine::ValueMap& result) {
    std::vector<std::string> recipients;
    // The loop has no upper bound because the first gap ends it: with "to[0]", "to[1]" and "to[3]"
    // in the result, two recipients come back in index order and the last is left out.
    for (size_t i = 0;; ++i) {
        auto it = result.find("to[" + std::to_string(i) + "]");
        if (it == result.end()) break;
        recipients.push_back(it->second.asString());
    }
    return recipients;
}

FeedDialogBuilder* FeedDialogBuilder::create() {
    auto* builder = new FeedDialogBuilder();
    builder->autorelease();
    return builder;
}

FeedDialogBuilder* FeedDialogBuilder::setName(const std::string& name) {
    params_["name"] = engine::Value(name);
    return this;
}

FeedDialogBuilder* FeedDialogBuilder::setLink(const std::string& link) {
    params_["link"] = engine::Value(link);
    return this;
}

FeedDialogBuilder* FeedDialogBuilder::setCaption(const std::string& caption) {
    params_["caption"] = engine::Value(caption);
    return this;
}

FeedDialogBuilder* FeedDialogBuilder::setDescription(const std::string& description) {
    params_["description"] = engine::Value(description);
    return this;
}

FeedDialogBuilder* FeedDialogBuilder::setTo(const std::string& to) {
    params_["to"] = engine::Value(to);
    return this;
}

FeedDialogBuilder* FeedDialogBuilder::setCallback(Callback callback) {
    callback_ = std::move(callback);
    return this;
}

// Nothing is added to the parameters here, so they are passed as they are, and the dialog stores
// its own copy.
WebDialog* FeedDialogBuilder::build() {
    return WebDialog::create("feed", params_,
                             [callback = callback_](int error, const engine::ValueMap& result) {
                                 if (!callback) return;
                                 auto it = result.find("post_id");
                                 // A result without a post id gives an empty string, and the error
                                 // is passed on unchanged.
                                 callback(error, it == result.end() ? std::string() : it->second.asString());
                             });
}

}  // namespace vavir::facebook
