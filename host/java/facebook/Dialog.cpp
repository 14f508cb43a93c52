#include "host/java/StandIns.h"

namespace host::java {

// Share dialogs (records; none can be presented); their completion comes back through the game's
// `nativeCompleteDialog`.
void defineDialog(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/Dialog",
                         {
                             {"canPresentShareDialog", "()Z"},
                             {"presentShareDialog", "(JLandroid/os/Bundle;)V"},
                             {"presentShareOpenGraphActionDialog", "(JLandroid/os/Bundle;)V"},
                         })
        .declareNative("nativeCompleteDialog", "(JZLjava/lang/String;Ljava/lang/String;I)V");
}

}  // namespace host::java
