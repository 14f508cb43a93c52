#include "host/java/StandIns.h"

namespace host::java {

// Share dialogs (records; none can be presented).
void defineDialog(jvm::World& world) {
    defineRecordingClass(world, "com/vavir/facebook/Dialog",
                         {
                             {"canPresentShareDialog", "()Z"},
                             {"presentShareDialog", "(JLandroid/os/Bundle;)V"},
                             {"presentShareOpenGraphActionDialog", "(JLandroid/os/Bundle;)V"},
                         });
}

}  // namespace host::java
