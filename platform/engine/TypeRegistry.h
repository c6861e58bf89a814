#pragma once
// The type registry: what scene data and data assets may name. Each component type
// declares its fields and callable operations once, in a static Reflect function:
//
//   static void Reflect(engine::TypeInfo<ShopManager>& t) {
//       t.Field("refPos", &ShopManager::refPos)
//        .Method("MagnifyingGlassButton", &ShopManager::MagnifyingGlassButton);
//   }
//
// and is registered by name before any scene file uses it:
//
//   engine::RegisterType<ShopManager>("ShopManager");        // components
//   engine::RegisterAssetType<LevelDatasBase>("LevelDatasBase"); // data assets
//   engine::RegisterEnum<Levels>({{"Farm", Levels::Farm}, {"City", Levels::City}});
//
// Field types: bool, int, float, double, std::string, registered enums (by name), Vec2, Vec3,
// Color, Ref<Object>, Ref<T> and T* of components, Object*, T* of registered asset types
// (by asset name), EventBinding, structs with their own static Reflect, and std::vector of
// any of these. A Ref<Object> may point at a template object (the game copies it).
// Operations take no argument or one of bool, int, float, std::string, Object*.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

using Json = nlohmann::json;

// A scene file or data asset that cannot be loaded. Names the file, the object and the field.
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string file, std::string object, std::string field, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, object_, field_, reason_;
};

// ---------------- operations and their constant argument ----------------

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ToString(ArgKind kind);

struct Arg {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
    Ref<Object> o;

    static Arg None() { return {}; }
    static Arg Bool(bool v) { Arg a; a.kind = ArgKind::Bool; a.b = v; return a; }
    static Arg Int(int v) { Arg a; a.kind = ArgKind::Int; a.i = v; return a; }
    static Arg Float(float v) { Arg a; a.kind = ArgKind::Float; a.f = v; return a; }
    static Arg String(std::string v) { Arg a; a.kind = ArgKind::String; a.s = std::move(v); return a; }
    static Arg ObjectRef(Object* v) { Arg a; a.kind = ArgKind::Object; a.o.Reset(v); return a; }
};

// An ordered list of calls wired by scene data (target object, component type, operation,
// constant argument) and listeners added by code. Invoke runs them all in order.
// The component type "Object" names the target object itself (operation "SetActive").
class EventBinding {
public:
    struct Call {
        Ref<Object> target;
        std::string component;
        std::string operation;
        Arg argument;
    };

    void AddCall(Call call);
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    // Removes the listeners added by code; the wired calls stay.
    void RemoveAllListeners();
    void Invoke() const;

    std::vector<Call> calls() const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Points wired targets inside a copied template at the copy.
    void RemapReferences(const CloneMap& map);
    // The wired calls of `other`; listeners added by code stay with their binding.
    void CopyCalls(const EventBinding& other);
    // Same wired calls, in the same order.
    bool SameCalls(const EventBinding& other) const;

private:
    struct Entry {
        Call call;
        std::function<void()> fn;
        int id = 0; // 0: a wired call
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

// ---------------- reading values ----------------

// Resolves what a value names (objects, components, assets) while a scene file or data asset
// is read. Reading runs twice: a checking pass (applying() false, nothing is written and
// references resolve to nothing) and an applying pass that writes the values.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual bool applying() const = 0;
    // Throws a SceneFileError at the current file, object and field.
    [[noreturn]] void Fail(const std::string& reason) {
        Raise(reason);
        std::terminate(); // Raise always throws
    }
    virtual void Raise(const std::string& reason) = 0;
    virtual Object* ReadObject(const Json& value) = 0;
    // `cast` returns the component itself when it is of the wanted type, else nullptr.
    virtual Component* ReadComponent(const Json& value, Component* (*cast)(Component*),
                                     std::type_index wanted) = 0;
    virtual void* ReadAsset(const Json& value, std::type_index type) = 0;
    virtual void ReadBinding(const Json& value, EventBinding* out) = 0;
    // The field path in error messages ("items[3].name"). A part stays valid until its Leave
    // (a reader may keep the view).
    virtual void Enter(std::string_view part) = 0;
    // An element of a list: "[i]".
    virtual void EnterIndex(std::size_t i);
    virtual void Leave() = 0;
};

namespace detail {
void ReadBool(const Json& v, bool* out, FieldReader& r);
void ReadInt(const Json& v, int* out, FieldReader& r);
void ReadFloat(const Json& v, float* out, FieldReader& r);
void ReadDouble(const Json& v, double* out, FieldReader& r);
void ReadString(const Json& v, std::string* out, FieldReader& r);
void ReadVec2(const Json& v, Vec2* out, FieldReader& r);
void ReadVec3(const Json& v, Vec3* out, FieldReader& r);
void ReadColor(const Json& v, Color* out, FieldReader& r);
std::int64_t ReadEnum(const Json& v, std::type_index type, FieldReader& r);
std::size_t ArraySize(const Json& v, FieldReader& r);
const Json& ArrayAt(const Json& v, std::size_t i);
std::string IndexPart(std::size_t i);
bool IsNull(const Json& v);
} // namespace detail

template <class T> class TypeInfo;

// One field or operation of a type. `self` points at the registered type's instance
// (nullptr while checking).
struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, FieldReader& r)> read;
    std::function<void(void* self, const CloneMap& map)> remap; // empty when nothing to remap
    std::function<void(void* to, const void* from)> copy;       // copies made by Instantiate
    std::function<bool(const void* a, const void* b)> same;     // equal values
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const Arg& arg)> invoke;
};

