// Pointer presses: hit tests and handler dispatch.
#include "platform/engine/Engine.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Sorting.h"
#include "platform/engine/UiScrollView.h"

namespace engine {

// ---------------- pointer ----------------

namespace {

bool Enabled(Component* c) {
    auto* b = c->AsBehaviour();
    return !b || b->isActiveAndEnabled();
}

// Neither destroyed nor to be destroyed: may get a press.
bool Live(const Component& c) {
    return c.lifeState() == LifeState::Alive && !c.object().IsMarkedForDestroy();
}

// A handler chosen for an event; called only while its component lives.
template <class Handler>
struct Chosen {
    Ref<Component> component;
    Handler* handler;
};
template <class Handler> using ChosenList = std::vector<Chosen<Handler>>;

// The object's enabled handlers of one kind, added to `out` when given; whether it has any.
template <class Handler>
bool HandlersOn(const Object& o, ChosenList<Handler>* out) {
    bool found = false;
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        auto* h = dynamic_cast<Handler*>(c);
        if (!h || !Live(*c) || !Enabled(c)) continue;
        found = true;
        if (out) out->push_back({Ref<Component>(c), h});
    }
    return found;
}

// Calls each chosen handler that still lives (an earlier one may destroy it or load a scene).
template <class Handler, class Call>
void Dispatch(const ChosenList<Handler>& chosen, Call&& call) {
    for (const auto& ch : chosen)
        if (Component* c = ch.component.Get(); c && Live(*c)) call(*ch.handler);
}

// The nearest object, from `hit` up through its ancestors, with an enabled handler of the kind.
template <class Handler>
Object* FindHandler(Object* hit, ChosenList<Handler>* out) {
    for (Object* o = hit; o; o = o->parent())
        if (HandlersOn(*o, out)) return o;
    return nullptr;
}

// The object's first renderer, if any.
const Renderer* RendererOf(const Object& o) {
    for (const auto& c : o.components())
        if (c->HasKind(kRendererKind)) return static_cast<const Renderer*>(c.get());
    return nullptr;
}

// Whether every scroll view around the object shows it at the point (world).
bool InScrollViewports(const Object& o, Vec2 world) {
    for (const Object* a = o.parent(); a; a = a->parent())
        for (const auto& c : a->components())
            if (auto* s = dynamic_cast<const ScrollView*>(c.get()); s && !s->Shows(o, world)) return false;
    return true;
}

} // namespace

void Engine::RunPointer() {
    Vec2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        // Each kind of event goes to the nearest handler of its kind above the object hit, chosen
        // now: the up and the click go to those objects or to nobody.
        Object* hit = HitTest(pos);
        pressPosition_ = pos;
        ChosenList<PointerDownHandler> handlers;
        Object* receiver = FindHandler(hit, &handlers);
        pressed_.Reset(receiver);
        pressUp_.Reset(FindHandler<PointerUpHandler>(hit, nullptr));
        pressClick_.Reset(FindHandler<PointerClickHandler>(hit, nullptr));
        PointerEvent ev{pos, pos, receiver};
        Dispatch(handlers, [&](PointerDownHandler& h) { h.OnPointerDown(&ev); });
    }
    if (Input::GetMouseButtonUp(0)) {
        PointerEvent ev{pos, pressPosition_, pressed_.Get()};
        Object* up = pressUp_.Get();
        Ref<Object> clickRef = pressClick_; // up handlers run first
        pressed_.Reset();
        pressUp_.Reset();
        pressClick_.Reset();
        ChosenList<PointerUpHandler> ups;
        if (up) HandlersOn(*up, &ups);
        Dispatch(ups, [&](PointerUpHandler& h) { h.OnPointerUp(&ev); });
        ChosenList<PointerClickHandler> clicks;
        Object* click = clickRef.Get();
        if (click && HandlersOn(*click, &clicks) && FindHandler<PointerClickHandler>(HitTest(pos), nullptr) == click)
            Dispatch(clicks, [&](PointerClickHandler& h) { h.OnPointerClick(&ev); });
    }
}

Object* Engine::HitTest(Vec2 screen) const {
    if (Object* ui = HitTestInterface(screen)) return ui;
    return HitTestWorld(screen);
}

bool Engine::IsPointerOverInterface() const { return HitTestInterface(Input::mousePosition()) != nullptr; }

Object* Engine::HitTestInterface(Vec2 screen) const {
    Camera* cam = mainCamera();
    Vec2 world = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
    Object* best = nullptr;
    int bestOrder = 0;
    const auto& targets = ComponentsOfKind(kPointerTargetKind);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Component* c = targets[i];
        if (!c) continue;
        Object& o = c->object();
        if (&o == best || !o.activeInHierarchy() || !Live(*c) || !c->IsPointerTarget()) continue;
        RectTransform* rect = o.rectTransform();
        if (!rect || !rect->worldRect().Contains(world) || !Enabled(c) || !InScrollViewports(o, world)) continue;
        auto* canvas = o.GetComponentInParent<Canvas>();
        int order = canvas ? canvas->sortingOrder : 0;
        // Higher canvas order, then later in hierarchy order (drawn on top).
        if (!best || order > bestOrder || (order == bestOrder && InHierarchyOrder(*best, o))) {
            best = &o;
            bestOrder = order;
        }
    }
    return best;
}

Object* Engine::HitTestWorld(Vec2 screen) const {
    Camera* cam = mainCamera();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    Object* best = nullptr;
    SortingKey bestKey;
    float bestZ = 0;
    const auto& areas = ComponentsOfKind(kTapAreaKind);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        auto* area = static_cast<TapArea*>(areas[i]);
        if (!area) continue;
        Object& o = area->object();
        if (&o == best || !area->enabled || !o.activeInHierarchy() || !Live(*area) || !area->OverlapPoint(world))
            continue;
        const Renderer* r = RendererOf(o);
        SortingKey key = r ? SortingKeyOf(*r) : SortingKey{}; // a sorting group sorts its renderers
        float z = o.transform().position().z;
        // Higher layer, then higher order, then nearer the camera, then later in hierarchy order.
        bool better = !best || key > bestKey ||
                      (key == bestKey && (z < bestZ || (z == bestZ && InHierarchyOrder(*best, o))));
        if (better) {
            best = &o;
            bestKey = key;
            bestZ = z;
        }
    }
    return best;
}

} // namespace engine
