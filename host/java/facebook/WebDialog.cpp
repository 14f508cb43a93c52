#include "host/java/StandIns.h"

namespace host::java {

// Web dialogs (records); their completion comes back through the game's `nativeCompleteAppRequest`.
void defineWebDialog(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/WebDialog",
                         {
                             {"show", "(JLjava/lang/String;Landroid/os/Bundle;)V"},
                             {"showInvite", "(JLjava/lang/String;Landroid/os/Bundle;)V"},
                         })
        .declareNative("nativeCompleteAppRequest", "(JILjava/lang/String;Ljava/lang/String;)V");
}

}  // namespace host::java
