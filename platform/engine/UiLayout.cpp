/*
 * Places a layout's children along one axis and remembers the outcome, so an unchanged layout
 * costs a comparison and no moves. Rebuild places unconditionally, while RebuildIfChanged asks
 * Matches first; both end in Record, which stores the inputs and the children as placed.
 * ForEachPlaced picks the children for all three steps, so they agree on which ones count and in
 * what order.
 */
#include "platform/engine/UiLayout.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/PresentationSystem.h"

namespace engine {

namespace {
// The children a layout places.
template <class Fn>
void ForEachPlaced(const Object& o, Fn&& fn) {
    for (const auto& child : o.children()) {
        RectTransform* rt = child->rectTransform();
        if (rt && child->activeSelf()) fn(*rt);
    }
}
} // namespace

void LayoutGroup::Rebuild() {
    RectTransform* self = object().rectTransform();
    if (!self) return;
    Place();
    // Has to follow Place: a record taken before it would hold the old positions, and the next
    // Matches would see a difference and place again.
    Record(*self);
}

void LayoutGroup::RebuildIfChanged() {
    RectTransform* self = object().rectTransform();
    if (!self || Matches(*self)) return;
    Place();
    Record(*self);
}

bool LayoutGroup::Matches(const RectTransform& self) const {
    const Signature& s = placed_.value;
    if (!s.valid || s.area != self.rect() || s.padding != padding || s.spacing != spacing ||
        s.alignment != childAlignment)
        return false;
    std::size_t i = 0;
    // The visitor cannot stop the walk, so once a child differs the rest are skipped through this
    // flag.
    bool same = true;
    ForEachPlaced(object(), [&](const RectTransform& rt) {
        if (!same) return;
        same = i < s.children.size() && s.children[i] == Placed{rt.rect(), rt.pivot(), rt.localPosition()};
        ++i;
    });
    // The count catches children that went away: with three recorded and two left, both may match,
    // but `i` ends at 2.
    return same && i == s.children.size();
}

void LayoutGroup::Record(const RectTransform& self) {
    Signature& s = placed_.value;
    s.valid = true;
    s.area = self.rect();
    s.padding = padding;
    s.spacing = spacing;
    s.alignment = childAlignment;
    s.children.clear();
    ForEachPlaced(object(), [&](const RectTransform& rt) {
        s.children.push_back({rt.rect(), rt.pivot(), rt.localPosition()});
    });
}

// Needs a rectangle on the object; both callers check for it first.
void LayoutGroup::Place() {
    const RectTransform* self = object().rectTransform();
    Rect area = self->rect();
    float innerW = area.width - padding.left - padding.right;
    float innerH = area.height - padding.top - padding.bottom;
    // The leading edge of the next child: its left edge, or its top edge going down, as y grows
    // upward. With area.x -100 and left padding 10 it starts at -90; a child 50 wide with pivot
    // 0.5 lands at -65, and spacing 5 moves the cursor to -35.
    float cursor = horizontal_ ? area.x + padding.left : area.y + area.height - padding.top;
    ForEachPlaced(object(), [&](RectTransform& rt) {
        Rect r = rt.rect();
        Vec2 pivot = rt.pivot();
        Vec3 p = rt.localPosition();
        if (horizontal_) {
            p.x = cursor + pivot.x * r.width;
            float free = innerH - r.height;
            float bottom = area.y + padding.bottom;
            // `bottom` is the child's lower edge, so Start (top) adds all the free height and End
            // adds none. An inner height of 100 and a child of 40 raise it by 60 for Start, 30 for
            // Center. A child too tall makes `free` negative and, centred, sticks out equally at
            // both ends.
            switch (childAlignment) {
                case LayoutAlignment::Start: bottom += free; break;
                case LayoutAlignment::Center: bottom += free / 2; break;
                case LayoutAlignment::End: break;
            }
            p.y = bottom + pivot.y * r.height;
            cursor += r.width + spacing;
        } else {
            // The pivot is measured from the bottom but the cursor is the top edge: cursor 50,
            // height 20 and pivot 0.25 give 35.
            p.y = cursor - (1 - pivot.y) * r.height;
            float free = innerW - r.width;
            float left = area.x + padding.left;
            switch (childAlignment) {
                case LayoutAlignment::Start: break;
                case LayoutAlignment::Center: left += free / 2; break;
                case LayoutAlignment::End: left += free; break;
            }
            p.x = left + pivot.x * r.width;
            cursor -= r.height + spacing;
        }
        rt.SetLocalPosition(p);
    });
}

namespace {
int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
} // namespace

void LayoutGroup::SortInnermostFirst(std::vector<LayoutGroup*>& list) {
    // Stable, so layouts at equal depth keep the order they were collected in.
    std::stable_sort(list.begin(), list.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->object()) > Depth(b->object()); });
}

void LayoutGroup::RebuildNow(RectTransform& root) {
    std::vector<LayoutGroup*> list;
    for (auto* l : root.object().GetComponentsInChildren<LayoutGroup>(false))
        if (l->isActiveAndEnabled()) list.push_back(l);
    SortInnermostFirst(list);
    for (auto* l : list) l->Rebuild();
}

void LayoutGroup::RebuildAllNow() { PresentationSystem::For(Engine::Current()).RebuildLayouts(); }

void LayoutGroup::OnEnable() { PresentationSystem::For(object().engine()); }

} // namespace engine
