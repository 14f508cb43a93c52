/*
 * Looks up the host classes and methods once, keeps them in the static caches, and converts values
 * between their native and Java forms. `initialize` walks a class table and then a method table,
 * writing through pointers into the caches; it has to run before the cached calls can go through.
 * The conversions build on each other: bundles and object arrays call themselves for nested
 * values, and both array builders share one filling routine. Java exceptions are cleared close to
 * where they arise, because few JNI functions may be called while one is pending.
 */
#include "game/bridge/jni/Helper.h"

#include <functional>

#include "engine/base/Log.h"
#include "game/bridge/jni/HostClasses.h"

namespace vavir::jni {
namespace {

// Signature pieces, joined by literal concatenation: "(J" BUNDLE ")V" becomes
// "(JLandroid/os/Bundle;)V", a long and a Bundle returning nothing.
#define STRING "Ljava/lang/String;"
#define BUNDLE "Landroid/os/Bundle;"

// One class to find, by its slash-separated JNI name, and the cache field that receives it.
struct ClassEntry {
    jclass* slot;
    const char* name;
};

// One method to find. `cls` points at the cache field instead of holding the class, because the
// table is built before the class loop fills those fields; a copied jclass would be stale.
struct MethodEntry {
    jclass* cls;
    jmethodID* slot;
    const char* name;
    const char* signature;
    bool isStatic;
};

// A new array of `count` elements of the class (the cached one, or found now), each made by `element`;
// the element references are deleted once stored.
jobjectArray newFilledArray(JNIEnv* env, jclass cached, const char* className, size_t count,
                            const std::function<jobject(size_t)>& element) {
    if (!env) return nullptr;
    // Working without the cached class lets the array conversions run even before `initialize`.
    jclass cls = cached ? cached : env->FindClass(className);
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, which must go before further JNI
        // calls.
        env->ExceptionClear();
        engine::log("jni::Helper: host class %s is missing", className);
        return nullptr;
    }
    // The slots start as null. If the allocation raises an exception, the null array skips the
    // loop and becomes the answer.
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(count), cls, nullptr);
    if (Helper::clearException(env)) array = nullptr;
    for (size_t i = 0; array && i < count; ++i) {
        jobject item = element(i);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
        // An element that cannot be stored leaves its slot null and the loop goes on, so the later
        // elements keep their indexes.
        Helper::clearException(env);
        // Without this, a long list would pile up one local reference per element until the native
        // method returns.
        env->DeleteLocalRef(item);
    }
    // Only a class found here is a local reference to release; the cached one is global and must
    // survive.
    if (cls != cached) env->DeleteLocalRef(cls);
    return array;
}

}  // namespace

