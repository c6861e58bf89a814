#pragma once
// Transforms: position, rotation and scale in the hierarchy; rect transforms for interface objects.
//
// World values (and, for rect transforms, rectangles and anchored local positions) are cached.
// A change to a transform marks it and its descendants dirty; a dirty transform recomputes
// from its parent's cache when asked. Invariant: the parent of a clean transform is clean, so
// marking stops at transforms already dirty. A root canvas also depends on things that cannot
// tell it they changed (the main camera, the screen, the canvas's public fields): its
// placement inputs are compared at each query below it.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Camera;
class Canvas;

// State derived from where a component sits (caches): a copy sits elsewhere, so it starts
// from a fresh T instead.
template <class T>
struct NotCopied {
    T value;
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) {
        value = T{};
        return *this;
    }
};

// Position, rotation and scale relative to the parent object.
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    // For a rect transform under a rect transform: the point its anchors and anchored
    // position give, in the parent's space.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Update(localScale_, s); }

    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 p);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const { return World().scale; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Hierarchy shortcuts.
    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;

    bool isRect() const { return isRect_; }
    // A number that changes whenever the world values are computed again (after a change to
    // this transform or above it, or a canvas placement): equal stamps, equal world values.
    std::uint32_t worldStamp() const { return World().stamp; }
    // Whether worldStamp() would still be `stamp`, without recomputing (false when unsure).
    bool StillAt(std::uint32_t stamp) const {
        const Cache& c = cache_.value;
        return !c.dirty && c.stamp == stamp && c.root && !c.root->isRect_;
    }
    // Marks this transform and every descendant dirty, whatever their state (the hierarchy
    // calls this when an object moves to another parent or its transform is replaced).
    void MarkSubtreeChanged() const;

protected:
    // What a transform last computed.
    struct Cache {
        Vec3 position;
        Quat rotation;
        Quat inverseRotation;
        Vec3 scale;
        Vec3 local;          // effective local position
        Rect rect;           // rect transforms: own rectangle
        Rect worldRect;      // rect transforms: the rectangle's world bounds
        const Transform* root = nullptr;
        std::uint32_t stamp = 0; // counts the recomputations
        bool dirty = true;
    };

    const Cache& World() const;
    // After a change to this transform's own fields.
    void Changed() const {
        if (!cache_.value.dirty) MarkSubtreeChanged();
    }
    template <class T>
    void Update(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    bool isRect_ = false;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();

private:
    void Recompute() const;
    mutable NotCopied<Cache> cache_;
};

// Placement of an interface object inside its parent's rectangle. Units are
// canvas pixels; a canvas at the root maps them into the world.
class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }
    RectTransform(const RectTransform&) = default;

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) { Update(anchoredPosition_, p); }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) { Update(sizeDelta_, s); }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { Update(pivot_, p); }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    float anchoredZ() const { return anchoredZ_; }
    void SetAnchoredZ(float z) { Update(anchoredZ_, z); }

    // The rectangle in this object's own space (its pivot at the origin).
    Rect rect() const { return World().rect; }
    // The rectangle's corners in world space: bottom-left and top-right.
    Rect worldRect() const { return World().worldRect; }

    // The object's components changed: a root looks for its canvas again.
    void ForgetCanvas() const { root_.value.canvasKnown = false; }

private:
    friend class Transform;

    // What a root placement was computed from; compared at each query below the root.
    struct PlacementInputs {
        const Canvas* canvas = nullptr;
        const Camera* camera = nullptr;
        Vec3 cameraPosition;
        float orthographicSize = 0;
        int screenWidth = 0, screenHeight = 0;
        float scaleFactor = 0, planeDistance = 0;
        bool operator==(const PlacementInputs&) const = default;
    };
    struct RootCache {
        PlacementInputs inputs;
        Ref<Canvas> canvas;
        bool canvasKnown = false;
        bool hadCanvas = false;
    };

    PlacementInputs CurrentInputs() const;
    // A root canvas whose inputs moved marks its subtree dirty.
    void CheckPlacement() const;
    // Fills the root's world values and rectangle.
    void ComputeRoot(Cache& c) const;
    // Fills rectangle and local position under `parent`.
    void ComputeUnder(const Transform& parent, const Cache& pc, Cache& c) const;
    Vec2 AnchorReference(const Rect& parentRect) const;

    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    float anchoredZ_ = 0;
    mutable NotCopied<RootCache> root_;
};

} // namespace engine
