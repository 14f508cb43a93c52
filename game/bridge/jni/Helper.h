#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/JniHelper.h"

namespace vavir::jni {

// The cache of host classes and method handles the native side calls most, the conversions between
// native values and their host forms, and the checked way to call a cached static method.
class Helper {
public:
    // The caches (zero until `initialize` runs).
    struct Classes {
        jclass object;
        jclass bundle;
        jclass session;
        jclass request;
        jclass webDialog;
        jclass string;
        jclass dialog;
        jclass eventsAndroid;
        jclass openGraphAndroid;
        jclass dbHelper;
        jclass pio;
        jclass connectivity;
        jclass chartboost;
        jclass kochava;
        jclass adColony;
        jclass deltaDNA;
    };
    struct BundleMethods {
        jmethodID init;
        jmethodID putString;
        jmethodID putBundle;
        jmethodID putStringArray;
    };
    struct RequestMethods {
        jmethodID request;
    };
    struct WebDialogMethods {
        jmethodID show;
        jmethodID showInvite;
    };
    struct DialogMethods {
        jmethodID canPresentShareDialog;
        jmethodID canPresentShareOpenGraphActionDialog;
        jmethodID presentShareDialog;
        jmethodID presentShareOpenGraphActionDialog;
    };
    struct EventsAndroidMethods {
        jmethodID achievedLevel;
        jmethodID completedTutorial;
        jmethodID customEvent;
        jmethodID purchaseCompleted;
    };
    struct OpenGraphAndroidMethods {
        jmethodID send;
    };
    struct DBHelperMethods {
        jmethodID initializeSQLCipher;
        jmethodID execDML;
        jmethodID createQuery;
        jmethodID columnCount;
        jmethodID columnName;
        jmethodID columnType;
        jmethodID getIntField;
        jmethodID getInt64Field;
        jmethodID getFloatField;
        jmethodID getStringField;
        jmethodID getEOF;
        jmethodID next;
        jmethodID finalizeQuery;
        jmethodID releaseMemory;
        jmethodID closeDB;
    };
    struct PIOMethods {
        jmethodID start;
        jmethodID sendSyncLevels;
        jmethodID sendSyncBoosters;
        jmethodID sendSyncPowers;
        jmethodID sendSyncRBFriends;
        jmethodID sendSyncMessages;
        jmethodID sendSyncMagicFood;
        jmethodID sendSyncLifes;
        jmethodID sendSyncRoadblock;
        jmethodID sendGetFriendData;
        jmethodID sendSyncSpender;
        jmethodID sendSyncWhats;
        jmethodID sendSyncStory;
        jmethodID sendSyncVideoBooster;
        jmethodID sendSyncBoosterIntro;
        jmethodID sendNotification;
        jmethodID sendClearData;
        jmethodID disconnect;
        jmethodID buyUsingPlayerIO;
        jmethodID initResourceDownload;
        jmethodID writeError;
        jmethodID getMinSpace;
    };
    struct ConnectivityMethods {
        jmethodID isConnected;
    };
    struct ChartboostMethods {
        jmethodID onShowInterstitial;
        jmethodID onShowMoreApps;
    };
    struct KochavaMethods {
        jmethodID send;
    };
    struct AdColonyMethods {
        jmethodID showVideo;
    };
    struct DeltaDNAMethods {
        jmethodID load;
        jmethodID triggerGameStartedEvent;
        jmethodID triggerMissionStart;
        jmethodID triggerMissionFailed;
        jmethodID triggerMissionAbandon;
        jmethodID triggerMissionComplete;
        jmethodID triggerOptions;
        jmethodID triggerTransaction;
        jmethodID triggerAchievement;
        jmethodID triggerShopEntered;
        jmethodID triggerInviteSent;
        jmethodID triggerInviteReceived;
        jmethodID triggerSocial;
        jmethodID triggerLifeRequest;
        jmethodID triggerRoadblockRequest;
        jmethodID triggerLifeReceived;
        jmethodID triggerRoadblockReceived;
        jmethodID triggerAttribution;
        jmethodID triggerSimpleEvent;
    };

