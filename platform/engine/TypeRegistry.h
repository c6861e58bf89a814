#pragma once
// The type registry: what scene data and data assets may name. A type declares its fields and
// operations in its Reflect (Reflect.h) and is registered by name before any scene file uses it:
//
//   engine::RegisterType<ShopManager>("ShopManager");        // components
//   engine::RegisterAssetType<LevelDatasBase>("LevelDatasBase"); // data assets
//   engine::RegisterEnum<Levels>({{"Farm", Levels::Farm}, {"City", Levels::City}});
//
// The registered name is the type's only name: Component::TypeName answers it.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/EventBinding.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneFileError.h"

namespace engine {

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
