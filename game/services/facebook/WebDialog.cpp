/*
 * Creates web dialogs and passes their name, parameters and callback to the Java side. `show`
 * enters the dialog in the shared `_dialogs` list and wraps its callback, so that the outcome
 * first reaches the caller and then removes the entry.
 */
#include "game/services/facebook/WebDialog.h"

#include <algorithm>

#include "game/bridge/jni/WebDialogAndroid.h"

namespace vavir::facebook {
namespace {

// Web dialogs go to the Java side's web-dialog class through the bridge's request codes.
class AndroidWebDialogs final : public WebDialogImpl {
public:
    void show(WebDialog* dialog) override {
        jni::WebDialogAndroid::show(dialog->getName(), dialog->getParams(), dialog->getCallback());
    }
    void showInvite(WebDialog* dialog) override {
        jni::WebDialogAndroid::showInvite(dialog->getName(), dialog->getParams(), dialog->getCallback());
    }
};

WebDialogImpl& platform() {
    static AndroidWebDialogs dialogs;
    return dialogs;
}

}  // namespace

WebDialog* WebDialog::create(const std::string& name, const engine::ValueMap& params, Callback callback) {
    auto* dialog = new WebDialog(name, params, std::move(callback));
    dialog->autorelease();
    return dialog;
}

WebDialog::WebDialog(std::string name, engine::ValueMap params, Callback callback)
    : name_(std::move(name)),
      params_(std::move(params)),
      callback_(std::move(callback)),
      impl_(&platform()) {}

void WebDialog::show() {
    // The entry holds the dialog while Java works, even if the caller drops its own reference at
    // once.
    _dialogs.emplace_back(this);
    Callback callback = std::move(callback_);
    // Set before the platform reads `getCallback`, so the wrapper is what it receives. The erase
    // comes last because it may free the dialog.
    callback_ = [this, callback = std::move(callback)](int error, const engine::ValueMap& result) {
        if (callback) callback(error, result);
        auto it = std::find(_dialogs.begin(), _dialogs.end(), this);
        if (it != _dialogs.end()) _dialogs.erase(it);
    };
    impl_->show(this);
}

void WebDialog::showInvite() {
    impl_->showInvite(this);
}

}  // namespace vavir::facebook
