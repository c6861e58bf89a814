#pragma once
// Scene objects: a name, a place in the hierarchy and components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;

class Object : public Lifetime {
public:
    ~Object() override;
    // Children and components are uniquely owned and hold pointers back to this object, so it can
    // be neither copied nor moved.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    std::int64_t GetInstanceID() const { return instanceId_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Do not keep this reference across MakeRect, which destroys the plain transform and puts
    // another in its place.
    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;
    // Replaces the plain transform by a rect transform (interface objects).
    RectTransform& MakeRect();

    Object* parent() const { return parent_; }
    void SetParent(Object* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Object* ancestor) const;
    // Direct child with this exact name (names are never parsed as paths).
    Object* FindChild(std::string_view name) const;

    Residence residence() const { return residence_; }
    // Marked once it or an ancestor it still sits under is to be destroyed, and after.
    bool IsMarkedForDestroy() const { return lifeState() != LifeState::Alive; }
    Engine& engine() const { return *engine_; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then each ancestor.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // Self and descendants in hierarchy order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls fn on this object and every descendant, in hierarchy order.
    void Visit(const std::function<void(Object&)>& fn);
    void Visit(const std::function<void(const Object&)>& fn) const;

private:
    friend class Engine;
    friend class Component;
    friend class Behaviour;
    // Private, so construction is left to the friends; a new object starts Detached, outside any
    // hierarchy.
    Object(Engine& engine, std::string name);
    Component* AttachComponent(std::unique_ptr<Component> c, std::unique_ptr<Component> (*clone)(const Component&));
    void RefreshActive(bool parentActive);

    Engine* engine_;
    std::string name_;
    static constexpr std::string_view kUntagged = "Untagged";
    std::string tag_{kUntagged};
    std::int64_t instanceId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Residence residence_ = Residence::Detached;
    Object* parent_ = nullptr;
    // The vector order is the sibling order, and it also decides the order of Visit and of the
    // child searches.
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_; // [0] is the transform
    // Non-owning alias of components_[0]; both must change together, as in MakeRect.
    Transform* transform_ = nullptr;
};

// Shows or hides the object a handle points at; an empty handle (never set, or its object
// gone) is left alone.
inline void SetActive(const Ref<Object>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}

// Shows or hides the object a component is on; no component, nothing happens.
inline void SetObjectActive(Component* c, bool on) {
    if (c) c->object().SetActive(on);
}
template <class C>
void SetObjectActive(const Ref<C>& c, bool on) {
    SetObjectActive(c.Get(), on);
}

// ---- templates ----

namespace detail {
// The static_cast requires c to be exactly a T. That holds because the function is stored on the
// component at the moment a T is created.
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    // Decided at compile time, so component types that cannot be copied still compile here and
    // simply clone to null.
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
    else
        return nullptr;
}
} // namespace detail

// Defined here rather than with Component because the body needs the complete Object type.
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // The last place where the concrete type is known; from here on the component is held as a
    // Component, so its clone function has to be picked now.
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...),
                                           &detail::CloneComponent<T>));
}

template <class T>
T* Object::GetComponent() const {
    // Attachment order decides which match wins. Disabled components are found as well, since
    // enabled state is not looked at.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
    for (const Object* o = this; o; o = o->parent_) {
        // Skips only this level and keeps climbing: an inactive object can still have active
        // ancestors.
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    // The whole branch can be cut here, because no descendant of an inactive object is active in
    // the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    // Depth first: a match deep under the first child is returned before one directly on the
    // second.
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit([&](const Object& o) {
        // Leaves only this callback; Visit still goes on into the children, which are inactive too
        // and return here in turn.
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (const auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

} // namespace engine