// Fields and operations of one type.
class TypeDescription {
public:
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const std::vector<std::function<std::string(const void*)>>& checks() const { return checks_; }

    // Reads a JSON object of fields; unknown fields fail.
    void ReadFields(void* self, const Json& object, FieldReader& r) const;
    void Remap(void* self, const CloneMap& map) const;
    bool HasRemap() const;
    // Copies every field from `from` to `to` (instances of the registered type).
    void CopyFields(void* to, const void* from) const;
    // Whether every field of a and b holds the same value.
    bool SameFields(const void* a, const void* b) const;
    // Runs the type's load checks on a loaded instance: the first problem, or "".
    std::string RunChecks(const void* self) const;

protected:
    void AddField(FieldInfo f);
    void AddMethod(MethodInfo m);
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<FieldInfo> fields_;
    // Field name to its index in fields_ (data names fields on every read).
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> fieldIndex_;
    std::vector<MethodInfo> methods_;
    std::vector<std::function<std::string(const void*)>> checks_;
};

// ---------------- value codecs ----------------

template <class T>
concept Reflected = requires(TypeInfo<T>& t) { T::Reflect(t); };

template <class V, class Enable = void>
struct FieldCodec; // no codec: this type cannot be a field

template <class V>
const TypeDescription& StructDescription();

#define ENGINE_SIMPLE_CODEC(Type, Fn)                                                           \
    template <>                                                                                 \
    struct FieldCodec<Type> {                                                                   \
        static void Read(const Json& v, Type* out, FieldReader& r) { detail::Fn(v, out, r); }   \
        static constexpr bool kRemaps = false;                                                  \
        static void Remap(Type&, const CloneMap&) {}                                            \
        static void Copy(Type& to, const Type& from) { to = from; }                             \
        static bool Same(const Type& a, const Type& b) { return a == b; }                       \
    };
ENGINE_SIMPLE_CODEC(bool, ReadBool)
ENGINE_SIMPLE_CODEC(int, ReadInt)
ENGINE_SIMPLE_CODEC(float, ReadFloat)
ENGINE_SIMPLE_CODEC(double, ReadDouble)
ENGINE_SIMPLE_CODEC(std::string, ReadString)
ENGINE_SIMPLE_CODEC(Vec2, ReadVec2)
ENGINE_SIMPLE_CODEC(Vec3, ReadVec3)
ENGINE_SIMPLE_CODEC(Color, ReadColor)
#undef ENGINE_SIMPLE_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& v, E* out, FieldReader& r) {
        auto value = detail::ReadEnum(v, typeid(E), r);
        if (out) *out = static_cast<E>(value);
    }
    static constexpr bool kRemaps = false;
    static void Remap(E&, const CloneMap&) {}
    static void Copy(E& to, const E& from) { to = from; }
    static bool Same(E a, E b) { return a == b; }
};

