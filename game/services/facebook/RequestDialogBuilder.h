#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "game/services/facebook/WebDialog.h"

namespace vavir::facebook {

// Builds the app-request dialog through which the player sends friends lives, boosters and help, or
// invites them: the message, title and recipients, and a data map (the request's type under "_t")
// that travels with the request as JSON text.
class RequestDialogBuilder : public engine::Ref {
public:
    // The error (0 for none), the request's id and its recipients.
    using Callback = std::function<void(int error, const std::string& requestId,
                                        const std::vector<std::string>& recipients)>;

    static RequestDialogBuilder* create();

    RequestDialogBuilder* setMessage(const std::string& message);
    RequestDialogBuilder* setTitle(const std::string& title);
    RequestDialogBuilder* setTo(const std::string& to);
    // The ids joined with ",".
    RequestDialogBuilder* setTo(const std::vector<std::string>& to);
    RequestDialogBuilder* setActionType(const std::string& actionType);
    RequestDialogBuilder* setObjectId(const std::string& objectId);
    RequestDialogBuilder* setType(int type);
    RequestDialogBuilder* setData(const std::string& key, const std::string& value);
    RequestDialogBuilder* setCallback(Callback callback);

    const engine::ValueMap& getParams() const { return params_; }
    const engine::ValueMap& getData() const { return data_; }

    // A new autoreleased "apprequests" dialog with the data as JSON text under "data".
    WebDialog* build();

    // The dialog's result as (request id, recipients): the "request" in decimal, and the texts under
    // "to[0]", "to[1]", ... up to the first missing one.
    static std::string requestIdOf(const engine::ValueMap& result);
    static std::vector<std::string> recipientsOf(const engine::ValueMap& result);

private:
    engine::ValueMap params_;
    engine::ValueMap data_;
    Callback callback_;
};

// Builds a "feed" dialog (a post on a wall): name, link, caption, description and recipient; its
// callback gets the error and the post's id.
class FeedDialogBuilder : public engine::Ref {
public:
    using Callback = std::function<void(int error, const std::string& postId)>;

    static FeedDialogBuilder* create();

    FeedDialogBuilder* setName(const std::string& name);
    FeedDialogBuilder* setLink(const std::string& link);
    FeedDialogBuilder* setCaption(const std::string& caption);
    FeedDialogBuilder* setDescription(const std::string& description);
    FeedDialogBuilder* setTo(const std::string& to);
    FeedDialogBuilder* setCallback(Callback callback);

    WebDialog* build();

private:
    engine::ValueMap params_;
    Callback callback_;
};

}  // namespace vavir::facebook
