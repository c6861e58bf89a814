/*
 * Moves a content rectangle behind a viewport by comparing their world rectangles. Rects fetches
 * the pair, the position getters and setters convert between their offset and 0 to 1, and
 * OutOfBounds measures how far the content has strayed. Changes of position go through
 * MoveContentWorld. OnFrame either follows a press or, with none held, springs the content back.
 */
#include "platform/engine/UiScrollView.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-5f;

float Normalized(float viewMin, float viewSize, float boxMin, float boxSize) {
    float hidden = boxSize - viewSize;
    // Nothing to scroll, so the answer is one of the two ends, and dividing by a size near zero is
    // avoided. Otherwise a view of 100 over content of 300 that starts 50 before it gives 50 / 200
    // = 0.25. The result is not clamped: content pulled past an edge reads below 0 or above 1.
    if (hidden <= kTiny) return viewMin > boxMin + kTiny ? 1.0f : 0.0f;
    return (viewMin - boxMin) / hidden;
}
} // namespace

bool ScrollView::Rects(Rect& view, Rect& box) const {
    RectTransform* c = content.Get();
    const RectTransform* v = viewport.Get();
    if (!v) v = object().rectTransform();
    if (!c || !v) return false;
    view = v->worldRect();
    box = c->worldRect();
    return true;
}

bool ScrollView::Shows(const Object& o, Vec2 world) const {
    const RectTransform* c = content.Get();
    // Objects outside the content are not cut by the viewport, so they count as in view.
    if (!c || (&o != &c->object() && !o.IsChildOf(&c->object()))) return true;
    const RectTransform* v = viewport.Get();
    if (!v) v = object().rectTransform();
    return !v || v->worldRect().Contains(world);
}

void ScrollView::MoveContentWorld(Vec2 d) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The anchored position is in the parent's units, so the world move is divided by the parent's
    // scale. An axis scaled to 0 stays put instead of dividing by zero.
    Vec3 s = c->object().parent() ? c->object().parent()->transform().lossyScale() : Vec3::One();
    Vec2 local{s.x != 0 ? d.x / s.x : 0.0f, s.y != 0 ? d.y / s.y : 0.0f};
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

float ScrollView::horizontalNormalizedPosition() const {
    Rect v, b;
    return Rects(v, b) ? Normalized(v.x, v.width, b.x, b.width) : 0.0f;
}

float ScrollView::verticalNormalizedPosition() const {
    Rect v, b;
    return Rects(v, b) ? Normalized(v.y, v.height, b.y, b.height) : 0.0f;
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    Rect v, b;
    if (!Rects(v, b) || b.width - v.width <= kTiny) return;
    // Normalized solved for the content's edge: view at 0, sizes 100 and 300, value 0.25 give -50.
    float wanted = v.x - value * (b.width - v.width);
    MoveContentWorld({wanted - b.x, 0});
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    Rect v, b;
    if (!Rects(v, b) || b.height - v.height <= kTiny) return;
    float wanted = v.y - value * (b.height - v.height);
    MoveContentWorld({0, wanted - b.y});
}

Vec2 ScrollView::OutOfBounds() const {
    Rect v, b;
    if (!Rects(v, b)) return {};
    Vec2 d;
    // An axis that is switched off keeps a correction of 0, so it never springs.
    if (horizontal) {
        if (b.width <= v.width)
            d.x = v.x - b.x; // smaller than the view: held at the left edge
        else if (b.x > v.x)
            d.x = v.x - b.x;
        else if (b.x + b.width < v.x + v.width)
            d.x = v.x + v.width - (b.x + b.width);
    }
    if (vertical) {
        if (b.height <= v.height)
            d.y = v.y + v.height - (b.y + b.height); // held at the top edge
        else if (b.y > v.y)
            d.y = v.y - b.y;
        else if (b.y + b.height < v.y + v.height)
            d.y = v.y + v.height - (b.y + b.height);
    }
    return d;
}

void ScrollView::OnFrame() {
    Engine& e = object().engine();
    Vec2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        Object* hit = e.HitTestInterface(pos);
        if (hit && (hit == &object() || hit->IsChildOf(&object()))) {
            pressing_ = true;
            // Cleared by the next press here, not on release, so a button can still ask about the
            // drag when its click arrives.
            dragged_ = false;
            pressStart_ = last_ = pos;
            return;
        }
    }
    if (pressing_) {
        Camera* cam = e.mainCamera();
        // World units per screen pixel; without a camera they are taken as equal.
        float k = cam ? cam->worldPerPixel() : 1.0f;
        Vec2 delta = pos - last_;
        if (!dragged_ && (pos - pressStart_).Length() >= dragThreshold) {
            dragged_ = true;
            // The frame that crosses the threshold moves by the whole distance since the press, so
            // the content does not lag behind the pointer. With a threshold of 10, going from 6 to
            // 12 pixels moves 12, not 6.
            delta = pos - pressStart_;
        }
        last_ = pos;
        if (dragged_) MoveContentWorld({horizontal ? delta.x * k : 0.0f, vertical ? delta.y * k : 0.0f});
        // Tested after the move, so the motion of the release frame still counts.
        if (!Input::GetMouseButton(0)) pressing_ = false;
        return;
    }
    if (elasticity <= 0) return;
    Vec2 off = OutOfBounds();
    if (off.Length() <= kTiny) return;
    // The share of the gap closed this frame: 0.02 s with elasticity 0.1 closes a fifth, so 50
    // becomes 40. A frame as long as the elasticity closes it all.
    float f = Clamp01(static_cast<float>(e.unscaledDeltaTime()) / elasticity);
    Vec2 rest = off * (1 - f);
    if (rest.Length() < 1e-3f) f = 1; // close enough: settle on the edge
    MoveContentWorld(off * f);
}

void ScrollView::RemapReferences(const CloneMap& map) {
    // A target with no copy in the map lies outside the clone, and the reference stays on the
    // original.
    if (auto* c = content.Get())
        if (auto* copy = map.Find(c)) content.Reset(copy);
    if (auto* v = viewport.Get())
        if (auto* copy = map.Find(v)) viewport.Reset(copy);
    Behaviour::RemapReferences(map);
}

} // namespace engine
