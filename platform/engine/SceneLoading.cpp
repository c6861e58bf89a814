// Scenes and the hierarchy: loading, building, creating, attaching and copying objects.
#include "platform/engine/Engine.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

// ---------------- scenes ----------------

void Engine::RegisterScene(int number, SceneBuilder builder) { builders_[number] = std::move(builder); }

// With a resolver but no hasScene_ check, every number counts as present; a missing scene then
// shows up only in DoLoadScene.
bool Engine::HasScene(int number) const {
    return builders_.count(number) > 0 || (resolver_ && (!hasScene_ || hasScene_(number)));
}

// Only notes the number, so a second call before the load happens replaces the first.
void Engine::LoadScene(int number) { pendingScene_ = number; }

void Engine::LoadSceneNow(int number) {
    if (inFrame_ || loading_) { // handlers up the stack still hold what the load would free
        LoadScene(number);
        return;
    }
    CurrentScope current(this);
    DoLoadScene(number);
}

namespace {
// Sets a flag for a scope.
class FlagScope {
public:
    // outer_ keeps the earlier value, so an inner scope on an already set flag leaves it set when
    // it ends.
    explicit FlagScope(bool& flag) : flag_(flag), outer_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = outer_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool outer_;
};
} // namespace

// Swaps the loaded scene for another one. A registered builder wins over the resolver. The old
// scene is gone before the new one is looked up, so a failed lookup can't return to it.
void Engine::DoLoadScene(int number) {
    FlagScope loading(loading_);
    // What the frame set (a map's all-clear flag, say) is committed before the old scene goes.
    CommitPrefs();
    // Unload: every object of the scene is torn down, then freed. Objects that teardown
    // callbacks create belong to the old scene: they are torn down and freed with it.
    FreeRoots(sceneRoots_, true, "scene " + std::to_string(sceneNumber_));
    // Freed while sceneNumber_ still holds the old number, so that both labels name the scene
    // being unloaded.
    FreeRoots(templates_, true, "the templates of scene " + std::to_string(sceneNumber_));
    sceneNumber_ = number;
    auto it = builders_.find(number);
    if (it != builders_.end()) {
        Build([&] { it->second(*this); });
        CheckCamerasOutsideCanvases();
        CommitAndCheckpoint();
        return;
    }
    bool found = false;
    if (resolver_) Build([&] { found = resolver_(number, *this); });
    CheckCamerasOutsideCanvases();
    // A missing scene doesn't throw: it leaves its message in fatalError_, with sceneNumber_
    // already changed, and the commit below still runs.
    if (!found) {
        fatalError_ = "scene " + std::to_string(number) + " cannot be loaded: there is no scene file for it";
        Log::Error(fatalError_);
    }
    CommitAndCheckpoint();
}

void Engine::CommitAndCheckpoint() {
    // Commit, then flush: everything committed so far goes to disk before play goes on.
    CommitPrefs();
    Prefs::Checkpoint();
}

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

// Takes the object out of its parent's list or its root list and hands ownership to the caller;
// dropping the result frees the subtree. residence_ is left alone, so Attach without a parent puts
// a scene root back among the scene roots.
std::unique_ptr<Object> Engine::Detach(Object* object) {
    auto& list = object->parent_ ? object->parent_->children_ : RootsOf(object->residence_);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            // Moved out before the erase, which would otherwise destroy the object.
            auto owned = std::move(*it);
            list.erase(it);
            owned->parent_ = nullptr;
            ++hierarchyVersion_;
            return owned;
        }
    }
    throw std::logic_error("object not found in its parent");
}

