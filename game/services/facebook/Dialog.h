#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/bridge/values/GraphObject.h"

namespace vavir::facebook {

// What a share dialog shares: a link with its name, caption, description and picture, and the friends
// tagged in it.
class ShareDialogParams : public GraphObject {
public:
    static ShareDialogParams* create();

    void setLink(const std::string& link) { set("link", link); }
    void setName(const std::string& name) { set("name", name); }
    void setCaption(const std::string& caption) { set("caption", caption); }
    void setDescription(const std::string& description) { set("description", description); }
    void setPicture(const std::string& picture) { set("picture", picture); }
    void setFriends(const std::vector<std::string>& friends);
};

// An open-graph action to share (the story's properties), with the friends tagged in it.
class OpenGraphAction : public GraphObject {
public:
    static OpenGraphAction* create();

    void setTags(const std::vector<std::string>& tags);
};

// The social network's native share dialogs: a link share or an open-graph action share. The game
// offers them where the platform can present them; the callback gets {"didCancel",
// "completionGesture", "postId"} and the error (0 for none).
class Dialog {
public:
    using Callback = std::function<void(GraphObject* result, int error)>;

    static bool canPresent(const ShareDialogParams* params);
    static bool canPresent(const OpenGraphAction* action);
    static void present(const ShareDialogParams* params, const Callback& callback);
    static void present(const OpenGraphAction* action, const Callback& callback);
    // Shares a link with its texts and picture.
    static void presentShareLink(const std::string& link, const std::string& name, const std::string& caption,
                                 const std::string& description, const std::string& picture,
                                 const Callback& callback);
};

}  // namespace vavir::facebook
