#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Sorting.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 50;
constexpr double kEpsilon = 1e-9;
} // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.randomSeed) {
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Routines end while their behaviours are still whole.
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
        for (auto& root : *roots)
            root->Visit([](Object& o) {
                for (auto& c : o.components_)
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllRoutines();
            });
    scheduler_.Clear();
    sceneRoots_.clear();
    persistentRoots_.clear();
    templates_.clear();
    detached_.clear();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

// ---------------- frames ----------------

void Engine::AddHook(Phase phase, Hook hook) { hooks_[phase].push_back(std::move(hook)); }

void Engine::RunHooks(Phase p) {
    auto it = hooks_.find(p);
    if (it == hooks_.end()) return;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        Hook hook = it->second[i]; // a hook may add hooks while it runs
        hook();
    }
}

void Engine::Step(double dt) {
    Engine* outer = g_current;
    g_current = this;
    if (dt < 0) dt = 0;
    ++frame_;
    realDelta_ = dt;
    realTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    scheduler_.now = time_;
    scheduler_.realNow = realTime_;
    scheduler_.frame = frame_;

    phase_ = Phase::Input;
    input_.Sample(device_);
    RunHooks(Phase::Input);

    phase_ = Phase::Physics;
    RunPhysics(deltaTime_);

    phase_ = Phase::FirstFrame;
    RunFirstFrames();
    RunHooks(Phase::FirstFrame);

    phase_ = Phase::Frame;
    RunFrames(false);
    RunHooks(Phase::Frame);

    phase_ = Phase::Pointer;
    RunPointer();
    RunHooks(Phase::Pointer);

    phase_ = Phase::Routines;
    scheduler_.ResumeRoutines(time_, frame_);
    RunHooks(Phase::Routines);

    phase_ = Phase::Delays;
    scheduler_.ResumeDelays(realTime_);
    RunHooks(Phase::Delays);

    phase_ = Phase::Tweens;
    RunHooks(Phase::Tweens);

    phase_ = Phase::LateFrame;
    RunFrames(true);
    RunHooks(Phase::LateFrame);

    phase_ = Phase::EndOfFrame;
    EndOfFrame();
    g_current = outer ? outer : this;
}

void Engine::Run(double seconds, double dt) {
    double end = realTime_ + seconds - kEpsilon;
    while (realTime_ < end && !quitRequested()) Step(dt);
}

static bool Receives(const Behaviour* b) { return b && b->receivesFrames(); }

void Engine::RunPhysics(double gameDt) {
    physicsAccumulator_ += gameDt;
    int steps = 0;
    while (physicsAccumulator_ + kEpsilon >= fixedDeltaTime_) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0; // too far behind: drop the rest
            break;
        }
        ++steps;
        physicsAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        inPhysics_ = true;
        std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (Receives(b)) b->OnPhysicsStep();
        }
        RunHooks(Phase::Physics);
        inPhysics_ = false;
    }
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    fixedTime_ = std::min(fixedTime_, time_);
}

void Engine::RunFirstFrames() {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.Get();
        if (!b || b->started_) continue;
        b->startQueued_ = false;
        if (!b->enableCalled_ || !b->isActiveAndEnabled()) continue; // queued again when enabled
        b->started_ = true;
        b->OnFirstFrame();
    }
}

void Engine::RunFrames(bool late) {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!Receives(b)) continue;
        if (late)
            b->OnLateFrame();
        else
            b->OnFrame();
    }
}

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

// ---------------- scenes ----------------

void Engine::RegisterScene(int number, SceneBuilder builder) { builders_[number] = std::move(builder); }

bool Engine::HasScene(int number) const { return builders_.count(number) > 0 || resolver_; }

void Engine::LoadScene(int number) { pendingScene_ = number; }

void Engine::LoadSceneNow(int number) {
    Engine* outer = g_current;
    g_current = this;
    DoLoadScene(number);
    g_current = outer ? outer : this;
}