// Takes ownership and places the object under the parent, or among the roots of its residence. A
// detached object without a parent becomes a scene root.
void Engine::Attach(std::unique_ptr<Object> object, Object* parent, int index) {
    Object* raw = object.get();
    Residence r = parent ? parent->residence_ : (raw->residence_ == Residence::Detached ? Residence::Scene : raw->residence_);
    auto& list = parent ? parent->children_ : RootsOf(r);
    raw->parent_ = parent;
    ++hierarchyVersion_;
    raw->transform().MarkSubtreeChanged();
    // With three entries, index 3 inserts at the end, while -1 or 4 falls back to appending.
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(std::move(object));
    else
        list.insert(list.begin() + index, std::move(object));
    // The whole subtree takes the new residence, since the descendants of a fresh copy are still
    // marked Detached.
    raw->Visit([r](Object& o) { o.residence_ = r; });
    // Roots count as being under an active parent only in the scene or persistent lists, so
    // templates stay inactive in the hierarchy whatever their own flag says.
    raw->RefreshActive(parent ? parent->activeInHierarchy_ : (r == Residence::Scene || r == Residence::Persistent));
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto owned = NewObject(std::move(name));
    Object* raw = owned.get();
    owned->residence_ = parent ? parent->residence_ : Residence::Scene;
    Attach(std::move(owned), parent);
    // Queued during a build so that FinishBuild can run CreateTree once everything is in place, or
    // DiscardBuild can remove it.
    if (building_) buildCreated_.emplace_back(raw);
    return raw;
}

// Unlike CreateObject, this never queues the object, so FinishBuild doesn't run CreateTree on a
// template.
Object* Engine::CreateTemplate(std::string name) {
    auto owned = NewObject(std::move(name));
    Object* raw = owned.get();
    owned->residence_ = Residence::Template;
    Attach(std::move(owned), nullptr);
    return raw;
}

// Copies the subtree depth first and records each original object and copied component with its
// counterpart in the map. References inside the copies are not remapped here; CopyOf does that.
std::unique_ptr<Object> Engine::CloneTree(const Object& original, CloneMap& map) {
    auto copy = NewObject(original.name_);
    copy->SetTag(original.tag_);
    copy->activeSelf_ = original.activeSelf_;
    copy->residence_ = Residence::Detached;
    map.map[&original] = copy.get();
    // Whatever components the new object came with are dropped, and transform_ with them, so that
    // the list holds only copies.
    copy->components_.clear();
    copy->transform_ = nullptr;
    const auto& registry = TypeRegistry::Instance();
    for (const auto& c : original.components_) {
        // Registered types copy their registered fields; the others their copy constructor.
        std::unique_ptr<Component> cc = registry.Copy(*c);
        if (!cc && c->clone_) cc = c->clone_(*c);
        if (!cc) {
            Log::Error("component of \"" + original.name_ + "\" cannot be copied");
            continue;
        }
        cc->object_ = copy.get();
        cc->instanceId_ = NextInstanceId();
        cc->clone_ = c->clone_;
        map.map[c.get()] = cc.get();
        ListComponent(*cc);
        // The first copy is taken as the transform through an unchecked cast, so the Transform
        // must stay first in components_.
        if (!copy->transform_) copy->transform_ = static_cast<Transform*>(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        auto cc = CloneTree(*child, map);
        // Children are linked directly rather than through Attach; the single Attach of the root
        // in CopyOf settles residence and activity for them all.
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

Object* Engine::Instantiate(const Object& original, Object* parent) { return CopyOf(original, parent, nullptr); }

Object* Engine::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    const std::pair<Vec3, Quat> pose{position, rotation};
    return CopyOf(original, parent, &pose);
}

Object* Engine::CopyOf(const Object& original, Object* parent, const std::pair<Vec3, Quat>* pose) {
    CloneMap map;
    auto copy = CloneTree(original, map);
    Object* raw = copy.get();
    // Needs the finished map: a component in the first child may refer to the second child, which
    // is cloned later.
    raw->Visit([&](Object& o) {
        for (auto& c : o.components_) c->RemapReferences(map);
    });
    Attach(std::move(copy), parent);
    // Set after attaching, so the parent is already in place, and before CreateTree, so creation
    // sees the final pose.
    if (pose) {
        raw->transform().SetPosition(pose->first);
        raw->transform().SetRotation(pose->second);
    }
    if (building_)
        buildCreated_.emplace_back(raw);
    else
        CreateTree(*raw);
    return raw;
}

void Engine::FinishBuild() {
    // The list is moved out first because CreateTree may lead to more objects being made, and
    // appending to the vector being looped over would invalidate the loop.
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
        // With a parent and its child both queued, freeing the parent frees the child too, so the
        // child's reference is empty by its turn.
        if (!o) continue;
        auto owned = Detach(o); // nothing was created yet: no callbacks to run
    }
}

} // namespace engine
