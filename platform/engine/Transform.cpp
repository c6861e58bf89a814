#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace engine {

// ---------------- Transform ----------------


Transform* Transform::parent() const {
    Object* p = object().parent();
    return p ? &p->transform() : nullptr;
}
int Transform::childCount() const { return object().childCount(); }
Transform& Transform::GetChild(int index) const { return object().GetChild(index)->transform(); }

Vec3 Transform::position() const {
    if (auto* p = parent()) return p->TransformPoint(localPosition());
    return localPosition();
}

void Transform::SetPosition(Vec3 world) {
    if (auto* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

Quat Transform::rotation() const {
    if (auto* p = parent()) return p->rotation() * localRotation_;
    return localRotation_;
}

void Transform::SetRotation(Quat q) {
    if (auto* p = parent())
        localRotation_ = p->rotation().Inverse() * q;
    else
        localRotation_ = q;
}

Vec3 Transform::lossyScale() const {
    if (auto* p = parent()) return Vec3::Scale(p->lossyScale(), localScale_);
    return localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation().Rotate(Vec3::Scale(lossyScale(), local));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3::SafeDivide(rotation().Inverse().Rotate(world - position()), lossyScale());
}

// ---------------- RectTransform ----------------

const RectTransform* RectTransform::ParentRect() const {
    Object* p = object().parent();
    return p ? p->rectTransform() : nullptr;
}

bool RectTransform::RootPlacementOf(RootPlacement& out) const {
    if (object().parent()) return false;
    auto* canvas = object().GetComponent<Canvas>();
    if (!canvas) return false;
    out.size = canvas->size();
    Camera* cam = object().engine().mainCamera();
    if (!cam) {
        out.position = {out.size.x / 2, out.size.y / 2, 0};
        out.scale = 1;
        return true;
    }
    Vec3 c = cam->transform().position();
    out.position = {c.x, c.y, c.z + canvas->planeDistance};
    out.scale = cam->worldPerPixel() * canvas->scaleFactor;
    return true;
}

Vec2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect()) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    return {};
}

Rect RectTransform::rect() const {
    Vec2 size;
    RootPlacement root;
    if (RootPlacementOf(root)) {
        size = root.size;
    } else {
        Vec2 ps = ParentSize();
        size = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    auto* p = ParentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 minA{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 maxA{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {minA.x + (maxA.x - minA.x) * pivot_.x, minA.y + (maxA.y - minA.y) * pivot_.y};
}

Vec3 RectTransform::localPosition() const {
    if (!ParentRect()) return Transform::localPosition();
    Vec2 ref = AnchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, anchoredZ_};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    if (!ParentRect()) {
        Transform::SetLocalPosition(p);
        return;
    }
    Vec2 ref = AnchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
    anchoredZ_ = p.z;
}

Vec3 RectTransform::position() const {
    RootPlacement root;
    if (RootPlacementOf(root)) return root.position;
    return Transform::position();
}

void RectTransform::SetPosition(Vec3 p) {
    RootPlacement root;
    if (RootPlacementOf(root)) return; // a root canvas follows the camera
    Transform::SetPosition(p);
}

Vec3 RectTransform::lossyScale() const {
    RootPlacement root;
    if (RootPlacementOf(root)) return Vec3::Scale(Vec3{root.scale, root.scale, root.scale}, localScale_);
    return Transform::lossyScale();
}

Rect RectTransform::worldRect() const {
    Rect r = rect();
    Vec3 a = TransformPoint({r.x, r.y, 0});
    Vec3 b = TransformPoint({r.x + r.width, r.y + r.height, 0});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

} // namespace engine