namespace detail {
template <class T>
Component* CastTo(Component* c) {
    return dynamic_cast<T*>(c) ? c : nullptr;
}
// Pointer or Ref target: object, component or asset.
template <class T>
T* ReadPointer(const Json& v, FieldReader& r) {
    if constexpr (std::is_same_v<T, Object>) {
        return r.ReadObject(v);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(dynamic_cast<T*>(r.ReadComponent(v, &CastTo<T>, typeid(T))));
    } else {
        return static_cast<T*>(r.ReadAsset(v, typeid(T)));
    }
}
} // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_base_of_v<Lifetime, T>, "Ref fields point at objects or components");
    static void Read(const Json& v, Ref<T>* out, FieldReader& r) {
        T* p = detail::ReadPointer<T>(v, r);
        if (out) out->Reset(p);
    }
    static constexpr bool kRemaps = true;
    static void Remap(Ref<T>& ref, const CloneMap& map) {
        if (T* p = ref.Get())
            if (auto* copy = map.Find(p)) ref.Reset(copy);
    }
    static void Copy(Ref<T>& to, const Ref<T>& from) { to = from; }
    static bool Same(const Ref<T>& a, const Ref<T>& b) { return a.Get() == b.Get(); }
};

template <class T>
struct FieldCodec<T*> {
    static void Read(const Json& v, T** out, FieldReader& r) {
        T* p = detail::ReadPointer<T>(v, r);
        if (out) *out = p;
    }
    static constexpr bool kRemaps = std::is_base_of_v<Lifetime, T>;
    static void Remap(T*& p, const CloneMap& map) {
        if constexpr (kRemaps)
            if (p)
                if (auto* copy = map.Find(p)) p = copy;
    }
    static void Copy(T*& to, T* from) { to = from; }
    static bool Same(const T* a, const T* b) { return a == b; }
};

template <>
struct FieldCodec<EventBinding> {
    static void Read(const Json& v, EventBinding* out, FieldReader& r) { r.ReadBinding(v, out); }
    static constexpr bool kRemaps = true;
    static void Remap(EventBinding& b, const CloneMap& map) { b.RemapReferences(map); }
    static void Copy(EventBinding& to, const EventBinding& from) { to.CopyCalls(from); }
    static bool Same(const EventBinding& a, const EventBinding& b) { return a.SameCalls(b); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const Json& v, std::vector<V>* out, FieldReader& r) {
        std::size_t n = detail::ArraySize(v, r);
        if (out) {
            out->clear();
            out->resize(n);
        }
        for (std::size_t i = 0; i < n; ++i) {
            r.EnterIndex(i);
            FieldCodec<V>::Read(detail::ArrayAt(v, i), out ? &(*out)[i] : nullptr, r);
            r.Leave();
        }
    }
    static constexpr bool kRemaps = FieldCodec<V>::kRemaps;
    static void Remap(std::vector<V>& list, const CloneMap& map) {
        for (auto& e : list) FieldCodec<V>::Remap(e, map);
    }
    static void Copy(std::vector<V>& to, const std::vector<V>& from) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<V>::Copy(to[i], from[i]);
    }
    static bool Same(const std::vector<V>& a, const std::vector<V>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!FieldCodec<V>::Same(a[i], b[i])) return false;
        return true;
    }
};

// Structs with their own Reflect (nested values of components and assets).
template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && Reflected<S>>> {
    static void Read(const Json& v, S* out, FieldReader& r) { StructDescription<S>().ReadFields(out, v, r); }
    static constexpr bool kRemaps = true;
    static void Remap(S& s, const CloneMap& map) { StructDescription<S>().Remap(&s, map); }
    static void Copy(S& to, const S& from) { to = from; }
    static bool Same(const S& a, const S& b) { return StructDescription<S>().SameFields(&a, &b); }
};

// ---------------- declaring a type ----------------

namespace detail {
template <class P> struct ArgOf;
template <> struct ArgOf<bool> { static constexpr ArgKind kind = ArgKind::Bool; static bool Get(const Arg& a) { return a.b; } };
template <> struct ArgOf<int> { static constexpr ArgKind kind = ArgKind::Int; static int Get(const Arg& a) { return a.i; } };
template <> struct ArgOf<float> { static constexpr ArgKind kind = ArgKind::Float; static float Get(const Arg& a) { return a.f; } };
template <> struct ArgOf<std::string> { static constexpr ArgKind kind = ArgKind::String; static const std::string& Get(const Arg& a) { return a.s; } };
template <> struct ArgOf<std::string_view> { static constexpr ArgKind kind = ArgKind::String; static std::string_view Get(const Arg& a) { return a.s; } };
template <> struct ArgOf<Object*> { static constexpr ArgKind kind = ArgKind::Object; static Object* Get(const Arg& a) { return a.o.Get(); } };
template <class P> using ArgType = ArgOf<std::remove_cvref_t<P>>;
} // namespace detail