    static inline bool initialised = false;
    static inline Classes classes{};
    static inline BundleMethods bundle{};
    static inline RequestMethods request{};
    static inline WebDialogMethods webDialog{};
    static inline DialogMethods dialog{};
    static inline EventsAndroidMethods eventsAndroid{};
    static inline OpenGraphAndroidMethods openGraphAndroid{};
    static inline DBHelperMethods dbHelper{};
    static inline PIOMethods pio{};
    static inline ConnectivityMethods connectivity{};
    static inline ChartboostMethods chartboost{};
    static inline KochavaMethods kochava{};
    static inline AdColonyMethods adColony{};
    static inline DeltaDNAMethods deltaDNA{};

    // Fills the cache (again, on a second call): each class as a global reference, then the handles.
    // Runs inside the session init entry point. A class or method the host lacks is logged and left null;
    // calls through it then answer their neutral value.
    static void initialize(JNIEnv* env);
    // How many classes and methods the last `initialize` did not find.
    static int getMissingCount() { return missingCount_; }

    // Conversions. Texts cross as real UTF-8; a null host string is "".
    static jstring string2jString(JNIEnv* env, const std::string& text);
    static std::string jString2String(JNIEnv* env, jstring text);
    static jobjectArray stringList2jStringArray(JNIEnv* env, const std::vector<std::string>& list);
    static std::vector<std::string> jStringArray2StringList(JNIEnv* env, jobjectArray array);
    static std::vector<std::string> valueVector2StringList(const engine::ValueVector& values);
    // A new Bundle: lists become string arrays, maps nested bundles, anything else its text.
    static jobject valueMap2jBundle(JNIEnv* env, const engine::ValueMap& map);
    // A new Object[]: lists become nested arrays, maps bundles, anything else its text.
    static jobjectArray valueVector2jObjectArray(JNIEnv* env, const engine::ValueVector& values);

    // Calls a cached static method with native arguments (std::string, const char*,
    // std::vector<std::string>, engine::ValueMap for a Bundle, numbers, bool, jobject), deleting the
    // host values it made. Answers nullopt (callers take their neutral value) when there is no Java
    // world, the class or method is missing, or the call raised a Java exception (cleared and logged).
    // R is bool, int, int64_t, float, double, std::string or std::vector<std::string>.
    template <typename R, typename... A>
    static std::optional<R> callStatic(jclass cls, jmethodID method, const A&... args);
    // The same for a void method: answers whether the call went through.
    template <typename... A>
    static bool callStaticVoid(jclass cls, jmethodID method, const A&... args);

    // Clears a pending Java exception, logging it; answers whether there was one.
    static bool clearException(JNIEnv* env);

    // Runs the body of a native entry point so that no C++ exception crosses into the Java world: one is
    // logged with the entry point's name, and the entry point answers its neutral value.
    template <typename F>
    static auto runEntryPoint(const char* name, F&& body) noexcept -> decltype(body()) {
        try {
            return body();
        } catch (const std::exception& e) {
            engine::log("%s failed: %s", name, e.what());
        } catch (...) {
            engine::log("%s failed", name);
        }
        if constexpr (!std::is_void_v<decltype(body())>) return {};
    }

private:
    static bool ready(JNIEnv* env, jclass cls, jmethodID method);

    static inline int missingCount_ = 0;
};

namespace detail {

// Local references made for one call, deleted when it ends.
class LocalRefs {
public:
    explicit LocalRefs(JNIEnv* env) : env_(env) {}
    ~LocalRefs() {
        for (jobject ref : refs_)
            env_->DeleteLocalRef(ref);
    }
    LocalRefs(const LocalRefs&) = delete;
    LocalRefs& operator=(const LocalRefs&) = delete;

