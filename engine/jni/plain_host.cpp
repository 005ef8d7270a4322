// The JNI environment of a host that is not Java: the handful of calls the lookup and the bridge
// make, over a small object model of classes, strings and throwables.
#include "engine/jni/plain_host.h"

#include <cstdarg>
#include <deque>
#include <optional>
#include <vector>

namespace engine {

namespace {

// What a jobject points at in this VM.
struct Object {
    enum class Kind { Class, Throwable, String } kind;
    std::string name;  // Class: slash-separated path; Throwable: its class, dotted
    std::string text;  // String: its characters; Throwable: its message
};

// What a jmethodID points at in this VM. Only HostStatic methods get their parameters and result
// letter from a signature; the two instance methods leave both at their defaults.
struct Method {
    enum class Kind { HostStatic, ClassGetName, ThrowableGetMessage } kind;
    std::string name{}, signature{};
    std::string parameters{};  // one signature letter each
    char returns = 'V';
};

constexpr std::string_view kPrimitives = "ZBCSIJFD";

// "(ZI)V" -> parameters "ZI", returns 'V'; false for object or array parameters, or a result
// other than void or boolean: the host's calls take and give plain values only.
bool parseHostSignature(std::string_view signature, Method& method) {
    // The shortest signature accepted is "()V", three characters.
    if (signature.size() < 3 || signature.front() != '(') return false;
    std::size_t close = signature.find(')');
    // Exactly one result letter may follow the bracket: in "(ZI)V" it closes at index 3, and 3 + 2
    // equals the length 5.
    if (close == std::string_view::npos || close + 2 != signature.size()) return false;
    method.parameters = std::string(signature.substr(1, close - 1));
    for (char c : method.parameters)
        if (kPrimitives.find(c) == std::string_view::npos) return false;
    method.returns = signature.back();
    return method.returns == 'V' || method.returns == 'Z';
}

std::string dotted(std::string path) {
    for (char& c : path)
        if (c == '/') c = '.';
    return path;
}

}  // namespace

// Everything behind one PlainHostVM: the two function tables, the blocks whose addresses callers
// hold as JNIEnv and JavaVM, the objects handed out, the known methods and the pending exception.
// The JNI functions below are free functions and get back here through State::of.
struct PlainHostVM::State {
    explicit State(PlainHost& h) : host(h) {}

    PlainHost& host;
    JNINativeInterface_ functions{};
    JNIInvokeInterface_ invoke{};
    // The JNI struct must stay the first member. Its address is then the block's address, which
    // lets State::of cast a JNIEnv pointer back and read the state beside it. VmBlock relies on
    // the same layout.
    struct EnvBlock {
        JNIEnv_ env;
        State* state;
    } envBlock{};
    struct VmBlock {
        JavaVM_ vm;
        State* state;
    } vmBlock{};
    // No frame ends here as it would when a Java native returns, so an object stays until
    // DeleteLocalRef or the end of the VM.
    std::vector<std::unique_ptr<Object>> objects;  // live local references
    // A deque doesn't move its elements on push_back, so the address of a Method can serve as its
    // id. A vector would break ids already handed out when it grows.
    std::deque<Method> methods;                    // method ids stay valid for good
    std::optional<Object> pending;                 // the exception thrown and not yet cleared

    static State& of(JNIEnv* env) { return *reinterpret_cast<EnvBlock*>(env)->state; }
    static State& of(JavaVM* vm) { return *reinterpret_cast<VmBlock*>(vm)->state; }

    // The reference is the object's heap address, which stays the same while the vector of owners
    // grows or closes a gap.
    jobject make(Object object) {
        objects.push_back(std::make_unique<Object>(std::move(object)));
        return reinterpret_cast<jobject>(objects.back().get());
    }
    // Compares addresses without reading through ref, so null or an unknown reference gives null.
    Object* find(jobject ref) {
        for (const auto& object : objects)
            if (reinterpret_cast<jobject>(object.get()) == ref) return object.get();
        return nullptr;
    }
    // There is one pending exception, and a new one replaces it. Class names are given dotted, as
    // Class.getName would spell them.
    void raise(std::string className, std::string message) {
        pending = Object{Object::Kind::Throwable, std::move(className), std::move(message)};
    }
    const Method* method(jmethodID id) const {
        for (const Method& m : methods)
            if (reinterpret_cast<jmethodID>(const_cast<Method*>(&m)) == id) return &m;
        return nullptr;
    }
    // Looking up the same method again returns the id it already has, so repeated lookups don't
    // grow the list.
    jmethodID add(Method m) {
        for (Method& known : methods)
            if (known.kind == m.kind && known.name == m.name && known.signature == m.signature)
                return reinterpret_cast<jmethodID>(&known);
        methods.push_back(std::move(m));
        return reinterpret_cast<jmethodID>(&methods.back());
    }