void Engine::DoLoadScene(int number) {
    // Unload: every object of the scene is torn down, then freed.
    std::vector<Ref<Object>> roots;
    for (auto& r : sceneRoots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (auto* o = r.Get()) TearDown(*o);
    sceneRoots_.clear();
    templates_.clear();
    sceneNumber_ = number;
    auto it = builders_.find(number);
    if (it != builders_.end()) {
        Build([&] { it->second(*this); });
        return;
    }
    bool found = false;
    if (resolver_) Build([&] { found = resolver_(number, *this); });
    if (!found) {
        fatalError_ = "scene " + std::to_string(number) + " cannot be loaded: there is no scene file for it";
        Log::Error(fatalError_);
    }
    Prefs::Checkpoint(); // what earlier frames committed goes to disk before play goes on
}

// ---------------- objects ----------------

std::unique_ptr<Object> Engine::NewObject(std::string name) {
    return std::unique_ptr<Object>(new Object(*this, std::move(name)));
}

std::vector<std::unique_ptr<Object>>& Engine::RootsOf(Residence r) {
    switch (r) {
    case Residence::Scene: return sceneRoots_;
    case Residence::Persistent: return persistentRoots_;
    case Residence::Template: return templates_;
    case Residence::Detached: return detached_;
    }
    return detached_;
}

std::unique_ptr<Object> Engine::Detach(Object* object) {
    auto& list = object->parent_ ? object->parent_->children_ : RootsOf(object->residence_);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            auto owned = std::move(*it);
            list.erase(it);
            owned->parent_ = nullptr;
            return owned;
        }
    }
    throw std::logic_error("object not found in its parent");
}

void Engine::Attach(std::unique_ptr<Object> object, Object* parent, int index) {
    Object* raw = object.get();
    Residence r = parent ? parent->residence_ : (raw->residence_ == Residence::Detached ? Residence::Scene : raw->residence_);
    auto& list = parent ? parent->children_ : RootsOf(r);
    raw->parent_ = parent;
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(std::move(object));
    else
        list.insert(list.begin() + index, std::move(object));
    raw->Visit([r](Object& o) { o.residence_ = r; });
    raw->RefreshActive(parent ? parent->activeInHierarchy_ : (r == Residence::Scene || r == Residence::Persistent));
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto owned = NewObject(std::move(name));
    Object* raw = owned.get();
    owned->residence_ = parent ? parent->residence_ : Residence::Scene;
    Attach(std::move(owned), parent);
    if (building_) buildCreated_.emplace_back(raw);
    return raw;
}

Object* Engine::CreateTemplate(std::string name) {
    auto owned = NewObject(std::move(name));
    Object* raw = owned.get();
    owned->residence_ = Residence::Template;
    Attach(std::move(owned), nullptr);
    return raw;
}

std::unique_ptr<Object> Engine::CloneTree(const Object& original, CloneMap& map) {
    auto copy = NewObject(original.name_);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copy->residence_ = Residence::Detached;
    map.map[&original] = copy.get();
    copy->components_.clear();
    copy->transform_ = nullptr;
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->clone_ ? c->clone_(*c) : nullptr;
        if (!cc) {
            Log::Error("component of \"" + original.name_ + "\" cannot be copied");
            continue;
        }
        cc->object_ = copy.get();
        cc->instanceId_ = NextInstanceId();
        cc->clone_ = c->clone_;
        map.map[c.get()] = cc.get();
        if (!copy->transform_) copy->transform_ = static_cast<Transform*>(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        auto cc = CloneTree(*child, map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

Object* Engine::Instantiate(const Object& original, Object* parent) {
    CloneMap map;
    auto copy = CloneTree(original, map);
    Object* raw = copy.get();
    raw->Visit([&](Object& o) {
        for (auto& c : o.components_) c->RemapReferences(map);
    });
    Attach(std::move(copy), parent);
    if (building_)
        buildCreated_.emplace_back(raw);
    else
        CreateTree(*raw);
    return raw;
}

Object* Engine::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    CloneMap map;
    auto copy = CloneTree(original, map);
    Object* raw = copy.get();
    raw->Visit([&](Object& o) {
        for (auto& c : o.components_) c->RemapReferences(map);
    });
    Attach(std::move(copy), parent);
    raw->transform().SetPosition(position);
    raw->transform().SetRotation(rotation);
    if (building_)
        buildCreated_.emplace_back(raw);
    else
        CreateTree(*raw);
    return raw;
}

void Engine::FinishBuild() {
    auto created = std::move(buildCreated_);
    buildCreated_.clear();
    for (auto& ref : created)
        if (auto* o = ref.Get()) CreateTree(*o);
}

void Engine::DiscardBuild() {
    auto created = std::move(buildCreated_);
    buildCreated_.clear();
    for (auto& ref : created) {
        Object* o = ref.Get();
        if (!o) continue;
        auto owned = Detach(o); // nothing was created yet: no callbacks to run
    }
}

void Engine::CreateTree(Object& root) {
    root.RefreshActive(root.parent_ ? root.parent_->activeInHierarchy_
                                    : (root.residence_ == Residence::Scene || root.residence_ == Residence::Persistent));
    ReconcileTree(root);
}

void Engine::ReconcileTree(Object& o) {
    if (building_) return;
    Ref<Object> self(&o);
    for (std::size_t i = 0; i < o.components_.size() && self; ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) Reconcile(*b);
    for (std::size_t i = 0; self && i < o.children_.size(); ++i) ReconcileTree(*o.children_[i]);
}

void Engine::OnBehaviourCreated(Behaviour* b) {
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
}

void Engine::Reconcile(Behaviour& b) {
    if (building_) return;
    Object& o = b.object();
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
    if (!b.created_) {
        b.created_ = true;
        OnBehaviourCreated(&b);
        b.OnCreate();
        if (!self || b.destroyMarked_ || o.destroyMarked_) return;
    }
    bool should = b.enabled_ && o.activeInHierarchy_;
    if (should && !b.enableCalled_) {
        b.enableCalled_ = true;
        b.OnEnable();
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
    if (object->parent_) object->SetParent(nullptr, true);
    auto owned = Detach(object);
    owned->residence_ = Residence::Persistent;
    Attach(std::move(owned), nullptr);
}

void Engine::TearDown(Object& object) {
    std::vector<Object*> all;
    object.Visit([&](Object& o) { all.push_back(&o); });
    std::vector<Ref<Behaviour>> behaviours;
    for (auto* o : all)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b || !b->enableCalled_) continue;
        b->enableCalled_ = false;
        b->StopAllRoutines();
        b->OnDisable();
    }
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        b->StopAllRoutines();
        if (b->created_) {
            b->created_ = false;
            if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
            behavioursDirty_ = true;
            b->OnDestroyed();
        }
    }
    for (auto* o : all) o->MarkDead();
    for (auto* o : all)
        for (auto& c : o->components_) c->MarkDead();
}