// Works in two passes, classes before methods, since a method lookup needs its class. The calling
// thread matters: FindClass uses the class loader of the Java code that called in, and on a thread
// attached from native code it would normally see only system classes.
void Helper::initialize(JNIEnv* env) {
    // A class used by the method table below must be listed here too, or its field stays null and
    // its methods are counted as missing.
    const ClassEntry classTable[] = {
        {&classes.object, "java/lang/Object"},
        {&classes.bundle, "android/os/Bundle"},
        {&classes.session, "com/vavir/facebook/Session"},
        {&classes.request, "com/vavir/facebook/Request"},
        {&classes.webDialog, "com/vavir/facebook/WebDialog"},
        {&classes.string, "java/lang/String"},
        {&classes.dialog, "com/vavir/facebook/Dialog"},
        {&classes.eventsAndroid, "com/vavir/facebook/EventsAndroid"},
        {&classes.openGraphAndroid, "com/vavir/facebook/OpenGraphAndroid"},
        {&classes.dbHelper, hostclass::kDBHelper},
        {&classes.pio, "com/playerio/PIO"},
        {&classes.connectivity, hostclass::kConnectivityHelper},
        {&classes.chartboost, "com/chartboost/CBoost"},
        {&classes.kochava, "com/kochava/KChava"},
        {&classes.adColony, "com/adcolony/ADColony"},
        {&classes.deltaDNA, "com/deltadna/DeltaDNA"},
    };
    jclass* b = &classes.bundle;
    jclass* db = &classes.dbHelper;
    jclass* pioClass = &classes.pio;
    jclass* dna = &classes.deltaDNA;
    const MethodEntry methodTable[] = {
        {b, &bundle.init, "<init>", "()V", false},
        {b, &bundle.putString, "putString", "(" STRING STRING ")V", false},
        {b, &bundle.putBundle, "putBundle", "(" STRING BUNDLE ")V", false},
        {b, &bundle.putStringArray, "putStringArray", "(" STRING "[" STRING ")V", false},
        {&classes.request, &request.request, "request", "(J" STRING BUNDLE "I)V", true},
        {&classes.webDialog, &webDialog.show, "show", "(J" STRING BUNDLE ")V", true},
        {&classes.webDialog, &webDialog.showInvite, "showInvite", "(J" STRING BUNDLE ")V", true},
        {&classes.dialog, &dialog.canPresentShareDialog, "canPresentShareDialog", "()Z", true},
        {&classes.dialog, &dialog.canPresentShareOpenGraphActionDialog, "canPresentShareDialog", "()Z", true},
        {&classes.dialog, &dialog.presentShareDialog, "presentShareDialog", "(J" BUNDLE ")V", true},
        {&classes.dialog, &dialog.presentShareOpenGraphActionDialog, "presentShareOpenGraphActionDialog",
         "(J" BUNDLE ")V", true},
        {&classes.eventsAndroid, &eventsAndroid.achievedLevel, "achievedLevel", "(I)V", true},
        {&classes.eventsAndroid, &eventsAndroid.completedTutorial, "completedTutorial", "(I)V", true},
        {&classes.eventsAndroid, &eventsAndroid.customEvent, "customEvent", "(" STRING ")V", true},
        {&classes.eventsAndroid, &eventsAndroid.purchaseCompleted, "purchaseCompleted",
         "(I" STRING STRING ")V", true},
        {&classes.openGraphAndroid, &openGraphAndroid.send, "send",
         "(" STRING STRING STRING STRING STRING STRING STRING ")V", true},
        {db, &dbHelper.initializeSQLCipher, "InitializeSQLCipher", "(" STRING STRING ")V", true},
        {db, &dbHelper.execDML, "execDML", "(" STRING "[" STRING ")I", true},
        {db, &dbHelper.createQuery, "createQuery", "(" STRING "[" STRING ")V", true},
        {db, &dbHelper.columnCount, "columnCount", "()I", true},
        {db, &dbHelper.columnName, "columnName", "(I)" STRING, true},
        {db, &dbHelper.columnType, "columnType", "(I)I", true},
        {db, &dbHelper.getIntField, "getIntField", "(I)I", true},
        {db, &dbHelper.getInt64Field, "getInt64Field", "(I)J", true},
        {db, &dbHelper.getFloatField, "getFloatField", "(I)D", true},
        {db, &dbHelper.getStringField, "getStringField", "(I)" STRING, true},
        {db, &dbHelper.getEOF, "getEOF", "()Z", true},
        {db, &dbHelper.next, "next", "()Z", true},
        {db, &dbHelper.finalizeQuery, "finalizeQuery", "()V", true},
        {db, &dbHelper.releaseMemory, "releaseMemory", "()V", true},
        {db, &dbHelper.closeDB, "closeDB", "()V", true},
        {pioClass, &pio.start, "start", "(" STRING STRING ")V", true},
        {pioClass, &pio.sendSyncLevels, "sendSyncLevels", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncBoosters, "sendSyncBoosters", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncPowers, "sendSyncPowers", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncRBFriends, "sendSyncRBFriends", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncMessages, "sendSyncMessages", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncMagicFood, "sendSyncMagicFood", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncLifes, "sendSyncLifes", "(I)V", true},
        {pioClass, &pio.sendSyncRoadblock, "sendSyncRoadblock", "(I)V", true},
        {pioClass, &pio.sendGetFriendData, "sendGetFriendData", "(" STRING ")V", true},
        {pioClass, &pio.sendSyncSpender, "sendSyncSpender", "(ZI)V", true},
        {pioClass, &pio.sendSyncWhats, "sendSyncWhats", "(ZI)V", true},
        {pioClass, &pio.sendSyncStory, "sendSyncStory", "(ZI)V", true},
        {pioClass, &pio.sendSyncVideoBooster, "sendSyncVideoBooster", "(ZI)V", true},
        {pioClass, &pio.sendSyncBoosterIntro, "sendSyncBoosterIntro", "(ZII)V", true},
        {pioClass, &pio.sendNotification, "sendNotification", "(" STRING STRING ")V", true},
        {pioClass, &pio.sendClearData, "sendClearData", "()V", true},
        {pioClass, &pio.disconnect, "disconnect", "()V", true},
        {pioClass, &pio.buyUsingPlayerIO, "buyUsingPlayerIO", "(" STRING ")V", true},
        {pioClass, &pio.initResourceDownload, "initResourceDownload", "(" STRING ")V", true},
        {pioClass, &pio.writeError, "writeError", "(" STRING ")V", true},
        {pioClass, &pio.getMinSpace, "getMinSpace", "()I", true},
        {&classes.connectivity, &connectivity.isConnected, "isConnected", "()I", true},
        {&classes.chartboost, &chartboost.onShowInterstitial, "OnShowInterstitial", "(" STRING ")V", true},
        {&classes.chartboost, &chartboost.onShowMoreApps, "OnShowMoreApps", "()V", true},
        {&classes.kochava, &kochava.send, "send", "(" STRING STRING ")V", true},
        {&classes.adColony, &adColony.showVideo, "showVideo", "()V", true},
        {dna, &deltaDNA.load, "load", "(" STRING STRING "IIIIII)V", true},
        {dna, &deltaDNA.triggerGameStartedEvent, "triggerGameStartedEvent", "(IIIIII)V", true},
        {dna, &deltaDNA.triggerMissionStart, "triggerMissionStart", "(" STRING "ZIIIIIIII)V", true},
        {dna, &deltaDNA.triggerMissionFailed, "triggerMissionFailed", "(" STRING "Z" STRING "IIIIIIIIIIII)V",
         true},
        {dna, &deltaDNA.triggerMissionAbandon, "triggerMissionAbandon", "(" STRING "Z" STRING "IIIIIIIIIII)V",
         true},
        {dna, &deltaDNA.triggerMissionComplete, "triggerMissionComplete", "(" STRING "ZIIIIIIIIIIII)V", true},
        {dna, &deltaDNA.triggerOptions, "triggerOptions", "(" STRING STRING ")V", true},
        {dna, &deltaDNA.triggerTransaction, "triggerTransaction",
         "(" STRING "I" STRING "I" STRING STRING STRING "III" STRING ")V", true},
        {dna, &deltaDNA.triggerAchievement, "triggerAchievement", "(" STRING STRING "IIIIII)V", true},
        {dna, &deltaDNA.triggerShopEntered, "triggerShopEntered", "(" STRING STRING STRING "III)V", true},
        {dna, &deltaDNA.triggerInviteSent, "triggerInviteSent", "(" STRING STRING STRING ")V", true},
        {dna, &deltaDNA.triggerInviteReceived, "triggerInviteReceived", "(" STRING STRING ")V", true},
        {dna, &deltaDNA.triggerSocial, "triggerSocial", "(" STRING ")V", true},
        {dna, &deltaDNA.triggerLifeRequest, "triggerLifeRequest", "(IIIIIII)V", true},
        {dna, &deltaDNA.triggerRoadblockRequest, "triggerRoadblockRequest", "(IIIIIII)V", true},
        {dna, &deltaDNA.triggerLifeReceived, "triggerLifeReceived", "(IIIIII" STRING ")V", true},
        {dna, &deltaDNA.triggerRoadblockReceived, "triggerRoadblockReceived", "(IIIIII" STRING ")V", true},
        {dna, &deltaDNA.triggerAttribution, "triggerAttribution",
         "(" STRING STRING STRING STRING STRING STRING "I)V", true},
        {dna, &deltaDNA.triggerSimpleEvent, "triggerSimpleEvent", "(" STRING ")V", true},
    };

    // Starting from zero keeps a repeated run from adding to the count of the previous one.
    missingCount_ = 0;
    for (const ClassEntry& entry : classTable) {
        *entry.slot = nullptr;
        jclass local = env->FindClass(entry.name);
        if (!local) {
            env->ExceptionClear();
            engine::log("jni::Helper: host class %s is missing", entry.name);
            ++missingCount_;
            continue;
        }
        *entry.slot = static_cast<jclass>(env->NewGlobalRef(local));
        // The local reference would end with the current native call; the global one made from it
        // stays valid across calls and threads.
        env->DeleteLocalRef(local);
    }
    for (const MethodEntry& entry : methodTable) {
        *entry.slot = nullptr;
        // Looking up a method on a null class is not allowed, so its methods are counted without a
        // log line each. A host without the Kochava class, for example, adds 2: the class and its
        // one method.
        if (!*entry.cls) {
            ++missingCount_;
            continue;
        }
        *entry.slot = entry.isStatic ? env->GetStaticMethodID(*entry.cls, entry.name, entry.signature)
                                     : env->GetMethodID(*entry.cls, entry.name, entry.signature);
        // A failed lookup returns null with a NoSuchMethodError pending; clearing it lets the next
        // entry be tried.
        if (!*entry.slot) {
            env->ExceptionClear();
            engine::log("jni::Helper: host method %s%s is missing", entry.name, entry.signature);
            ++missingCount_;
        }
    }
    // Set even when entries are missing: it tells that the lookup ran, while `getMissingCount`
    // tells how complete it was.
    initialised = true;
}

