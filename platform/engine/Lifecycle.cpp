// Behaviour lifecycle: creation, enabling, disabling and destruction.
#include "platform/engine/Engine.h"

#include "platform/engine/Log.h"

namespace engine {

// A root without a parent counts as active only when it belongs to the scene or is persistent.
// Activity is refreshed before reconciling, because Reconcile decides by activeInHierarchy_.
void Engine::CreateTree(Object& root) {
    root.RefreshActive(root.parent_ ? root.parent_->activeInHierarchy_
                                    : (root.residence_ == Residence::Scene || root.residence_ == Residence::Persistent));
    ReconcileTree(root);
}

void Engine::ReconcileTree(Object& o) {
    if (building_) return;
    // Callbacks run by Reconcile may add components or destroy this object, hence the indexed
    // loops and the check of self before each access.
    Ref<Object> self(&o);
    for (std::size_t i = 0; i < o.components_.size() && self; ++i)
        if (auto* b = o.components_[i]->AsBehaviour()) Reconcile(*b);
    for (std::size_t i = 0; self && i < o.children_.size(); ++i) ReconcileTree(*o.children_[i]);
}

void Engine::OnBehaviourCreated(Behaviour* b) {
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
}

// Compares what a behaviour should be with what it has already been told, and makes only the
// missing callbacks. Calling it again without a change does nothing, so it can follow any change
// of state.
void Engine::Reconcile(Behaviour& b) {
    if (building_) return;
    Object& o = b.object();
    // Once marked, a behaviour gets no more callbacks from here; its OnDisable and OnDestroyed
    // come from the teardown.
    if (b.destroyMarked_ || o.destroyMarked_) return;
    if (!o.activeInHierarchy_) {
        if (b.enableCalled_) {
            b.enableCalled_ = false;
            b.StopAllRoutines();
            b.OnDisable();
        }
        return;
    }
    Ref<Behaviour> self(&b);
    // Creation waits for the first time the object is active, even if the behaviour itself is
    // disabled. The flag is set before OnCreate so that a nested Reconcile can't create it twice.
    if (!b.created_) {
        b.created_ = true;
        OnBehaviourCreated(&b);
        b.OnCreate();
        if (!self || b.destroyMarked_ || o.destroyMarked_) return;
    }
    // Evaluated after OnCreate, which may have changed enabled_ or the object's activity.
    bool should = b.enabled_ && o.activeInHierarchy_;
    if (should && !b.enableCalled_) {
        b.enableCalled_ = true;
        b.OnEnable();
        // OnEnable may have destroyed the behaviour. startQueued_ prevents a second entry when it
        // is switched off and on before its first frame.
        if (self && !b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.emplace_back(&b);
        }
    } else if (!should && b.enableCalled_) {
        b.enableCalled_ = false;
        b.StopAllRoutines();
        b.OnDisable();
    }
}

// Marking the whole tree makes a later Destroy of a descendant return early, so only the top
// object is queued.
void Engine::MarkTree(Object& o) {
    o.Visit([](Object& x) {
        x.destroyMarked_ = true;
    });
}

void Engine::Destroy(Object* object) {
    if (!object || object->destroyMarked_) return;
    MarkTree(*object);
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyMarked_) return;
    if (component == &component->object().transform()) {
        Log::Error("the transform of \"" + component->object().name() + "\" cannot be destroyed alone");
        return;
    }
    component->destroyMarked_ = true;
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

// Returns whether there was anything alive to tear down. Memory isn't freed here: objects and
// components are only marked dead, and the caller releases them.
bool Engine::TearDown(Object& root, bool callbacks) {
    // Callbacks may create objects and components inside the tree: each pass tears down what
    // is still alive, until a pass finds nothing. Past the limit the rest goes without callbacks.
    for (int pass = 0;; ++pass) {
        std::vector<Ref<Object>> objects;
        std::vector<Ref<Component>> components;
        std::vector<Ref<Behaviour>> behaviours;
        root.Visit([&](Object& o) {
            if (o.IsAlive()) objects.emplace_back(&o);
            for (auto& c : o.components_) {
                if (!c->IsAlive()) continue;
                components.emplace_back(c.get());
                if (auto* b = c->AsBehaviour()) behaviours.emplace_back(b);
            }
        });
        if (objects.empty() && components.empty()) return pass > 0;
        if (callbacks && pass == kTearDownPasses) {
            Log::Error("\"" + root.name() + "\" keeps creating objects while it is torn down; the rest goes without callbacks");
            callbacks = false;
        }
        // All behaviours are disabled before the first OnDestroyed. References are used because a
        // callback may remove entries collected above.
        for (auto& ref : behaviours) {
            Behaviour* b = ref.Get();
            if (!b || !b->enableCalled_) continue;
            b->enableCalled_ = false;
            b->StopAllRoutines();
            if (callbacks) b->OnDisable();
        }
        for (auto& ref : behaviours) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Stops routines that an OnDisable may have started since the loop above.
            b->StopAllRoutines();
            if (b->created_) {
                b->created_ = false;
                // Nulled rather than erased, so that RunFrames or RunPhysics can be in the middle
                // of the list; CompactBehaviours closes the gap.
                if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
                behavioursDirty_ = true;
                if (callbacks) b->OnDestroyed();
            }
        }
        for (auto& ref : objects)
            if (auto* o = ref.Get()) o->MarkDead();
        for (auto& ref : components)
            if (auto* c = ref.Get()) c->MarkDead();
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (auto* b = c->AsBehaviour()) {
        Ref<Behaviour> self(b);
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->StopAllRoutines();
            b->OnDisable();
        }
        if (self && b->created_) {
            b->created_ = false;
            if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
            behavioursDirty_ = true;
            b->OnDestroyed();
        }
    }
    // Searched only after the callbacks, which may have changed the list. Erasing ends the
    // component's life, so c must not be used afterwards.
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

} // namespace engine
