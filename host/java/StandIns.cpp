/*
 * Builds a Java class from name and signature pairs, and returns it so that callers can add
 * methods with bodies.
 */
#include "host/java/StandIns.h"

namespace host::java {

jvm::Class& defineRecordingClass(jvm::World& world, const std::string& name,
                                 std::initializer_list<MethodShape> methods) {
    jvm::Class& cls = world.defineClass(name);
    for (const MethodShape& method : methods)
        cls.addStaticMethod(method.name, method.signature);
    return cls;
}

}  // namespace host::java
