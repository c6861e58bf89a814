/*
 * Computes world position, rotation, scale and rectangles from local values on demand and caches
 * them per transform. Setters store a local value and call Changed(); readers go through World(),
 * which recomputes a dirty cache after its parent's. A clean transform therefore has clean
 * ancestors, and a dirty one has dirty descendants. Rects at the root may also depend on a canvas,
 * the screen and the camera, which change without any setter here, so World() compares those
 * inputs on each read.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {
bool Same(const Quat& a, const Quat& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The order is scale, rotate, move. With position 10, scale 2 and no rotation, a local x of 3
// lands at 16.
Vec3 ApplyTo(const Vec3& position, const Quat& rotation, const Vec3& scale, Vec3 local) {
    return position + rotation.Rotate(Vec3::Scale(scale, local));
}
} // namespace

// ---------------- Transform ----------------

Transform* Transform::parent() const {
    Object* p = object_ ? object_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}
int Transform::childCount() const { return object().childCount(); }
Transform& Transform::GetChild(int index) const { return object().GetChild(index)->transform(); }

// Stops at a child that is already dirty, since everything below it is dirty too. Const because it
// touches only the cache, so readers can call it.
void Transform::MarkSubtreeChanged() const {
    cache_.value.dirty = true;
    if (!object_) return;
    for (const auto& child : object_->children()) {
        const Transform& t = child->transform();
        if (!t.cache_.value.dirty) t.MarkSubtreeChanged();
    }
}

const Transform::Cache& Transform::World() const {
    const Cache& c = cache_.value;
    if (!c.dirty) {
        const Transform* root = c.root;
        // The root's outside inputs may have changed since this cache was filled. CheckPlacement
        // then marks the root's whole subtree, this transform included, so dirty is tested a
        // second time.
        if (root->isRect_) static_cast<const RectTransform*>(root)->CheckPlacement();
        if (!c.dirty) return c;
    }
    Recompute();
    return c;
}

void Transform::Recompute() const {
    Cache& c = cache_.value;
    if (const Transform* p = parent()) {
        // Brings the parent up to date first, and through it all ancestors, before anything is
        // derived from it.
        const Cache& pc = p->World();
        c.root = pc.root;
        if (isRect_)
            static_cast<const RectTransform*>(this)->ComputeUnder(*p, pc, c);
        else
            c.local = localPosition_;
        c.position = ApplyTo(pc.position, pc.rotation, pc.scale, c.local);
        c.rotation = pc.rotation * localRotation_;
        c.scale = Vec3::Scale(pc.scale, localScale_);
    } else {
        c.root = this;
        c.local = localPosition_;
        c.position = localPosition_;
        c.rotation = localRotation_;
        c.scale = localScale_;
        // Comes after the plain values because a root with a canvas overwrites position and scale;
        // the rotation stays.
        if (isRect_) static_cast<const RectTransform*>(this)->ComputeRoot(c);
    }
    c.inverseRotation = c.rotation.Inverse();
    if (isRect_) {
        const Rect& r = c.rect;
        Vec3 a = ApplyTo(c.position, c.rotation, c.scale, {r.x, r.y, 0});
        Vec3 b = ApplyTo(c.position, c.rotation, c.scale, {r.x + r.width, r.y + r.height, 0});
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        // A negative scale swaps the corners, and min and max keep the size positive: position 10,
        // scale -2 and a rect from -1 to 3 give corners 12 and 4, so x is 4 and the width 8.
        c.worldRect = {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    ++c.stamp;
    c.dirty = false;
}

Vec3 Transform::localPosition() const {
    // Under a parent a rect's place may come from its anchors, so the computed value is returned
    // rather than the stored field.
    if (isRect_ && parent()) return World().local;
    return localPosition_;
}

void Transform::SetLocalPosition(Vec3 p) {
    const Transform* par = parent();
    if (isRect_ && par && par->isRect_) {
        auto& self = static_cast<RectTransform&>(*this);
        // Under a rect parent the offset from the anchor point is stored, the reverse of
        // ComputeUnder. With the anchor point at x = 50, setting 40 stores -10, and 50 - 10 gives
        // 40 again.
        Vec2 ref = self.AnchorReference(par->World().rect);
        Vec2 anchored{p.x - ref.x, p.y - ref.y};
        if (anchored == self.anchoredPosition_ && p.z == self.anchoredZ_) return;
        self.anchoredPosition_ = anchored;
        self.anchoredZ_ = p.z;
    } else {
        if (p == localPosition_) return;
        localPosition_ = p;
    }
    Changed();
}

void Transform::SetLocalRotation(Quat q) {
    if (Same(q, localRotation_)) return;
    localRotation_ = q;
    Changed();
}

void Transform::SetPosition(Vec3 world) {
    if (const Transform* p = parent()) {
        SetLocalPosition(p->InverseTransformPoint(world));
        return;
    }
    if (isRect_ && static_cast<const RectTransform*>(this)->CurrentInputs().canvas) return; // a root canvas follows the camera
    SetLocalPosition(world);
}

// The world rotation is parent times local, so the parent's inverse goes on the left to get the
// local one.
void Transform::SetRotation(Quat q) {
    if (const Transform* p = parent())
        SetLocalRotation(p->rotation().Inverse() * q);
    else
        SetLocalRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Cache& c = World();
    return ApplyTo(c.position, c.rotation, c.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Cache& c = World();
    // Undoes ApplyTo in reverse order: move, rotate, scale. The 16 from the example there becomes
    // (16 - 10) / 2 = 3.
    return Vec3::SafeDivide(c.inverseRotation.Rotate(world - c.position), c.scale);
}

// ---------------- RectTransform ----------------

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

RectTransform::PlacementInputs RectTransform::CurrentInputs() const {
    PlacementInputs in;
    // Only roots depend on outside inputs; a child gets default values, which name no canvas.
    if (!object_ || object_->parent()) return in;
    RootCache& r = root_.value;
    // A search that found no canvas is remembered as well, so a plain root is not searched again
    // on each read.
    if (!r.canvasKnown || (r.hadCanvas && !r.canvas)) { // unknown, or destroyed since
        r.canvas.Reset(object_->GetComponent<Canvas>());
        r.canvasKnown = true;
        r.hadCanvas = r.canvas.Get() != nullptr;
    }
    const Canvas* canvas = r.canvas.Get();
    if (!canvas) return in;
    in.canvas = canvas;
    Engine& e = object_->engine();
    in.screenWidth = e.screenWidth();
    in.screenHeight = e.screenHeight();
    in.scaleFactor = canvas->scaleFactor;
    in.planeDistance = canvas->planeDistance;
    if (const Camera* cam = e.mainCamera()) {
        in.camera = cam;
        in.cameraPosition = cam->transform().position();
        // ComputeRoot does not read this field; it is recorded so that a change of zoom makes the
        // inputs differ.
        in.orthographicSize = cam->orthographicSize;
    }
    return in;
}

void RectTransform::CheckPlacement() const {
    if (!(CurrentInputs() == root_.value.inputs)) MarkSubtreeChanged();
}

void RectTransform::ComputeRoot(Cache& c) const {
    // Stores the very inputs this placement uses, so the next CheckPlacement finds a difference
    // only if something has changed since.
    root_.value.inputs = CurrentInputs();
    const PlacementInputs& in = root_.value.inputs;
    Vec2 size = sizeDelta_; // a rect at the root without a canvas has no parent size to stretch over
    if (in.canvas) {
        size = in.canvas->size();
        if (in.camera) {
            c.position = {in.cameraPosition.x, in.cameraPosition.y, in.cameraPosition.z + in.planeDistance};
            float scale = in.camera->worldPerPixel() * in.scaleFactor;
            c.scale = Vec3::Scale(Vec3{scale, scale, scale}, localScale_);
        } else {
            // Without a camera one unit is one pixel: a canvas of 800 by 600 sits at (400, 300).
            c.position = {size.x / 2, size.y / 2, 0};
            c.scale = localScale_;
        }
    }
    // The rect is relative to the pivot, which is the local origin: width 100 and pivot 0.25 span
    // -25 to 75.
    c.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    Vec2 minA{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 maxA{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    // The pivot picks the point between the two anchors; when they coincide, it has no effect.
    return {minA.x + (maxA.x - minA.x) * pivot_.x, minA.y + (maxA.y - minA.y) * pivot_.y};
}

void RectTransform::ComputeUnder(const Transform& parent, const Cache& pc, Cache& c) const {
    Vec2 ps;
    if (parent.isRect()) {
        Vec2 ref = AnchorReference(pc.rect);
        c.local = {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, anchoredZ_};
        ps = {pc.rect.width, pc.rect.height};
    } else {
        c.local = localPosition_;
    }
    // The anchors give a share of the parent's size and sizeDelta_ is added: anchors 0 and 1 in a
    // width of 100 with a delta of -20 give 80. Equal anchors leave sizeDelta_ alone as the size.
    Vec2 size{(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    c.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

} // namespace engine
