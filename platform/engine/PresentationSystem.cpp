/*
 * Advances animators and runs the late frame work of one engine, through two hooks that also keep
 * the system alive. The tween hook steps the animators. The late hook rebuilds changed layouts,
 * samples trails, then compares each renderer's visibility with what seen_ recorded last time.
 * seen_ runs parallel to the engine's renderer list, slot by slot, and is repaired from the first
 * slot that no longer matches. Visibility changes are collected first and reported to behaviours
 * only after the walk, because those callbacks may alter the lists being walked.
 */
#include "platform/engine/PresentationSystem.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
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
} // namespace

PresentationSystem::PresentationSystem(Engine& engine) : engine_(&engine) {}

PresentationSystem::~PresentationSystem() {
    auto& t = Table();
    auto it = t.find(engine_);
    // Another system may have been registered under this engine's address since, so only an entry
    // that still points here is removed.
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
    // The hooks take copies of self, so the returned reference stays valid after the local pointer
    // goes, until the engine drops them.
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

// Add an animator once: a second entry for it would advance it twice a frame.
void PresentationSystem::AddAnimator(Animator& animator) {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    animators_.emplace_back(&animator);
}

void PresentationSystem::AdvanceAnimators() {
    float dt = static_cast<float>(engine_->deltaTime());
    // Iterating the copy means an animator added by an event first advances on the next call,
    // while one destroyed meanwhile reads as null and is skipped.
    auto list = animators_; // clip events may add animators
    for (auto& ref : list) {
        Animator* a = ref.Get();
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

// The result is the shared member layouts_, so it holds only until the next call refills it.
const std::vector<LayoutGroup*>& PresentationSystem::ActiveLayouts() {
    layouts_.clear();
    const auto& list = engine_->ComponentsOfKind(kLayoutKind);
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* l = static_cast<LayoutGroup*>(list[i]);
        if (l && l->isActiveAndEnabled()) layouts_.push_back(l);
    }
    LayoutGroup::SortInnermostFirst(layouts_);
    return layouts_;
}

void PresentationSystem::RebuildLayouts() {
    for (auto* l : ActiveLayouts()) l->Rebuild();
}

// Searches linearly; a renderer no check has seen yet counts as not visible.
bool PresentationSystem::WasVisible(const Renderer& renderer) const {
    for (const auto& s : seen_)
        if (s.renderer.Get() == &renderer) return s.visible;
    return false;
}

// Layouts go first so that trails and the visibility test read positions after any rebuild.
void PresentationSystem::LateFrame() {
    for (auto* l : ActiveLayouts()) l->RebuildIfChanged();
    SampleTrails();
    CheckVisibility();
}

void PresentationSystem::SampleTrails() {
    double now = engine_->time();
    const auto& trails = engine_->ComponentsOfKind(kTrailKind);
    for (std::size_t i = 0; i < trails.size(); ++i) {
        auto* t = static_cast<TrailRenderer*>(trails[i]);
        // Only the object's active state counts here, so a disabled trail on an active object is
        // still sampled.
        if (t && t->object().activeInHierarchy()) t->Sample(now);
    }
}

// Records are matched by renderer, not by slot, so cached bounds survive a shift. With A, B, C
// recorded and A, C listed, from is 1: C's record moves to slot 1, and B, left over, is reported
// invisible if it was visible. Afterwards seen_ is as long as the list.
void PresentationSystem::Resync(const std::vector<Component*>& list, std::size_t from,
                                std::vector<Change>& changes) {
    std::unordered_map<const Component*, Seen> old;
    for (std::size_t i = from; i < seen_.size(); ++i) {
        Seen& s = seen_[i];
        if (const Renderer* r = s.renderer.Get())
            old.emplace(r, std::move(s));
        else if (s.visible)
            changes.push_back({s.object, false}); // freed while visible
    }
    seen_.resize(from);
    for (std::size_t i = from; i < list.size(); ++i) {
        auto it = list[i] ? old.find(list[i]) : old.end();
        if (it != old.end()) {
            seen_.push_back(std::move(it->second));
            old.erase(it);
        } else {
            Seen s;
            if (auto* r = static_cast<Renderer*>(list[i])) {
                s.renderer.Reset(r);
                s.object.Reset(&r->object());
                s.raw = r;
                // A new renderer can be allocated at a freed one's address; the id tells them
                // apart.
                s.id = r->GetInstanceID();
                s.sprite = dynamic_cast<const SpriteRenderer*>(r);
            }
            seen_.push_back(std::move(s));
        }
    }
    for (auto& [r, s] : old) // no longer listed
        if (s.visible) changes.push_back({s.object, false});
}

bool PresentationSystem::InView(const Renderer& r, Seen& s, const Rect& view, std::uint64_t viewNumber) {
    // Other renderers have no cached bounds and are measured on each call.
    if (!s.sprite) {
        Rect b;
        return r.GetBounds(b) && b.Overlaps(view);
    }
    const Transform& t = r.transform();
    std::uint32_t stamp = t.worldStamp();
    bool drawn = !s.sprite->sprite.empty();
    if (!s.known || stamp != s.stamp || drawn != s.drawn || !(s.sprite->spriteSize == s.size)) {
        s.known = true;
        s.stamp = stamp;
        s.drawn = drawn;
        s.size = s.sprite->spriteSize;
        if (drawn) s.bounds = SpriteRenderer::CentredBounds(t, s.size);
        // View numbers start at 1 once there is a view, so 0 forces the overlap test below to run
        // again.
        s.viewTested = 0;
    }
    if (s.viewTested != viewNumber) {
        s.viewTested = viewNumber;
        s.inView = s.drawn && s.bounds.Overlaps(view);
    }
    return s.inView;
}

void PresentationSystem::CheckVisibility() {
    Camera* cam = engine_->mainCamera();
    bool haveView = cam && cam->isActiveAndEnabled();
    Rect view = haveView ? cam->viewRect() : Rect{};
    // The zero test gives the first view number 1 even if it equals the default Rect. The number
    // stays put while the view does, which keeps earlier overlap results usable.
    if (haveView && (viewNumber_ == 0 || !(view == view_))) {
        ++viewNumber_;
        view_ = view;
    }

    std::vector<Change> changes;
    const auto& list = engine_->ComponentsOfKind(kRendererKind);
    const std::size_t count = list.size();
    const std::uint64_t viewNumber = viewNumber_;
    Seen* seen = seen_.data();
    std::size_t seenCount = seen_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* r = static_cast<Renderer*>(list[i]);
        // A freed renderer leaves its slot empty, so a live one with the id seen is the same.
        if (i >= seenCount || seen[i].raw != r || (r && seen[i].id != r->GetInstanceID())) {
            Resync(list, i, changes);
            // Resync can reallocate seen_, so the raw pointer and count are taken again.
            seen = seen_.data();
            seenCount = seen_.size();
        }
        Seen& s = seen[i];
        // An empty slot is a renderer freed since the list was last compacted.
        bool visible = r && haveView && r->enabled && r->object().activeInHierarchy();
        if (visible) {
            // The common case inline: a sprite whose transform, size and view are as last tested.
            const SpriteRenderer* sp = s.sprite;
            // drawn is the opposite of empty, so the two differing means the sprite's drawn state
            // has not changed.
            bool same = sp && s.known && s.viewTested == viewNumber && r->object().transform().StillAt(s.stamp) &&
                        sp->sprite.empty() != s.drawn && sp->spriteSize == s.size;
            visible = same ? s.inView : InView(*r, s, view, viewNumber);
        }
        if (s.visible != visible) {
            s.visible = visible;
            changes.push_back({s.object, visible});
        }
    }
    // Records past the end of the list belong to renderers no longer in it.
    if (seen_.size() > count) Resync(list, count, changes);

    // Two renderers of one object that change together call its behaviours twice.
    for (auto& ch : changes) {
        Object* o = ch.object.Get();
        if (!o) continue;
        // Held as Refs because a callback may destroy or disable a later receiver, or change the
        // component list.
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& c : o->components())
            if (auto* b = c->AsBehaviour()) receivers.emplace_back(b);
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