void Engine::DestroyComponentNow(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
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
    auto& list = c->object().components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            return;
        }
}

void Engine::DestroyNow(Object* object) {
    TearDown(*object);
    auto owned = Detach(object);
}

void Engine::EndOfFrame() {
    for (int guard = 0; guard < 100 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++guard) {
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& ref : comps)
            if (auto* c = ref.Get()) DestroyComponentNow(c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (auto* o = ref.Get()) DestroyNow(o);
        if (destroyQueue_.empty() && destroyComponentQueue_.empty() && pendingScene_ >= 0) {
            int n = pendingScene_;
            pendingScene_ = -1;
            DoLoadScene(n);
        }
    }
    if (pendingScene_ >= 0) {
        int n = pendingScene_;
        pendingScene_ = -1;
        DoLoadScene(n);
    }
    RunHooks(Phase::EndOfFrame);
    CompactBehaviours();
    CommitPrefs();
}

void Engine::CommitPrefs() {
    // Everything set in a frame that has ended is durable.
    try {
        Prefs::Commit();
    } catch (const std::exception& ex) {
        Log::Error(std::string("saving progress failed, will retry next frame: ") + ex.what());
    }
}

void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
}

// ---------------- finding ----------------

static void Walk(Object& o, const std::function<void(Object&)>& fn, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return;
    fn(o);
    const auto& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i) Walk(*children[i], fn, includeInactive);
}

void Engine::VisitAll(const std::function<void(Object&)>& fn, bool includeInactive) const {
    for (std::size_t i = 0; i < sceneRoots_.size(); ++i) Walk(*sceneRoots_[i], fn, includeInactive);
    for (std::size_t i = 0; i < persistentRoots_.size(); ++i) Walk(*persistentRoots_[i], fn, includeInactive);
}

Object* Engine::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    VisitAll([&](Object& o) {
        if (!found && o.tag_ == tag) found = &o;
    }, false);
    return found;
}

std::vector<Object*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    VisitAll([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
    }, false);
    return out;
}

Object* Engine::FindByName(std::string_view name) const {
    Object* found = nullptr;
    VisitAll([&](Object& o) {
        if (!found && o.name_ == name) found = &o;
    }, false);
    return found;
}

Camera* Engine::mainCamera() const {
    // Looked up once a frame (interface positions ask for it all the time), and again
    // whenever the one found stops qualifying.
    if (Camera* cached = mainCamera_.Get(); cached && mainCameraFrame_ == frame_ && cached->enabled() &&
                                            cached->object().activeInHierarchy() && cached->object().tag_ == "MainCamera")
        return cached;
    Camera* cam = nullptr;
    VisitAll([&](Object& o) {
        if (cam || o.tag_ != "MainCamera") return;
        if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) cam = c;
    }, false);
    mainCamera_.Reset(cam);
    mainCameraFrame_ = frame_;
    return cam;
}

// ---------------- free functions ----------------

Object* Instantiate(const Object& original, Object* parent) { return Engine::Current().Instantiate(original, parent); }
Object* Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
void Destroy(Object* object) {
    if (object) object->engine().Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->object().engine().Destroy(component);
}
void KeepAlive(Object* object) {
    if (object) object->engine().KeepAlive(object);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Engine::Current().random());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1));
    return d(Engine::Current().random());
}

} // namespace engine
