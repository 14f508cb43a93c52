/*
 * Defines the rating prompt's Java class so that each `show` call schedules the display callback,
 * followed by the callback for the scripted choice, through the world's deferred delivery.
 */
#include "host/java/app/RatePrompt.h"

#include "host/java/StandIns.h"
#include "host/java/app/HostPackage.h"

namespace host::java {

std::string RatePrompt::className() {
    return hostClassName("RatePrompt");
}

RatePrompt::RatePrompt(jvm::World& world) : world_(world) {
    jvm::Class& cls = defineRecordingClass(world, className(), {{"init", "()V"}});
    cls.addStaticMethod("show", "(Z)V", [this](jvm::Call&) { answer(); });
    for (const char* entry : {kDisplayEntryPoint, kDeclineEntryPoint, kRateEntryPoint, kRemindEntryPoint})
        cls.declareNative(entry, "()V");
}

void RatePrompt::answer() {
    const char* choice = nullptr;
    switch (choice_) {
        case Choice::none:
            break;
        case Choice::rate:
            choice = kRateEntryPoint;
            break;
        case Choice::decline:
            choice = kDeclineEntryPoint;
            break;
        case Choice::remindLater:
            choice = kRemindEntryPoint;
            break;
    }
    // The choice is captured as `show` runs, so a later `setChoice` affects only prompts shown
    // after it. With `none` the pointer stays null and only the display is reported.
    world_.deliverLater([this, choice] {
        world_.callNative(className(), kDisplayEntryPoint);
        if (choice) world_.callNative(className(), choice);
    });
}

}  // namespace host::java
