/*
 * Turns the world's class registry into source text: Java classes whose methods are native, and a
 * C++ table with one function for each of those methods. The constructor checks the classes'
 * shapes and fills two lists, which the later calls only read. A method's position in `natives_`
 * is at once the number in its function's name, the index that function hands to `dispatch` and
 * its row in the table, so all three have to come from the same list in the same order. The
 * results are returned as strings; nothing is written to disk here.
 */
#include "host/vm/JavaForms.h"

#include <algorithm>
#include <sstream>

namespace host::vm {
namespace {

using jvm::fatal;

// Starts both the Java files and the C++ table, so it has to be a comment in both languages.
constexpr const char* kHeader =
    "// Generated from the host world's class table; change the host class, not this file.\n";
// Written with its full package name because the generated classes have no imports.
constexpr const char* kPeerTracker = "moxiban.host.Peers.track";

// A '$' stays: the Java forms are top-level classes, for which it is an ordinary letter.
std::string javaClassName(std::string_view internalName) {
    std::string name(internalName);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// Works inwards through arrays, adding one "[]" per '[': "[[I" becomes "int[][]", and
// "[Ljava/lang/String;" becomes "java.lang.String[]". There is no case for 'V', so `javaType` has
// to deal with void before calling this.
std::string javaTypeOfDescriptor(std::string_view descriptor) {
    // An empty descriptor is sent to the default case as '?', since `front()` must not be called
    // on an empty view.
    switch (descriptor.empty() ? '?' : descriptor.front()) {
        case 'Z':
            return "boolean";
        case 'B':
            return "byte";
        case 'C':
            return "char";
        case 'S':
            return "short";
        case 'I':
            return "int";
        case 'J':
            return "long";
        case 'F':
            return "float";
        case 'D':
            return "double";
        case '[':
            return javaTypeOfDescriptor(descriptor.substr(1)) + "[]";
        case 'L':
            // Drops the leading 'L' and the closing ';': in "Ljava/lang/String;" the ';' is at 17,
            // so 16 characters are taken from position 1.
            return javaClassName(descriptor.substr(1, descriptor.find(';') - 1));
        default:
            fatal("JavaForms", "malformed type " + std::string(descriptor));
    }
}

// Strings, arrays and all other references share `jobject`, so the class name in `type` plays no
// part in the answer.
const char* cType(const jvm::JavaType& type) {
    switch (type.kind) {
        case 'V':
            return "void";
        case 'Z':
            return "jboolean";
        case 'B':
            return "jbyte";
        case 'C':
            return "jchar";
        case 'S':
            return "jshort";
        case 'I':
            return "jint";
        case 'J':
            return "jlong";
        case 'F':
            return "jfloat";
        case 'D':
            return "jdouble";
        default:
            return "jobject";
    }
}

// The members of JNI's `jvalue` union are the descriptor letters in lower case, so 'J' gives 'j'
// and 'Z' gives 'z'. 'L' follows the same pattern.
char jvalueMember(char kind) {
    return kind == 'L' ? 'l' : static_cast<char>(kind - 'A' + 'a');
}

bool isConstructor(const jvm::Method& method) {
    return method.getName() == "<init>";
}

// Decides whether the Java form gets a `peer` field, and so which classes the constructor requires
// to have a way of making objects.
bool hasInstances(const jvm::Class& cls) {
    for (const jvm::Method* method : cls.getMethods()) {
        if (!method->isStatic()) return true;
    }
    return false;
}

bool hasConstructor(const jvm::Class& cls) {
    for (const jvm::Method* method : cls.getMethods()) {
        if (isConstructor(*method)) return true;
    }
    return false;
}

// "(java.lang.String a0, int a1)" for the parameters of a signature.
std::string parameterList(const jvm::Signature& signature) {
    std::string text = "(";
    for (size_t i = 0; i < signature.params.size(); ++i) {
        if (i > 0) text += ", ";
        text += JavaForms::javaType(signature.params[i]) + " a" + std::to_string(i);
    }
    return text + ")";
}

// The names have to match those of `parameterList`, because the generated constructor passes its
// own parameters on to `newPeer` with this text.
std::string argumentList(const jvm::Signature& signature) {
    std::string text = "(";
    for (size_t i = 0; i < signature.params.size(); ++i)
        text += (i > 0 ? ", a" : "a") + std::to_string(i);
    return text + ")";
}

std::string simpleName(const std::string& internalName) {
    size_t slash = internalName.rfind('/');
    return slash == std::string::npos ? internalName : internalName.substr(slash + 1);
}

// The descriptor the Java form registers for a method: a constructor's `newPeer` answers the peer id.
std::string javaSignature(const jvm::Method& method) {
    // Only the result changes: a constructor's "(I)V" becomes "(I)J", because `newPeer` returns
    // the id as a Java long.
    if (!isConstructor(method)) return method.getSignatureText();
    const std::string& text = method.getSignatureText();
    return text.substr(0, text.rfind(')') + 1) + "J";
}

}  // namespace

std::string JavaForms::javaType(const jvm::JavaType& type) {
    if (type.kind == 'V') return "void";
    // A primitive kind is its own one-letter descriptor. For a reference, `className` is a full
    // descriptor only when it is an array ("[Ljava/lang/String;"); otherwise it is the bare
    // internal name, without 'L' and ';'.
    if (type.kind != 'L') return javaTypeOfDescriptor(std::string(1, type.kind));
    return type.className.starts_with("[") ? javaTypeOfDescriptor(type.className)
                                           : javaClassName(type.className);
}

JavaForms::JavaForms(jvm::World& world) {
    for (const jvm::Class* cls : world.hostClasses()) {
        classes_.push_back(cls);
        // Without a constructor nothing would assign the final `peer` field, and the generated
        // Java class would not compile.
        if (hasInstances(*cls) && !hasConstructor(*cls))
            fatal("JavaForms", cls->getName() + " has instance methods but no constructor");
        // Walks the whole chain of superclasses, not just the direct one. Each form with instances
        // declares a private `peer` of its own, so two of them in one chain would give a single
        // Java object two ids. Bootstrap classes are passed over.
        for (const jvm::Class* super = cls->getSuperclass(); super; super = super->getSuperclass()) {
            if (hasConstructor(*cls) && !super->isBootstrap() && hasInstances(*super))
                fatal("JavaForms",
                      cls->getName() + " makes instances below " + super->getName() + ", which does too");
        }
        for (const jvm::Method* method : cls->getMethods()) {
            // The name is refused whatever its parameters are, and in every class, with or without
            // a constructor.
            if (method->getName() == "newPeer")
                fatal("JavaForms", cls->getName() + ".newPeer: the Java forms use that name themselves");
            // Appended in registry order, which fixes the index of every method for `nativeTable`.
            natives_.push_back({cls, method});
        }
    }
}

std::string JavaForms::javaSource(const jvm::Class& cls) const {
    const std::string& name = cls.getName();
    // Looks for direct subclasses among the host classes, because their constructors need to reach
    // this class's constructor.
    bool extended = std::any_of(classes_.begin(), classes_.end(),
                                [&](const jvm::Class* other) { return other->getSuperclass() == &cls; });
    std::ostringstream out;
    out << kHeader;
    if (size_t slash = name.rfind('/'); slash != std::string::npos)
        out << "package " << javaClassName(name.substr(0, slash)) << ";\n";
    out << "\npublic class " << simpleName(name);
    const jvm::Class* super = cls.getSuperclass();
    if (super && super->getName() != "java/lang/Object")
        out << " extends " << javaClassName(super->getName());
    out << " {\n";
    if (hasInstances(cls)) out << "    private final long peer;\n\n";
    // Java would add a constructor by itself if none were written. The explicit one keeps other
    // code from making objects of the class, and is protected only where a subclass has to call
    // it.
    if (!hasConstructor(cls))
        out << "    " << (extended ? "protected " : "private ") << simpleName(name) << "() {}\n\n";
    for (const jvm::Method* method : cls.getMethods()) {
        const jvm::Signature& signature = method->getSignature();
        if (isConstructor(*method)) {
            // Java evaluates `newPeer` before the tracker runs, so the id exists by the time
            // `this` is tracked. The field is assigned last and still reads 0 while `newPeer` is
            // running.
            out << "    public " << simpleName(name) << parameterList(signature) << " {\n"
                << "        peer = " << kPeerTracker << "(this, newPeer" << argumentList(signature) << ");\n"
                << "    }\n\n"
                << "    private native long newPeer" << parameterList(signature) << ";\n\n";
        } else {
            out << "    public " << (method->isStatic() ? "static " : "") << "native "
                << javaType(signature.result) << " " << method->getName() << parameterList(signature)
                << ";\n";
        }
    }
    if (!cls.getNatives().empty())
        out << "\n    // The game's entry points, found in its library by their JNI names.\n";
    // Entry points are declared but not added to `natives_`, so they get no function and no row in
    // the native table.
    for (const auto& [entryName, entry] : cls.getNatives()) {
        out << "    public static native " << javaType(entry.signature.result) << " " << entryName
            << parameterList(entry.signature) << ";\n";
    }
    out << "}\n";
    return out.str();
}

std::vector<JavaForms::File> JavaForms::javaSources() const {
    std::vector<File> files;
    for (const jvm::Class* cls : classes_)
        files.push_back({cls->getName() + ".java", javaSource(*cls)});
    return files;
}

std::string JavaForms::nativeTable() const {
    std::ostringstream out;
    out << kHeader << "#include \"host/vm/NativeTable.h\"\n\nnamespace {\n\nusing host::vm::dispatch;\n\n";
    for (size_t i = 0; i < natives_.size(); ++i) {
        const jvm::Method& method = *natives_[i].method;
        const jvm::Signature& signature = method.getSignature();
        // Has to agree with the result that `javaSignature` gives: a constructor's function
        // returns the id, not void.
        const char result = isConstructor(method) ? 'J' : signature.result.kind;
        out << (result == 'V' ? "void" : cType(jvm::JavaType{result, {}})) << " JNICALL native" << i
            << "(JNIEnv* env, jobject target";
        for (size_t p = 0; p < signature.params.size(); ++p)
            out << ", " << cType(signature.params[p]) << " a" << p;
        out << ") {\n";
        // A method without parameters passes a null pointer, as C++ has no arrays of length zero.
        // For an int and a String the text is `jvalue args[2];`, then `args[0].i = a0;` and
        // `args[1].l = a1;`.
        std::string args = "nullptr";
        if (!signature.params.empty()) {
            out << "    jvalue args[" << signature.params.size() << "];\n";
            for (size_t p = 0; p < signature.params.size(); ++p)
                out << "    args[" << p << "]." << jvalueMember(signature.params[p].kind) << " = a" << p
                    << ";\n";
            args = "args";
        }
        // `dispatch` answers a whole `jvalue`, so the member of the result's type is picked from
        // it, as in `return dispatch(3, env, target, args).l;`. A void method ignores the answer.
        out << "    " << (result == 'V' ? "" : "return ") << "dispatch(" << i << ", env, target, " << args
            << ")";
        if (result != 'V') out << "." << jvalueMember(result);
        out << ";\n}\n\n";
    }
    out << "}  // namespace\n\nnamespace host::vm {\n\nstd::span<const NativeMethod> generatedNatives() {\n";
    // An array without a stated size cannot have an empty initializer, so a world without methods
    // returns an empty span instead.
    if (natives_.empty()) {
        out << "    return {};\n";
    } else {
        // The generated table is static because the returned span only points at it and must stay
        // valid after the function returns.
        out << "    static const NativeMethod table[] = {\n";
        for (size_t i = 0; i < natives_.size(); ++i) {
            const jvm::Method& method = *natives_[i].method;
            // Each row carries the world's name and signature first and the Java form's second.
            // They differ only for constructors: "<init>" with "(I)V" beside "newPeer" with
            // "(I)J".
            out << "        {\"" << natives_[i].cls->getName() << "\", \"" << method.getName() << "\", \""
                << method.getSignatureText() << "\", " << (method.isStatic() ? "true" : "false") << ", \""
                << (isConstructor(method) ? "newPeer" : method.getName()) << "\", \"" << javaSignature(method)
                << "\", reinterpret_cast<void*>(&native" << i << ")},\n";
        }
        out << "    };\n    return table;\n";
    }
    out << "}\n\n}  // namespace host::vm\n";
    return out.str();
}

}  // namespace host::vm
