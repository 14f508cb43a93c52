#pragma once

namespace vavir::facebook {

class WebDialog;

// The platform that shows web dialogs and later runs a shown dialog's callback once with its outcome.
class WebDialogImpl {
public:
    virtual ~WebDialogImpl() = default;
    virtual void show(WebDialog* dialog) = 0;
    // The invite form; its outcome is not awaited.
    virtual void showInvite(WebDialog* dialog) = 0;
};

}  // namespace vavir::facebook
