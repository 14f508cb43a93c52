#include "host/java/StandIns.h"

namespace host::java {

// Web dialogs (records).
void defineWebDialog(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/WebDialog",
                         {
                             {"show", "(JLjava/lang/String;Landroid/os/Bundle;)V"},
                             {"showInvite", "(JLjava/lang/String;Landroid/os/Bundle;)V"},
                         });
}

}  // namespace host::java
