#pragma once
// Scene objects, their components and transforms.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class Object;
class Transform;
class RectTransform;
struct PointerEvent;

// Where an object lives: the loaded scene, the whole run, or a template that is only copied.
enum class Residence { Scene, Persistent, Template, Detached };

// Maps objects and components of a template to their copies while instantiating.
struct CloneMap {
    std::unordered_map<const void*, void*> map;
    template <class T>
    T* Find(const T* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : static_cast<T*>(it->second);
    }
};

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& o) : Lifetime(o) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    std::int64_t GetInstanceID() const { return instanceId_; }

    template <class T> T* GetComponent() const;

    // Interface elements that take pointer presses override this.
    virtual bool IsPointerTarget() const { return false; }
    // Called on a copy made from a template: point references into the template at the copy.
    virtual void RemapReferences(const CloneMap& map);
    // The type name scene data uses; empty for types never named by data.
    virtual std::string_view TypeName() const { return {}; }

    // Set by the type registry: remaps the references of any registered component.
    static inline void (*referenceRemapper)(Component&, const CloneMap&) = nullptr;

protected:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    std::int64_t instanceId_ = 0;
    bool destroyMarked_ = false;
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
};

// A component with engine callbacks. The game's scripts derive from it.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Gets per-frame and physics callbacks (its first frame has run).
    bool receivesFrames() const { return started_ && isActiveAndEnabled(); }

    // Engine callbacks, in the order they first come.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Runs `routine` up to its first wait; it stops when this behaviour is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Starts the routine this behaviour names `name` (see RoutineByName).
    RoutineHandle StartRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RunningRoutines() const;

    // Routines that scene data may start by name.
    virtual Routine RoutineByName(std::string_view) { return {}; }

private:
    friend class Engine;
    friend class Object;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool created_ = false;     // creation callback ran
    bool enableCalled_ = false; // enable ran without a matching disable
    bool started_ = false;     // first-frame callback ran
    bool startQueued_ = false;
    std::size_t slot_ = 0;     // index in the engine's behaviour list
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::size_t routinesCompactAt_ = 16;
};

// Pointer handlers: the receiver of an event is the nearest object, from the one hit
// up through its ancestors, with a behaviour implementing the handler.
struct PointerEvent {
    Vec2 position;      // screen pixels
    Vec2 pressPosition; // where the press began
    Object* pressed = nullptr;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent* event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent* event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent* event) = 0;
};

// Position, rotation and scale relative to the parent object.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation_ = Quat::Euler(e); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    virtual Vec3 position() const;
    virtual void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    virtual Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Hierarchy shortcuts.
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;

protected:
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
};

// Placement of an interface object inside its parent's rectangle. Units are
// canvas pixels; a canvas at the root maps them into the world.
class RectTransform : public Transform {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    float anchoredZ() const { return anchoredZ_; }
    void SetAnchoredZ(float z) { anchoredZ_ = z; }

    // The rectangle in this object's own space (its pivot at the origin).
    Rect rect() const;
    // The rectangle's corners in world space: bottom-left and top-right.
    Rect worldRect() const;

    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;
    Vec3 position() const override;
    void SetPosition(Vec3 p) override;
    Vec3 lossyScale() const override;

    // Where a root canvas puts its rectangle in the world.
    struct RootPlacement {
        Vec3 position;
        float scale = 1;
        Vec2 size;
    };

private:
    bool RootPlacementOf(RootPlacement& out) const;
    const RectTransform* ParentRect() const;
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const; // parent-local point the anchored position is measured from

    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    float anchoredZ_ = 0;
};

// Anything that draws: sorted by layer, then order in layer.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer&) = default;
    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // World bounds of what is drawn; false when nothing is.
    virtual bool GetBounds(Rect&) const { return false; }
};

class Object : public Lifetime {
public:
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    std::int64_t GetInstanceID() const { return instanceId_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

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
    bool IsMarkedForDestroy() const { return destroyMarked_; }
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
    Object(Engine& engine, std::string name);
    Component* AttachComponent(std::unique_ptr<Component> c, std::unique_ptr<Component> (*clone)(const Component&));
    void RefreshActive(bool parentActive);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::int64_t instanceId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyMarked_ = false;
    Residence residence_ = Residence::Detached;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_; // [0] is the transform
    Transform* transform_ = nullptr;
};

// ---- templates ----

namespace detail {
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
    else
        return nullptr;
}
} // namespace detail

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...),
                                           &detail::CloneComponent<T>));
}

template <class T>
T* Object::GetComponent() const {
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
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit([&](const Object& o) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (const auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

} // namespace engine
