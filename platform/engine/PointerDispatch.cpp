// Pointer presses: hit tests and handler dispatch.
#include "platform/engine/Engine.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Sorting.h"

namespace engine {

// ---------------- pointer ----------------

template <class Handler>
static Object* FindHandler(Object* hit, std::vector<Handler*>* out) {
    for (Object* o = hit; o; o = o->parent()) {
        bool found = false;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            auto* h = dynamic_cast<Handler*>(c);
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!h || (b && !b->isActiveAndEnabled())) continue;
            found = true;
            if (out) out->push_back(h);
        }
        if (found) return o;
    }
    return nullptr;
}

void Engine::RunPointer() {
    Vec2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        Object* hit = HitTest(pos);
        pressHit_.Reset(hit);
        pressPosition_ = pos;
        std::vector<PointerDownHandler*> handlers;
        Object* receiver = FindHandler(hit, &handlers);
        pressed_.Reset(receiver);
        PointerEvent ev{pos, pos, receiver};
        for (auto* h : handlers) h->OnPointerDown(&ev);
    }
    if (Input::GetMouseButtonUp(0)) {
        Object* hit = pressHit_.Get();
        PointerEvent ev{pos, pressPosition_, pressed_.Get()};
        std::vector<PointerUpHandler*> ups;
        FindHandler(hit, &ups);
        for (auto* h : ups) h->OnPointerUp(&ev);
        Object* clickOnPress = FindHandler<PointerClickHandler>(pressHit_.Get(), nullptr);
        if (clickOnPress) {
            Object* releaseHit = HitTest(pos);
            std::vector<PointerClickHandler*> clicks;
            if (FindHandler(releaseHit, &clicks) == clickOnPress)
                for (auto* h : clicks) h->OnPointerClick(&ev);
        }
        pressHit_.Reset();
        pressed_.Reset();
    }
}

Object* Engine::HitTest(Vec2 screen) const {
    if (Object* ui = HitTestInterface(screen)) return ui;
    return HitTestWorld(screen);
}

bool Engine::IsPointerOverInterface() const { return HitTestInterface(Input::mousePosition()) != nullptr; }

Object* Engine::HitTestInterface(Vec2 screen) const {
    Camera* cam = mainCamera();
    Vec3 world = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
    Object* best = nullptr;
    int bestOrder = 0;
    VisitAll([&](Object& o) {
        if (!o.rectTransform()) return;
        bool target = false;
        for (const auto& c : o.components()) {
            if (!c->IsPointerTarget()) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
            target = true;
            break;
        }
        if (!target || !o.rectTransform()->worldRect().Contains(world.xy())) return;
        auto* canvas = o.GetComponentInParent<Canvas>();
        int order = canvas ? canvas->sortingOrder : 0;
        if (!best || order >= bestOrder) { // later in hierarchy order draws on top
            best = &o;
            bestOrder = order;
        }
    }, false);
    return best;
}

Object* Engine::HitTestWorld(Vec2 screen) const {
    Camera* cam = mainCamera();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    Object* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    float bestZ = 0;
    VisitAll([&](Object& o) {
        auto* area = o.GetComponent<TapArea>();
        if (!area || !area->enabled || !area->OverlapPoint(world)) return;
        auto* r = o.GetComponent<Renderer>();
        SortingKey key = r ? SortingKeyOf(*r) : SortingKey{}; // a sorting group sorts its renderers
        int layer = key.layer;
        int order = key.order;
        float z = o.transform().position().z;
        bool better = !best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
                      (layer == bestLayer && order == bestOrder && z <= bestZ);
        if (better) {
            best = &o;
            bestLayer = layer;
            bestOrder = order;
            bestZ = z;
        }
    }, false);
    return best;
}

int Engine::SortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < config_.sortingLayers.size(); ++i)
        if (config_.sortingLayers[i] == name) return static_cast<int>(i);
    return 0;
}

} // namespace engine
