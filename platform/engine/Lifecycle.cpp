// Object and behaviour lifetime: every transition of an object's or component's LifeState and of
// a behaviour's stage happens here. Creation and enabling go through Reconcile; every path that
// frees objects (destroy, scene unload, templates, the engine's end) goes through TearDown.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {

namespace {
bool Alive(const Lifetime& l) { return l.lifeState() == LifeState::Alive; }
} // namespace

// A root without a parent counts as active only when it belongs to the scene or is persistent.
// Activity is refreshed before reconciling, because Reconcile decides by activeInHierarchy_.
void Engine::CreateTree(Object& root) {
    root.RefreshActive(root.parent_ ? root.parent_->activeInHierarchy_
                                    : (root.residence_ == Residence::Scene || root.residence_ == Residence::Persistent));
    ReconcileTree(root);
}

void Engine::ReconcileTree(Object& o) {
    if (building_) return;
    // Callbacks may move, add or destroy children: walk a snapshot and skip what left.
    Ref<Object> self(&o);
    for (std::size_t i = 0; i < o.components_.size() && self; ++i)
        if (auto* b = o.components_[i]->AsBehaviour()) Reconcile(*b);
    if (!self || o.children_.empty()) return;
    std::vector<Ref<Object>> children;
    children.reserve(o.children_.size());
    for (auto& c : o.children_) children.emplace_back(c.get());
    for (auto& ref : children) {
        if (!self) return;
        Object* child = ref.Get();
        if (child && child->parent_ == &o) ReconcileTree(*child);
    }
}

void Engine::OnBehaviourCreated(Behaviour* b) { b->serial_ = ++behaviourSerial_; }

void Engine::Reconcile(Behaviour& b) {
    if (building_) return;
    Object& o = b.object();
    // Marked and dead ones get only teardown callbacks; a destroyed behaviour never comes back.
    // One added to a marked object while it is torn down is alive and gets its creation.
    if (!Alive(b) || o.lifeState() == LifeState::Dead || b.stage_ == BehaviourStage::Destroyed) return;
    if (!o.activeInHierarchy_) {
        DisableBehaviour(b, true);
        return;
    }
    Ref<Behaviour> self(&b);
    if (b.stage_ == BehaviourStage::New) {
        b.stage_ = BehaviourStage::Created;
        OnBehaviourCreated(&b);
        b.OnCreate();
        if (!self || !Alive(b)) return;
    }
    bool should = b.enabled_ && o.activeInHierarchy_;
    if (should && b.stage_ == BehaviourStage::Created) {
        b.stage_ = BehaviourStage::Enabled;
        if (b.started_) ListInPhases(b);
        b.OnEnable();
        if (self && !b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.emplace_back(&b);
        }
    } else if (!should) {
        DisableBehaviour(b, true);
    }
}

void Engine::DisableBehaviour(Behaviour& b, bool callback) {
    if (b.stage_ != BehaviourStage::Enabled) return;
    b.stage_ = BehaviourStage::Created;
    UnlistFromPhases(b);
    b.StopAllRoutines();
    if (callback) b.OnDisable();
}

void Engine::RetireBehaviour(Behaviour& b, bool callback) {
    DisableBehaviour(b, callback);
    b.StopAllRoutines();
    bool created = b.stage_ == BehaviourStage::Created;
    b.stage_ = BehaviourStage::Destroyed;
    if (created && callback) b.OnDestroyed();
}

void Engine::MarkWithComponents(Object& root) {
    // What is added later (by teardown callbacks) is alive until the next teardown pass.
    root.Visit([](Object& o) {
        if (o.lifeState() == LifeState::Alive) o.SetLifeState(LifeState::Marked);
        for (auto& c : o.components_)
            if (c->lifeState() == LifeState::Alive) c->SetLifeState(LifeState::Marked);
    });
}

void Engine::MarkTree(Object& root) {
    root.destroyRequested_ = true;
    MarkWithComponents(root);
}

void Engine::RemarkTree(Object& moved) {
    // A moved object is marked while it or an ancestor it now sits under is to be destroyed.
    moved.Visit([](Object& x) {
        if (x.lifeState() == LifeState::Dead) return;
        bool marked = x.destroyRequested_ || (x.parent_ && x.parent_->lifeState() != LifeState::Alive);
        x.SetLifeState(marked ? LifeState::Marked : LifeState::Alive);
        for (auto& c : x.components_)
            if (c->lifeState() != LifeState::Dead)
                c->SetLifeState(marked || c->destroyRequested_ ? LifeState::Marked : LifeState::Alive);
    });
}

