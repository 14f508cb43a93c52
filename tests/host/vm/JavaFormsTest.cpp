/*
 * Checks the Java source and the native method table that JavaForms makes from the classes defined
 * in a World. The type mapping is tested alone, on signatures parsed from descriptors. The other
 * tests define their classes first and construct JavaForms over that World afterwards. Class
 * shapes that have no Java form end the process with a message naming the class, so those cases
 * run as death tests.
 */
#include "host/vm/JavaForms.h"

#include <gtest/gtest.h>

#include <string>

#include "host/jvm/World.h"

namespace {

using host::vm::JavaForms;

TEST(JavaForms, EveryDescriptorTypeHasItsJavaType) {
    const struct {
        const char* descriptor;
        const char* java;
    } cases[] = {
        {"Z", "boolean"},
        {"B", "byte"},
        {"C", "char"},
        {"S", "short"},
        {"I", "int"},
        {"J", "long"},
        {"F", "float"},
        {"D", "double"},
        {"Ljava/lang/String;", "java.lang.String"},
        {"[Ljava/lang/String;", "java.lang.String[]"},
        {"[[I", "int[][]"},
        {"Landroid/os/Bundle;", "android.os.Bundle"},
        {"Lcom/example/Top$Level;", "com.example.Top$Level"},
    };
    for (const auto& c : cases) {
        // The descriptor becomes the one parameter of a void method: "[[I" is parsed as "([[I)V"
        // and read back from params.at(0).
        auto signature = host::jvm::Signature::parse(std::string("(") + c.descriptor + ")V");
        // An assertion, not an expectation, because the next line dereferences the parse result.
        ASSERT_TRUE(signature) << c.descriptor;
        EXPECT_EQ(JavaForms::javaType(signature->params.at(0)), c.java) << c.descriptor;
    }
}

TEST(JavaForms, AClassOfInstancesGetsItsPeerAndEveryMethodIsNative) {
    host::jvm::World world;
    host::jvm::Class& cls = world.defineClass("com/example/Box");
    cls.addMethod("<init>", "(Ljava/lang/String;I)V");
    cls.addMethod("put", "([Ljava/lang/String;)Z");
    cls.addStaticMethod("count", "()J");
    // Declared on the class like the others and so present in its Java source, but it must stay
    // out of the table checked at the end.
    cls.declareNative("nativeOpened", "(JLjava/lang/String;)V");
    JavaForms forms(world);
    auto files = forms.javaSources();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "com/example/Box.java");
    const std::string& java = files[0].text;
    for (const char* line : {
             "package com.example;",
             "public class Box {",
             "    private final long peer;",
             "    public Box(java.lang.String a0, int a1) {",
             "        peer = moxiban.host.Peers.track(this, newPeer(a0, a1));",
             "    private native long newPeer(java.lang.String a0, int a1);",
             "    public native boolean put(java.lang.String[] a0);",
             "    public static native long count();",
             "    public static native void nativeOpened(long a0, java.lang.String a1);",
         }) {
        // Lines are searched for one at a time, which fixes their text and indentation but not
        // their order or what else the source holds.
        EXPECT_NE(java.find(line), std::string::npos) << line << "\nin:\n" << java;
    }
    // The table registers the constructor as the `newPeer` its Java form calls.
    const std::string table = forms.nativeTable();
    // The constructor's descriptor returns V, while `newPeer` has to hand back the long kept in
    // `peer`, so the same parameters appear a second time with J.
    EXPECT_NE(table.find(R"({"com/example/Box", "<init>", "(Ljava/lang/String;I)V", false, "newPeer", )"
                         R"("(Ljava/lang/String;I)J")"),
              std::string::npos)
        << table;
    EXPECT_EQ(table.find("nativeOpened"), std::string::npos) << "the game's entry points are not the host's";
}

TEST(JavaForms, AShapeTheBridgeCannotCarryIsRefusedByName) {
    const struct {
        void (*define)(host::jvm::World&);
        const char* message;
    } cases[] = {
        {[](host::jvm::World& w) { w.defineClass("a/NoConstructor").addMethod("size", "()I"); },
         "a/NoConstructor has instance methods but no constructor"},
        {[](host::jvm::World& w) {
             // Both classes have a constructor, so the missing-constructor refusal cannot be the
             // one that fires here.
             w.defineClass("a/Base").addMethod("<init>", "()V");
             w.defineClass("a/Derived", "a/Base").addMethod("<init>", "()V");
         },
         "a/Derived makes instances below a/Base"},
        {[](host::jvm::World& w) { w.defineClass("a/Clash").addStaticMethod("newPeer", "()V"); },
         "a/Clash.newPeer"},
    };
    for (const auto& c : cases) {
        // The statement runs in a child process, so the World is built inside it. The message is a
        // pattern searched for in the child's error output, so it may be just a part of what is
        // printed.
        EXPECT_DEATH(
            {
                host::jvm::World world;
                c.define(world);
                JavaForms forms(world);
            },
            c.message);
    }
}

}  // namespace