#undef STRING
#undef BUNDLE

// Needs a non-null env. The description has to come before the clearing, since afterwards there is
// nothing left to print.
bool Helper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// The gate in front of the cached static calls. JNI does not check for a null class or method
// itself, so a missing entry has to be stopped here.
bool Helper::ready(JNIEnv* env, jclass cls, jmethodID method) {
    if (!env) {
        engine::log("jni::Helper: no Java world");
        return false;
    }
    if (!cls || !method) {
        engine::log("jni::Helper: call to a missing host class or method");
        return false;
    }
    return true;
}

jstring Helper::string2jString(JNIEnv* env, const std::string& text) {
    jstring result = engine::JniHelper::string2jstring(env, text);
    // The env is tested first because `clearException` dereferences it. After an exception the
    // answer is null, whatever the conversion returned.
    if (env && clearException(env)) return nullptr;
    return result;
}

std::string Helper::jString2String(JNIEnv* env, jstring text) {
    return engine::JniHelper::jstring2string(env, text);
}

// An empty list gives an array of length 0; null means that the env, the class or the allocation
// failed. The result is a local reference that the caller must release.
jobjectArray Helper::stringList2jStringArray(JNIEnv* env, const std::vector<std::string>& list) {
    return newFilledArray(env, classes.string, "java/lang/String", list.size(),
                          [&](size_t i) -> jobject { return string2jString(env, list[i]); });
}

