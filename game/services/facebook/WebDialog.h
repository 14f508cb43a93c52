#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "game/services/facebook/WebDialogImpl.h"

namespace vavir::facebook {

// One of the social network's web dialogs (app requests, feed posts): its name, its parameters and a
// callback that gets the error (0 for none) and the dialog's result. A shown dialog keeps itself alive
// until its outcome came.
class WebDialog : public engine::Ref {
public:
    using Callback = std::function<void(int error, const engine::ValueMap& result)>;

    static WebDialog* create(const std::string& name, const engine::ValueMap& params, Callback callback);
    // The dialogs shown and not yet answered.
    static const std::vector<engine::RefPtr<WebDialog>>& getDialogs() { return _dialogs; }

    WebDialog(std::string name, engine::ValueMap params, Callback callback);
    ~WebDialog() override = default;

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const engine::ValueMap& getParams() const { return params_; }
    void setParams(const engine::ValueMap& params) { params_ = params; }
    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    void show();
    void showInvite();

private:
    static inline std::vector<engine::RefPtr<WebDialog>> _dialogs;

    std::string name_;
    engine::ValueMap params_;
    Callback callback_;
    WebDialogImpl* impl_;  // borrowed: the platform's one implementation lives for the process
};

}  // namespace vavir::facebook