    // The host call itself, with arguments already read in the signature's order.
    bool callHost(jmethodID id, const std::vector<HostArgument>& args) {
        const Method* m = method(id);
        if (!m || m->kind != Method::Kind::HostStatic) {
            raise("java.lang.IllegalArgumentException", "not a method of the host");
            return false;
        }
        HostAnswer answer = host.call(m->name, m->signature, args);
        if (answer.failed) {
            raise(answer.errorName.empty() ? "Error" : answer.errorName, answer.errorMessage);
            return false;
        }
        return answer.value;
    }
    // Walks the signature letters, because a va_list carries no types of its own: "(JF)V" reads a
    // jlong, then a double, since variadic floats are promoted. An unknown id reads nothing, and
    // callHost then raises the error for it.
    std::vector<HostArgument> read(jmethodID id, va_list list) const {
        std::vector<HostArgument> args;
        const Method* m = method(id);
        if (!m) return args;
        for (char type : m->parameters) {
            HostArgument a{type};
            if (type == 'J')
                a.integer = va_arg(list, jlong);
            else if (type == 'F' || type == 'D')
                a.real = va_arg(list, double);
            else
                a.integer = va_arg(list, int);  // the narrower kinds arrive promoted
            args.push_back(a);
        }
        return args;
    }
    // The array form keeps each value in its own union member, unpromoted, so each letter picks
    // its member. The caller's array must hold at least one value for each parameter.
    std::vector<HostArgument> read(jmethodID id, const jvalue* values) const {
        std::vector<HostArgument> args;
        const Method* m = method(id);
        if (!m) return args;
        for (std::size_t i = 0; i < m->parameters.size(); ++i) {
            HostArgument a{m->parameters[i]};
            const jvalue& v = values[i];
            switch (a.type) {
                case 'Z':
                    a.integer = v.z;
                    break;
                case 'B':
                    a.integer = v.b;
                    break;
                case 'C':
                    a.integer = v.c;
                    break;
                case 'S':
                    a.integer = v.s;
                    break;
                case 'I':
                    a.integer = v.i;
                    break;
                case 'J':
                    a.integer = v.j;
                    break;
                case 'F':
                    a.real = v.f;
                    break;
                // Only 'D' gets here: parseHostSignature lets no other letters into parameters.
                default:
                    a.real = v.d;
                    break;
            }
            args.push_back(a);
        }
        return args;
    }
};

namespace {

using State = PlainHostVM::State;

jint JNICALL getVersion(JNIEnv*) {
    return JNI_VERSION_1_6;
}

// The host's class, and the two the exception report asks for.
jclass JNICALL findClass(JNIEnv* env, const char* name) {
    State& s = State::of(env);
    std::string_view path = name ? name : "";
    if (path == "java/lang/Class" || path == "java/lang/Throwable" || s.host.hasClass(path))
        return static_cast<jclass>(s.make({Object::Kind::Class, std::string(path), {}}));
    s.raise("java.lang.NoClassDefFoundError", std::string(path));
    return nullptr;
}

// The class argument is not consulted: the host knows its methods by name and signature alone. The
// signature is parsed first, so the host is asked only about methods whose arguments can be read
// later.
jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass, const char* name, const char* sig) {
    State& s = State::of(env);
    Method m{Method::Kind::HostStatic, name ? name : "", sig ? sig : ""};
    if (!parseHostSignature(m.signature, m) || !s.host.offers(m.name, m.signature)) {
        s.raise("java.lang.NoSuchMethodError", m.name);
        return nullptr;
    }
    return s.add(std::move(m));
}

// The class must be the one found as java/lang/Class or java/lang/Throwable. There is no
// inheritance here, so asking for getMessage on the class of a thrown TypeError raises
// NoSuchMethodError.
jmethodID JNICALL getMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    State& s = State::of(env);
    Object* c = s.find(cls);
    std::string_view n = name ? name : "", g = sig ? sig : "";
    if (c && g == "()Ljava/lang/String;") {
        if (c->name == "java/lang/Class" && n == "getName")
            return s.add({Method::Kind::ClassGetName, std::string(n), std::string(g)});
        if (c->name == "java/lang/Throwable" && n == "getMessage")
            return s.add({Method::Kind::ThrowableGetMessage, std::string(n), std::string(g)});
    }
    s.raise("java.lang.NoSuchMethodError", std::string(n));
    return nullptr;
}