void Engine::Destroy(Object* object) {
    if (!object || !Alive(*object)) return;
    MarkTree(*object);
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || !Alive(*component)) return;
    if (component == &component->object().transform()) {
        Log::Error("the transform of \"" + component->object().name() + "\" cannot be destroyed alone");
        return;
    }
    component->destroyRequested_ = true;
    component->SetLifeState(LifeState::Marked);
    destroyComponentQueue_.emplace_back(component);
}

void Engine::KeepAlive(Object* object) {
    if (!object || object->residence_ == Residence::Persistent) return;
    // Only a root can become persistent by itself, so a child leaves its parent first. Detach then
    // hands over ownership, which Attach takes back.
    if (object->parent_) object->SetParent(nullptr, true);
    auto owned = Detach(object);
    owned->residence_ = Residence::Persistent;
    Attach(std::move(owned), nullptr);
}

bool Engine::TearDown(Object& root, bool callbacks) {
    // Callbacks may create objects and components inside the tree: each pass tears down what
    // is still alive, until a pass finds nothing. Past the limit the rest goes without callbacks.
    // Whatever a callback moves out of the tree is left to live where it went.
    for (int pass = 0;; ++pass) {
        std::vector<Ref<Object>> objects;
        std::vector<Ref<Behaviour>> behaviours;
        MarkWithComponents(root);
        root.Visit([&](Object& o) {
            if (o.lifeState() == LifeState::Dead) return;
            objects.emplace_back(&o);
            for (auto& c : o.components_)
                if (auto* b = c->AsBehaviour(); b && b->stage_ != BehaviourStage::Destroyed) behaviours.emplace_back(b);
        });
        if (objects.empty()) return pass > 0;
        if (callbacks && pass == kTearDownPasses) {
            Log::Error("\"" + root.name() + "\" keeps creating objects while it is torn down; the rest goes without callbacks");
            callbacks = false;
        }
        auto stillInTree = [](const Behaviour* b) { return b && b->object().lifeState() == LifeState::Marked; };
        for (auto& ref : behaviours)
            if (Behaviour* b = ref.Get(); stillInTree(b)) DisableBehaviour(*b, callbacks);
        for (auto& ref : behaviours)
            if (Behaviour* b = ref.Get(); stillInTree(b)) RetireBehaviour(*b, callbacks);
        for (auto& ref : objects) {
            Object* o = ref.Get();
            if (!o || o->lifeState() != LifeState::Marked) continue;
            bool done = std::none_of(o->components_.begin(), o->components_.end(), [](const auto& c) {
                const Behaviour* b = c->AsBehaviour();
                return b && b->stage_ != BehaviourStage::Destroyed;
            });
            if (!done) continue; // a callback added a behaviour: the next pass tears it down
            o->SetLifeState(LifeState::Dead);
            for (auto& c : o->components_) c->SetLifeState(LifeState::Dead);
        }
    }
}

void Engine::FreeRoots(std::vector<std::unique_ptr<Object>>& roots, bool callbacks, std::string_view what) {
    // Every root is marked before any callback runs; roots the callbacks add wait for the next pass.
    for (int pass = 0;; ++pass) {
        bool any = false;
        std::size_t n = roots.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!roots[i]->destroyRequested_) MarkTree(*roots[i]);
        for (std::size_t i = 0; i < n && i < roots.size(); ++i)
            any |= TearDown(*roots[i], callbacks && pass < kTearDownPasses);
        if (!any) break;
        if (pass == kTearDownPasses)
            Log::Error(std::string(what) + " kept creating objects while it was unloaded; the rest went without callbacks");
    }
    auto freed = std::move(roots);
    roots.clear();
}

void Engine::DestroyComponentNow(Component* c) {
    if (auto* b = c->AsBehaviour()) {
        Ref<Behaviour> self(b);
        RetireBehaviour(*b, true);
        if (!self) return;
    }
    c->SetLifeState(LifeState::Dead);
    auto& list = c->object().components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            return;
        }
}

void Engine::DestroyNow(Object* object) {
    TearDown(*object);
    // Holds the tree until the function returns, so it is released only after every callback has
    // run.
    auto owned = Detach(object);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    CurrentScope current(this);
    pendingScene_ = -1;
    FreeRoots(sceneRoots_, true, "the scene");
    FreeRoots(persistentRoots_, true, "the objects living for the run");
    FreeRoots(sceneRoots_, true, "the scene"); // made by the run's teardown
    FreeRoots(templates_, true, "the templates");
    FreeRoots(detached_, false, "the detached objects");
    scheduler_.Clear();
}

} // namespace engine
