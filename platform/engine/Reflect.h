#pragma once
// What a type declares about itself for scene data: its fields and callable operations, once,
// in a static Reflect function:
//
//   static void Reflect(engine::TypeInfo<ShopManager>& t) {
//       t.Field("refPos", &ShopManager::refPos)
//        .Method("MagnifyingGlassButton", &ShopManager::MagnifyingGlassButton);
//   }
//
// A base class whose fields its derived types take too declares them in a template
//
//   template <class T> static void ReflectCommon(engine::TypeInfo<T>& t) { t.Field("_item", &T::_item); }
//
// and each derived type's Reflect calls it. Registering a type by name is TypeRegistry.h's.
//
// Field types: bool, int, float, double, std::string, registered enums (by name), Vec2, Vec3,
// Color, Ref<Object>, Ref<T> and T* of components, Object*, T* of registered asset types
// (by asset name), EventBinding, structs with their own static Reflect, and std::vector of
// any of these. A Ref<Object> may point at a template object (the game copies it).
// Operations take no argument or one of bool, int, float, std::string, Object*.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/EventBinding.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

template <class T> class TypeInfo;

// ---------------- fields and operations of a type ----------------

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

} // namespace engine