// The only instance methods: Class.getName and Throwable.getMessage, which take no arguments.
jobject JNICALL callObjectMethodV(JNIEnv* env, jobject target, jmethodID id, va_list) {
    State& s = State::of(env);
    const Method* m = s.method(id);
    Object* o = s.find(target);
    if (!m || !o) return nullptr;
    if (m->kind == Method::Kind::ClassGetName && o->kind == Object::Kind::Class)
        return s.make({Object::Kind::String, {}, dotted(o->name)});
    if (m->kind == Method::Kind::ThrowableGetMessage && o->kind == Object::Kind::Throwable)
        return o->text.empty() ? nullptr : s.make({Object::Kind::String, {}, o->text});
    return nullptr;
}

// Serves calls made straight through the function table; the C++ wrapper in jni.h goes to the V
// form instead.
jobject JNICALL callObjectMethod(JNIEnv* env, jobject target, jmethodID id, ...) {
    va_list list;
    va_start(list, id);
    jobject answer = callObjectMethodV(env, target, id, list);
    va_end(list);
    return answer;
}

// A throwable keeps its class dotted while class objects hold slashes, so
// "java.lang.NoSuchMethodError" becomes "java/lang/NoSuchMethodError" here, and getName turns it
// back.
jclass JNICALL getObjectClass(JNIEnv* env, jobject target) {
    State& s = State::of(env);
    Object* o = s.find(target);
    if (!o) return nullptr;
    std::string path = o->kind == Object::Kind::Class    ? "java/lang/Class"
                       : o->kind == Object::Kind::String ? "java/lang/String"
                                                         : o->name;
    for (char& c : path)
        if (c == '.') c = '/';
    return static_cast<jclass>(s.make({Object::Kind::Class, path, {}}));
}

// Returns the object's own characters rather than a copy, so they last only until the reference is
// deleted. That is why the release function has nothing to free.
const char* JNICALL getStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    Object* o = State::of(env).find(text);
    if (isCopy) *isCopy = JNI_FALSE;
    return o && o->kind == Object::Kind::String ? o->text.c_str() : nullptr;
}

void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}

// Deleting the reference destroys the object itself. Null and unknown references are passed over.
void JNICALL deleteLocalRef(JNIEnv* env, jobject ref) {
    auto& objects = State::of(env).objects;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (reinterpret_cast<jobject>(it->get()) == ref) {
            objects.erase(it);
            return;
        }
    }
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    return State::of(env).pending ? JNI_TRUE : JNI_FALSE;
}

// Each call hands out a fresh copy, which has to be deleted on its own. The copy outlives
// ExceptionClear, so a caller can clear first and then ask for the class name and message.
jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    State& s = State::of(env);
    return s.pending ? static_cast<jthrowable>(s.make(*s.pending)) : nullptr;
}

void JNICALL exceptionClear(JNIEnv* env) {
    State::of(env).pending.reset();
}

void JNICALL exceptionDescribe(JNIEnv*) {}

// The answer is dropped; a failure shows only as the pending exception.
void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass, jmethodID id, va_list list) {
    State& s = State::of(env);
    s.callHost(id, s.read(id, list));
}

void JNICALL callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list list;
    va_start(list, id);
    callStaticVoidMethodV(env, cls, id, list);
    va_end(list);
}

void JNICALL callStaticVoidMethodA(JNIEnv* env, jclass, jmethodID id, const jvalue* args) {
    State& s = State::of(env);
    s.callHost(id, s.read(id, args));
}

