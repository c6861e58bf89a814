#include "platform/engine/UiLayout.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/PresentationSystem.h"

namespace engine {

void LayoutGroup::Rebuild() {
    RectTransform* self = object().rectTransform();
    if (!self) return;
    Rect area = self->rect();
    float innerW = area.width - padding.left - padding.right;
    float innerH = area.height - padding.top - padding.bottom;
    float cursor = horizontal_ ? area.x + padding.left : area.y + area.height - padding.top;
    for (const auto& child : object().children()) {
        RectTransform* rt = child->rectTransform();
        if (!rt || !child->activeSelf()) continue;
        Rect r = rt->rect();
        Vec2 pivot = rt->pivot();
        Vec3 p = rt->localPosition();
        if (horizontal_) {
            p.x = cursor + pivot.x * r.width;
            float free = innerH - r.height;
            float bottom = area.y + padding.bottom;
            switch (childAlignment) {
                case LayoutAlignment::Start: bottom += free; break;
                case LayoutAlignment::Center: bottom += free / 2; break;
                case LayoutAlignment::End: break;
            }
            p.y = bottom + pivot.y * r.height;
            cursor += r.width + spacing;
        } else {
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
        rt->SetLocalPosition(p);
    }
}

namespace {
int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

void RebuildInnermostFirst(std::vector<LayoutGroup*> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->object()) > Depth(b->object()); });
    for (auto* l : list) l->Rebuild();
}
} // namespace

void LayoutGroup::RebuildNow(RectTransform& root) {
    std::vector<LayoutGroup*> list;
    for (auto* l : root.object().GetComponentsInChildren<LayoutGroup>(false))
        if (l->isActiveAndEnabled()) list.push_back(l);
    RebuildInnermostFirst(std::move(list));
}

void LayoutGroup::RebuildAllNow() { PresentationSystem::For(Engine::Current()).RebuildLayouts(); }

void LayoutGroup::OnEnable() {
    if (!registered_) {
        registered_ = true;
        PresentationSystem::For(object().engine()).AddLayout(*this);
    }
}

} // namespace engine
