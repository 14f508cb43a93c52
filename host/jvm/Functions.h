#pragma once

#include <jni.h>

#include <memory>

namespace host::jvm {

// The JNIEnv and JavaVM function tables of the Java world. Every slot nobody planned for prints its name
// and aborts.
std::unique_ptr<JNINativeInterface_> makeFunctionTable();
std::unique_ptr<JNIInvokeInterface_> makeInvokeTable();

}  // namespace host::jvm