// A null array and an empty one both give an empty list.
std::vector<std::string> Helper::jStringArray2StringList(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> list;
    if (!env || !array) return list;
    jsize length = env->GetArrayLength(array);
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // Reading stops at the first exception, so the list then holds only the elements before
        // it.
        if (clearException(env)) break;
        // A null element is added as "", which keeps the list's indexes equal to the array's.
        list.push_back(jString2String(env, element));
        env->DeleteLocalRef(element);
    }
    return list;
}

// Gives one text per value in the same order, so the string array made from it has the same length
// as the list.
std::vector<std::string> Helper::valueVector2StringList(const engine::ValueVector& values) {
    std::vector<std::string> list;
    list.reserve(values.size());
    for (const auto& value : values)
        list.push_back(value.asString());
    return list;
}

// Walks the map and calls itself for nested maps, so the depth of the recursion is the depth of
// the map. The answer is a local reference for the caller to release, or null if no Bundle could
// be made.
jobject Helper::valueMap2jBundle(JNIEnv* env, const engine::ValueMap& map) {
    if (!env) return nullptr;
    if (!classes.bundle || !bundle.init) {
        engine::log("jni::Helper: android/os/Bundle is missing");
        return nullptr;
    }
    jobject result = env->NewObject(classes.bundle, bundle.init);
    if (clearException(env) || !result) return nullptr;
    // Stores one value and takes over its reference, which is released even when the put method is
    // missing. The key is left to the loop. An exception from a put is cleared, so one bad entry
    // does not stop the others.
    auto put = [&](jmethodID method, jstring key, jobject value) {
        if (method) {
            env->CallVoidMethod(result, method, key, value);
            clearException(env);
        }
        env->DeleteLocalRef(value);
    };
    for (const auto& [key, value] : map) {
        jstring jkey = string2jString(env, key);
        // The value's type picks the put method: {"to": ["a", "b"], "data": {"k": "v"}, "title":
        // "hi"} becomes a string array under "to", an inner Bundle under "data" and a string under
        // "title".
        switch (value.getType()) {
            case engine::Value::Type::VECTOR:
                // A Bundle string array holds texts only, so each element is turned to text here,
                // while `valueVector2jObjectArray` keeps nested lists and maps as they are.
                put(bundle.putStringArray, jkey,
                    stringList2jStringArray(env, valueVector2StringList(value.asValueVector())));
                break;
            case engine::Value::Type::MAP:
                // The inner Bundle is complete before it is put; if it could not be made, null is
                // put under the key.
                put(bundle.putBundle, jkey, valueMap2jBundle(env, value.asValueMap()));
                break;
            default:
                put(bundle.putString, jkey, string2jString(env, value.asString()));
                break;
        }
        // Released on each pass so that a large map does not hold a reference per key.
        env->DeleteLocalRef(jkey);
    }
    return result;
}

// Nested values recurse: ["a", ["b"], {"c": "d"}] becomes an array of a String, an inner Object[]
// and a Bundle. Once inside a map, lists follow the Bundle rule and become string arrays.
jobjectArray Helper::valueVector2jObjectArray(JNIEnv* env, const engine::ValueVector& values) {
    // The elements are of mixed kinds (texts, arrays, bundles), so the array holds objects.
    return newFilledArray(env, classes.object, "java/lang/Object", values.size(), [&](size_t i) -> jobject {
        const engine::Value& value = values[i];
        if (value.getType() == engine::Value::Type::VECTOR)
            return valueVector2jObjectArray(env, value.asValueVector());
        if (value.getType() == engine::Value::Type::MAP) return valueMap2jBundle(env, value.asValueMap());
        // Numbers and booleans also cross as strings, so the Java side has to parse them back.
        return string2jString(env, value.asString());
    });
}

}  // namespace vavir::jni
