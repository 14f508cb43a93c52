#pragma once

#include <string>
#include <vector>

#include "host/jvm/World.h"

namespace host::vm {

// The Java forms of a world's host classes, written from its class registry: one Java class per host class
// with every method declared `native` (a constructor calls the native `newPeer`, which makes the host
// object its `peer` field names) and every entry point of the game the class declares, and the C++ table
// that registers those methods with the bodies the world already has. A new host class therefore
// appears in a real VM without further work.
class JavaForms {
public:
    struct File {
        // Relative to the source root: "android/os/Bundle.java".
        std::string path;
        std::string text;
    };

    // Aborts (naming the class) on a shape the bridge cannot carry: instance methods without a
    // constructor, constructors below a class with instances, names the Java forms use themselves.
    explicit JavaForms(jvm::World& world);

    std::vector<File> javaSources() const;
    // The C++ source of the native table (`host::vm::generatedNatives`).
    std::string nativeTable() const;

    // The Java source type of a descriptor type: "java.lang.String[]", "long".
    static std::string javaType(const jvm::JavaType& type);

private:
    struct Native {
        const jvm::Class* cls;
        const jvm::Method* method;
    };

    std::string javaSource(const jvm::Class& cls) const;

    std::vector<const jvm::Class*> classes_;
    std::vector<Native> natives_;
};

}  // namespace host::vm