    template <typename T>
    T keep(T ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }

private:
    // The calling thread's env (the VM's).
    JNIEnv* env_;
    std::vector<jobject> refs_;
};

inline jint toJava(JNIEnv*, LocalRefs&, int value) {
    return value;
}
inline jlong toJava(JNIEnv*, LocalRefs&, long value) {
    return value;
}
inline jlong toJava(JNIEnv*, LocalRefs&, long long value) {
    return static_cast<jlong>(value);
}
inline jboolean toJava(JNIEnv*, LocalRefs&, bool value) {
    return value ? JNI_TRUE : JNI_FALSE;
}
inline jdouble toJava(JNIEnv*, LocalRefs&, double value) {
    return value;
}
inline jdouble toJava(JNIEnv*, LocalRefs&, float value) {
    return value;
}
inline jobject toJava(JNIEnv*, LocalRefs&, jobject value) {
    return value;
}
inline jstring toJava(JNIEnv* env, LocalRefs& refs, const std::string& text) {
    return refs.keep(Helper::string2jString(env, text));
}
inline jstring toJava(JNIEnv* env, LocalRefs& refs, const char* text) {
    return refs.keep(Helper::string2jString(env, text ? text : ""));
}
inline jobjectArray toJava(JNIEnv* env, LocalRefs& refs, const std::vector<std::string>& list) {
    return refs.keep(Helper::stringList2jStringArray(env, list));
}
inline jobject toJava(JNIEnv* env, LocalRefs& refs, const engine::ValueMap& map) {
    return refs.keep(Helper::valueMap2jBundle(env, map));
}

}  // namespace detail

template <typename R, typename... A>
std::optional<R> Helper::callStatic(jclass cls, jmethodID method, const A&... args) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!ready(env, cls, method)) return std::nullopt;
    detail::LocalRefs refs(env);
    if constexpr (std::is_same_v<R, bool>) {
        jboolean result = env->CallStaticBooleanMethod(cls, method, detail::toJava(env, refs, args)...);
        if (clearException(env)) return std::nullopt;
        return result != JNI_FALSE;
    } else if constexpr (std::is_same_v<R, int>) {
        jint result = env->CallStaticIntMethod(cls, method, detail::toJava(env, refs, args)...);
        if (clearException(env)) return std::nullopt;
        return result;
    } else if constexpr (std::is_same_v<R, int64_t>) {
        jlong result = env->CallStaticLongMethod(cls, method, detail::toJava(env, refs, args)...);
        if (clearException(env)) return std::nullopt;
        return static_cast<int64_t>(result);
    } else if constexpr (std::is_same_v<R, float>) {
        jfloat result = env->CallStaticFloatMethod(cls, method, detail::toJava(env, refs, args)...);
        if (clearException(env)) return std::nullopt;
        return result;
    } else if constexpr (std::is_same_v<R, double>) {
        jdouble result = env->CallStaticDoubleMethod(cls, method, detail::toJava(env, refs, args)...);
        if (clearException(env)) return std::nullopt;
        return result;
    } else if constexpr (std::is_same_v<R, std::string>) {
        jobject result =
            refs.keep(env->CallStaticObjectMethod(cls, method, detail::toJava(env, refs, args)...));
        if (clearException(env)) return std::nullopt;
        return jString2String(env, static_cast<jstring>(result));
    } else {
        static_assert(std::is_same_v<R, std::vector<std::string>>, "unsupported result type");
        jobject result =
            refs.keep(env->CallStaticObjectMethod(cls, method, detail::toJava(env, refs, args)...));
        if (clearException(env)) return std::nullopt;
        return jStringArray2StringList(env, static_cast<jobjectArray>(result));
    }
}

template <typename... A>
bool Helper::callStaticVoid(jclass cls, jmethodID method, const A&... args) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!ready(env, cls, method)) return false;
    detail::LocalRefs refs(env);
    env->CallStaticVoidMethod(cls, method, detail::toJava(env, refs, args)...);
    return !clearException(env);
}

}  // namespace vavir::jni
