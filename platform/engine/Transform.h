#pragma once
// Transforms: position, rotation and scale in the hierarchy; rect transforms for interface objects.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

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

} // namespace engine
