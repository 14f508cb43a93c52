/*
 * Turns a `CppSQLCipherException` from the saving steps into a log line, a message box and false;
 * other exceptions pass through to the caller, and nothing done before the throw is undone here.
 */
#include "game/ui/SaveGuard.h"

#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "game/data/CppSQLCipherException.h"
#include "game/utils/LocalizedString.h"

bool guardSave(const char* what, const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const CppSQLCipherException& e) {
        engine::log("%s: saving failed: %s", what, e.errorMessage().c_str());
        engine::MessageBox(LocalizedString::getString("SAVE_FAILED_MESSAGE").c_str(),
                           LocalizedString::getString("SAVE_FAILED_TITLE").c_str());
        return false;
    }
}