// A failed call returns JNI_FALSE, so a caller must check for an exception before trusting the
// answer.
jboolean JNICALL callStaticBooleanMethodV(JNIEnv* env, jclass, jmethodID id, va_list list) {
    State& s = State::of(env);
    return s.callHost(id, s.read(id, list)) ? JNI_TRUE : JNI_FALSE;
}

jboolean JNICALL callStaticBooleanMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list list;
    va_start(list, id);
    jboolean answer = callStaticBooleanMethodV(env, cls, id, list);
    va_end(list);
    return answer;
}

// Differs from the variadic form only in which read overload takes the arguments from the caller.
jboolean JNICALL callStaticBooleanMethodA(JNIEnv* env, jclass, jmethodID id, const jvalue* args) {
    State& s = State::of(env);
    return s.callHost(id, s.read(id, args)) ? JNI_TRUE : JNI_FALSE;
}

// Answers with the one environment for any thread and any version asked for. JNI_EDETACHED is not
// returned, so currentEnv gets its environment without attaching the thread.
jint JNICALL getEnv(JavaVM* vm, void** env, jint) {
    *env = &State::of(vm).envBlock.env;
    return JNI_OK;
}

jint JNICALL attachCurrentThread(JavaVM* vm, void** env, void*) {
    return getEnv(vm, env, JNI_VERSION_1_6);
}

// Attaching sets up nothing for a thread, so there is nothing to undo.
jint JNICALL detachCurrentThread(JavaVM*) {
    return JNI_OK;
}

jint JNICALL destroyJavaVM(JavaVM*) {
    return JNI_ERR;  // it lives as long as its owner, not as long as a caller wants
}

}  // namespace

// The tables start zeroed, and an entry not assigned here stays null. Code that needs a further
// JNI function must have it added here before calling it.
PlainHostVM::PlainHostVM(PlainHost& host) : state_(std::make_unique<State>(host)) {
    JNINativeInterface_& f = state_->functions;
    f.GetVersion = getVersion;
    f.FindClass = findClass;
    f.ExceptionOccurred = exceptionOccurred;
    f.ExceptionDescribe = exceptionDescribe;
    f.ExceptionClear = exceptionClear;
    f.ExceptionCheck = exceptionCheck;
    f.DeleteLocalRef = deleteLocalRef;
    f.GetObjectClass = getObjectClass;
    f.GetMethodID = getMethodID;
    f.CallObjectMethod = callObjectMethod;
    f.CallObjectMethodV = callObjectMethodV;
    f.GetStaticMethodID = getStaticMethodID;
    f.CallStaticVoidMethod = callStaticVoidMethod;
    f.CallStaticVoidMethodV = callStaticVoidMethodV;
    f.CallStaticVoidMethodA = callStaticVoidMethodA;
    // The variadic, V and A entries of a call belong together, since callers may come through any
    // of the three.
    f.CallStaticBooleanMethod = callStaticBooleanMethod;
    f.CallStaticBooleanMethodV = callStaticBooleanMethodV;
    f.CallStaticBooleanMethodA = callStaticBooleanMethodA;
    f.GetStringUTFChars = getStringUTFChars;
    f.ReleaseStringUTFChars = releaseStringUTFChars;
    JNIInvokeInterface_& i = state_->invoke;
    i.DestroyJavaVM = destroyJavaVM;
    i.AttachCurrentThread = attachCurrentThread;
    i.DetachCurrentThread = detachCurrentThread;
    i.GetEnv = getEnv;
    i.AttachCurrentThreadAsDaemon = attachCurrentThread;
    // Both blocks point into the State on the heap and can be filled only once it exists. Its
    // address stays fixed for the life of this object, so the pointers remain good.
    state_->envBlock = {{&state_->functions}, state_.get()};
    state_->vmBlock = {{&state_->invoke}, state_.get()};
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
PlainHostVM::~PlainHostVM() = default;

// The pointer is good only while this object lives, so setJavaVM must be given another VM or null
// before it is destroyed.
JavaVM* PlainHostVM::vm() {
    return &state_->vmBlock.vm;
}

JNIEnv* PlainHostVM::env() {
    return &state_->envBlock.env;
}

// Counts classes, strings and throwables alike. A count that is higher after a call than before it
// shows a reference that wasn't deleted.
int PlainHostVM::liveLocalReferences() const {
    return static_cast<int>(state_->objects.size());
}

}  // namespace engine