template <class T>
class TypeInfo : public TypeDescription {
public:
    // A data member of T or of one of its bases.
    template <class C, class V>
    TypeInfo& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* self, const Json& v, FieldReader& r) {
            FieldCodec<V>::Read(v, self ? &(static_cast<T*>(self)->*member) : nullptr, r);
        };
        if constexpr (FieldCodec<V>::kRemaps)
            f.remap = [member](void* self, const CloneMap& map) {
                FieldCodec<V>::Remap(static_cast<T*>(self)->*member, map);
            };
        f.copy = [member](void* to, const void* from) {
            FieldCodec<V>::Copy(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member);
        };
        f.same = [member](const void* a, const void* b) {
            return FieldCodec<V>::Same(static_cast<const T*>(a)->*member, static_cast<const T*>(b)->*member);
        };
        AddField(std::move(f));
        return *this;
    }

    // A value set through a getter and a setter (transforms).
    template <class C, class G, class S>
    TypeInfo& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T>);
        using V = std::remove_cvref_t<G>;
        return Property<V>(std::move(name), [getter](const T& t) -> V { return (t.*getter)(); },
                           [setter](T& t, const V& v) { (t.*setter)(v); });
    }

    // A value read and set through functions of the instance (no copy remapping).
    template <class V>
    TypeInfo& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [get, set](void* self, const Json& v, FieldReader& r) {
            if (!self) {
                FieldCodec<V>::Read(v, nullptr, r);
                return;
            }
            T* t = static_cast<T*>(self);
            V value = get(*t);
            FieldCodec<V>::Read(v, &value, r);
            set(*t, value);
        };
        f.copy = [get, set](void* to, const void* from) { set(*static_cast<T*>(to), get(*static_cast<const T*>(from))); };
        f.same = [get](const void* a, const void* b) {
            return FieldCodec<V>::Same(get(*static_cast<const T*>(a)), get(*static_cast<const T*>(b)));
        };
        AddField(std::move(f));
        return *this;
    }

    // An operation scene data may call by name: no argument or one constant argument.
    template <class C, class R>
    TypeInfo& Method(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        AddMethod({std::move(name), ArgKind::None, [fn](void* self, const Arg&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    template <class C, class R, class P>
    TypeInfo& Method(std::string name, R (C::*fn)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using A = detail::ArgType<P>;
        AddMethod({std::move(name), A::kind, [fn](void* self, const Arg& a) { (static_cast<T*>(self)->*fn)(A::Get(a)); }});
        return *this;
    }
    template <class C, class R>
    TypeInfo& Method(std::string name, R (C::*fn)() const) {
        static_assert(std::is_base_of_v<C, T>);
        AddMethod({std::move(name), ArgKind::None, [fn](void* self, const Arg&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    // An operation written as a function of the instance.
    template <class P>
    TypeInfo& Operation(std::string name, std::function<void(T&, P)> fn) {
        using A = detail::ArgType<P>;
        AddMethod({std::move(name), A::kind, [fn](void* self, const Arg& a) { fn(*static_cast<T*>(self), A::Get(a)); }});
        return *this;
    }
    TypeInfo& Operation(std::string name, std::function<void(T&)> fn) {
        AddMethod({std::move(name), ArgKind::None, [fn](void* self, const Arg&) { fn(*static_cast<T*>(self)); }});
        return *this;
    }

    // A check run once a scene file has set every field of every object: returns the
    // problem, or "" when there is none. A problem fails the load like a bad value.
    TypeInfo& Check(std::function<std::string(const T&)> fn) {
        checks_.push_back([fn](const void* self) { return fn(*static_cast<const T*>(self)); });
        return *this;
    }
};

template <class V>
const TypeDescription& StructDescription() {
    static const TypeInfo<V> info = [] {
        TypeInfo<V> t;
        V::Reflect(t);
        return t;
    }();
    return info;
}

// ---------------- the registry ----------------

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    TypeDescription description;
    bool behaviour = false;
    bool transform = false; // Transform / RectTransform: every object has one, never added
    Component* (*cast)(Component*) = nullptr; // the component when it is of this type
    void* (*self)(Component*) = nullptr;      // the registered type's `this`
    Component* (*add)(Object&) = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;
    // A default instance, made on first use (to test a type against another without an object).
    Component* prototype() const;
    mutable std::unique_ptr<Component> prototype_;
};

struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    TypeDescription description;
    std::shared_ptr<void> (*make)() = nullptr;
};

class TypeRegistry {
public:
    // The registry, with the engine's own types registered.
    static TypeRegistry& Instance();

    // Fields and operations come from T::Reflect, or from `reflect` when given.
    template <class T> void Register(std::string name, void (*reflect)(TypeInfo<T>&) = nullptr);
    template <class T> void RegisterAsset(std::string name);
    template <class E> void RegisterEnum(std::vector<std::pair<std::string, E>> names);

    // Every registered component type, in registration order.
    std::vector<const ComponentType*> ComponentTypes() const;
    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    // The registered type of a component (its exact type), or nullptr.
    const ComponentType* TypeOf(const Component& c) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;
    // Enum value names; nullptr when the enum is not registered.
    const std::vector<std::pair<std::string, std::int64_t>>* EnumNames(std::type_index type) const;

    // Why a call from scene data cannot be made, or "" when it can. The component type
    // "Object" names the target object itself.
    std::string CheckCall(std::string_view component, std::string_view operation, ArgKind given) const;
    // The operation scene data names, or nullptr with the reason in `why`.
    const MethodInfo* FindOperation(std::string_view component, std::string_view operation,
                                    std::string* why = nullptr) const;
    // The registered name of a type, or its readable C++ name.
    std::string NameOf(std::type_index type) const;
    // Calls `operation` on the first component of `target` of the named type.
    // Returns false (and logs) when there is no such component or operation.
    bool Call(Object& target, std::string_view component, std::string_view operation, const Arg& arg) const;
    // Calls `operation` on every registered component of `target` that has it (animation
    // clip events). Returns how many were called.
    int CallOnObject(Object& target, std::string_view operation, const Arg& arg) const;

    // Points references of a registered component inside a copied template at the copy.
    static void RemapComponent(Component& c, const CloneMap& map);
    // A copy of a registered component: a new one of its type with every field copied;
    // nullptr for transforms and types that are not registered.
    std::unique_ptr<Component> Copy(const Component& c) const;

private:
    TypeRegistry();
    void Add(std::unique_ptr<ComponentType> type);
    void AddAsset(std::unique_ptr<AssetType> type);
    void AddEnum(std::type_index type, std::vector<std::pair<std::string, std::int64_t>> names);
    struct Tables;
    std::unique_ptr<Tables> tables_;

public:
    ~TypeRegistry();
};

template <class T>
void TypeRegistry::Register(std::string name, void (*reflect)(TypeInfo<T>&)) {
    static_assert(std::is_base_of_v<Component, T>, "registered component types derive from Component");
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = typeid(T);
    t->behaviour = std::is_base_of_v<Behaviour, T>;
    t->transform = std::is_base_of_v<Transform, T>;
    t->cast = &detail::CastTo<T>;
    t->self = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        if constexpr (!std::is_base_of_v<Transform, T>)
            t->add = [](Object& o) -> Component* { return o.AddComponent<T>(); };
        t->make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    TypeInfo<T> info;
    if (reflect)
        reflect(info);
    else if constexpr (Reflected<T>)
        T::Reflect(info);
    if constexpr (std::is_base_of_v<Behaviour, T>)
        if (!info.FindField("enabled")) info.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
    static_cast<TypeDescription&>(t->description) = std::move(static_cast<TypeDescription&>(info));
    Add(std::move(t));
}

template <class T>
void TypeRegistry::RegisterAsset(std::string name) {
    auto t = std::make_unique<AssetType>();
    t->name = std::move(name);
    t->type = typeid(T);
    t->make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    TypeInfo<T> info;
    if constexpr (Reflected<T>) T::Reflect(info);
    static_cast<TypeDescription&>(t->description) = std::move(static_cast<TypeDescription&>(info));
    AddAsset(std::move(t));
}

template <class E>
void TypeRegistry::RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (auto& [n, v] : names) out.emplace_back(std::move(n), static_cast<std::int64_t>(v));
    AddEnum(typeid(E), std::move(out));
}

// Registering again under the same name is harmless; a second type under a taken name,
// or a second name for a type, throws std::logic_error.
template <class T>
void RegisterType(std::string name, void (*reflect)(TypeInfo<T>&) = nullptr) {
    TypeRegistry::Instance().Register<T>(std::move(name), reflect);
}
template <class T>
void RegisterAssetType(std::string name) {
    TypeRegistry::Instance().RegisterAsset<T>(std::move(name));
}
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    TypeRegistry::Instance().RegisterEnum<E>(std::move(names));
}

// Registers the engine's own types (transforms, camera, tap area, canvas, sprite renderer).
// Instance() calls it; defined with the core registrations.
void RegisterCoreTypes(TypeRegistry& registry);

} // namespace engine
