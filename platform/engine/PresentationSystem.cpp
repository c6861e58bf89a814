#include "platform/engine/PresentationSystem.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiLayout.h"

namespace engine {

namespace {
// Systems by engine. The engine's hooks own its system; the system leaves this table
// when the engine drops its hooks.
std::unordered_map<const Engine*, PresentationSystem*>& Table() {
    static std::unordered_map<const Engine*, PresentationSystem*> table;
    return table;
}

int Depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
} // namespace

PresentationSystem::PresentationSystem(Engine& engine) : engine_(&engine) {}

PresentationSystem::~PresentationSystem() {
    auto& t = Table();
    auto it = t.find(engine_);
    if (it != t.end() && it->second == this) t.erase(it);
}

PresentationSystem* PresentationSystem::Find(const Engine& engine) {
    auto& t = Table();
    auto it = t.find(&engine);
    return it == t.end() ? nullptr : it->second;
}

PresentationSystem& PresentationSystem::For(Engine& engine) {
    if (auto* s = Find(engine)) return *s;
    std::shared_ptr<PresentationSystem> self(new PresentationSystem(engine));
    Table()[&engine] = self.get();
    Install(engine, self);
    return *self;
}

void PresentationSystem::ForCurrent() {
    if (Engine* e = Engine::TryCurrent()) For(*e);
}

void PresentationSystem::Install(Engine& engine, const std::shared_ptr<PresentationSystem>& self) {
    engine.AddHook(Phase::Tweens, [self] { self->AdvanceAnimators(); });
    engine.AddHook(Phase::LateFrame, [self] { self->LateFrame(); });
}

void PresentationSystem::AddAnimator(Animator& animator) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    animators_.emplace_back(&animator);
}

void PresentationSystem::AddLayout(LayoutGroup& layout) {
    std::erase_if(layouts_, [](const Ref<LayoutGroup>& r) { return !r; });
    layouts_.emplace_back(&layout);
}

void PresentationSystem::AdvanceAnimators() {
    float dt = static_cast<float>(engine_->deltaTime());
    auto list = animators_; // clip events may add animators
    for (auto& ref : list) {
        Animator* a = ref.Get();
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void PresentationSystem::RebuildLayouts() {
    std::erase_if(layouts_, [](const Ref<LayoutGroup>& r) { return !r; });
    std::vector<LayoutGroup*> list;
    for (auto& ref : layouts_)
        if (ref->isActiveAndEnabled()) list.push_back(ref.Get());
    std::stable_sort(list.begin(), list.end(),
                     [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->object()) > Depth(b->object()); });
    for (auto* l : list) l->Rebuild();
}

bool PresentationSystem::WasVisible(const Renderer& renderer) const {
    auto it = renderers_.find(renderer.GetInstanceID());
    return it != renderers_.end() && it->second.visible;
}

void PresentationSystem::LateFrame() {
    RebuildLayouts();
    CheckVisibility();
}

void PresentationSystem::CheckVisibility() {
    ++pass_;
    Camera* cam = engine_->mainCamera();
    bool haveView = cam && cam->isActiveAndEnabled();
    Rect view = haveView ? cam->viewRect() : Rect{};
    double now = engine_->time();

    struct Change {
        Ref<Object> object;
        bool visible;
    };
    std::vector<Change> changes;
    engine_->VisitAll([&](Object& o) {
        for (const auto& c : o.components()) {
            auto* r = dynamic_cast<Renderer*>(c.get());
            if (!r || !r->IsAlive()) continue;
            if (auto* trail = dynamic_cast<TrailRenderer*>(r)) trail->Sample(now);
            Rect b;
            bool visible = haveView && r->enabled && r->GetBounds(b) && b.Overlaps(view);
            auto [it, added] = renderers_.try_emplace(r->GetInstanceID());
            Seen& s = it->second;
            if (added) {
                s.renderer.Reset(r);
                s.object.Reset(&o);
            }
            s.pass = pass_;
            if (s.visible != visible) {
                s.visible = visible;
                changes.push_back({Ref<Object>(&o), visible});
            }
        }
    }, false);
    // Renderers not met: switched off with their object, or gone.
    for (auto it = renderers_.begin(); it != renderers_.end();) {
        Seen& s = it->second;
        if (s.pass == pass_) {
            ++it;
            continue;
        }
        if (s.visible) changes.push_back({s.object, false});
        s.visible = false;
        if (!s.renderer)
            it = renderers_.erase(it);
        else
            ++it;
    }

    for (auto& ch : changes) {
        Object* o = ch.object.Get();
        if (!o) continue;
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
        for (auto& ref : receivers) {
            Behaviour* b = ref.Get();
            if (!b || !b->isActiveAndEnabled()) continue;
            if (ch.visible)
                b->OnBecameVisible();
            else
                b->OnBecameInvisible();
        }
    }
}

} // namespace engine
