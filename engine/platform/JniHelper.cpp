/*
 * Keeps one process-wide VM pointer and gives each calling thread its env, attaching the thread on
 * first need. Method look-ups run through that env and end either with a filled record or with the
 * exception cleared and a log line. Strings cross as UTF-16 units, converted one code point at a
 * time by the small helpers at the top. A VM must be installed first: until then the env is null
 * and look-ups answer false.
 */
#include "engine/platform/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Atomic because threads may ask for their env while another installs a VM.
std::atomic<JavaVM*> installedVm{nullptr};
std::atomic<std::uint64_t> vmGeneration{0};

// A thread the engine attached leaves the VM when it ends, as a VM requires of its native threads (one
// that ends attached aborts on a device and holds up the VM's exit here). A VM no longer installed is
// left alone: an in-process world may be gone by then.
struct Attachment {
    // Stays null on a thread that was already attached when it asked for its env, so the
    // destructor leaves such a thread attached.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm && vm == installedVm) vm->DetachCurrentThread();
    }
};
// Being thread-local, its destructor runs as the thread ends, which is the moment to detach.
thread_local Attachment attachment;

constexpr char32_t kReplacement = 0xFFFD;

// The caller must pass no surrogate, as none is checked for here. Example: U+20AC takes the
// three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left after the subtraction are split into two halves of 10. Example: U+1F600
        // leaves 0xF600, giving D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Decodes one UTF-8 sequence at `i`, advancing it; overlong forms, surrogates and values above
// U+10FFFF are invalid and consume one byte.
char32_t decodeUtf8(std::string_view text, size_t& i) {
    // Plain char may be signed, and a byte such as 0xC3 would then be negative and fail the shifts
    // and comparisons below.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The high bits of the lead byte tell the length. A continuation byte (10xxxxxx) or a lead of
    // 0xF8 and above gives 0, meaning no sequence can start here.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 1) {
        ++i;
        return lead;
    }
    // The bounds check comes before the continuation bytes are read. A sequence cut off by the end
    // loses just its lead here, so E2 82 at the end becomes two U+FFFD.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return kReplacement;
    }
    // Keeps the payload bits of the lead: the mask is 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // The byte that broke the sequence is not swallowed: C3 41 gives U+FFFD and then 'A'.
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, so the two-byte zero of modified UTF-8 is refused.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(length);
    return c;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    installedVm = vm;
    ++vmGeneration;
}

std::uint64_t JniHelper::getVmGeneration() {
    return vmGeneration;
}

JavaVM* JniHelper::getJavaVM() {
    return installedVm;
}

JNIEnv* JniHelper::getEnv() {
    // Read once, so that the null check and the calls below use the same VM even if another is
    // installed meanwhile.
    JavaVM* vm = installedVm;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            log("JniHelper: failed to attach the thread");
            return nullptr;
        }
        // Set only when the attach happened here; this is what makes the thread detach at its end.
        attachment.vm = vm;
    } else if (status != JNI_OK) {
        log("JniHelper: failed to get the env (%d)", status);
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// Fills `info` only on success, so a failed look-up leaves the caller's record as it was and with
// nothing to delete.
bool JniHelper::findMethod(JniMethodInfo& info, const char* className, const char* methodName,
                           const char* signature, bool isStatic) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed look-up leaves a Java exception pending, and most JNI calls may not be made
        // until it is cleared.
        env->ExceptionClear();
        log("JniHelper: class %s not found", className);
        return false;
    }
    jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                                : env->GetMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        // On failure the caller gets no class reference, so the local one is released here.
        env->DeleteLocalRef(cls);
        log("JniHelper: method %s.%s%s not found", className, methodName, signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return findMethod(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return findMethod(info, className, methodName, signature, false);
}

std::string JniHelper::jstring2string(jstring text) {
    return jstring2string(getEnv(), text);
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    // The length is in UTF-16 units and is passed on explicitly, since the characters need not end
    // with a zero.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return "";
    std::string result = utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length)));
    // Released only after the conversion has made its own copy; the view above points into these
    // characters.
    env->ReleaseStringChars(text, chars);
    return result;
}

jstring JniHelper::string2jstring(JNIEnv* env, std::string_view text) {
    if (!env) return nullptr;
    std::u16string chars = utf8ToUtf16(text);
    // Takes a length, so zero characters inside the text are kept.
    return env->NewString(reinterpret_cast<const jchar*>(chars.data()), static_cast<jsize>(chars.size()));
}

std::u16string JniHelper::utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: a byte never yields more than one unit, and four bytes yield at most
    // two.
    out.reserve(text.size());
    // No increment here: the decoder moves `i` on by at least one byte, even on bad input, so the
    // loop ends.
    for (size_t i = 0; i < text.size();)
        appendUtf16(out, decodeUtf8(text, i));
    return out;
}

std::string JniHelper::utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one is a single character: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = U+1F600. The bounds test must precede the look at the next unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A half without its partner would otherwise be encoded as three bytes that are not
            // valid UTF-8.
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace engine

// The VM calls this when it loads the library, as it does a device's engine library: from then on every
// JNI call of the engine and the game goes through that VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    // The JNI version this library needs, the same one `getEnv` asks for.
    return JNI_VERSION_1_6;
}
