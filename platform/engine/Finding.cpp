// Finding objects and the main camera.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"

namespace engine {

// ---------------- finding ----------------

// Calls fn in hierarchy order until it returns true; whether it did.
static bool Walk(Object& o, const std::function<bool(Object&)>& fn, bool includeInactive) {
    // An inactive object ends the walk of its whole subtree before fn sees it: nothing below it
    // can be active in the hierarchy either.
    if (!includeInactive && !o.activeInHierarchy()) return false;
    if (fn(o)) return true;
    const auto& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (Walk(*children[i], fn, includeInactive)) return true;
    return false;
}

// Scene roots are walked before persistent ones, the same order HierarchyPath gives them, so the
// first match here is also the earliest by InHierarchyOrder.
Object* Engine::FindFirst(const std::function<bool(Object&)>& fn, bool includeInactive) const {
    Object* found = nullptr;
    // The address of an object is never null, so the assignment only records the match and the
    // result stays that of fn.
    auto test = [&](Object& o) { return fn(o) && (found = &o); };
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
        for (std::size_t i = 0; i < roots->size(); ++i)
            if (Walk(*(*roots)[i], test, includeInactive)) return found;
    return nullptr;
}

void Engine::VisitAll(const std::function<void(Object&)>& fn, bool includeInactive) const {
    // The test never accepts, so the search runs through every object that includeInactive lets it
    // reach.
    FindFirst([&](Object& o) {
        fn(o);
        return false;
    }, includeInactive);
}

// Moves an object between the per-tag lists. `from` must be the tag it is listed under now: the
// append does not look for duplicates, so a wrong `from` would leave it listed twice. Untagged
// objects are in no list, and a list that runs empty is dropped with its key.
void Engine::IndexTag(Object& o, std::string_view from, std::string_view to) {
    if (from != Object::kUntagged)
        if (auto it = tagged_.find(from); it != tagged_.end()) {
            std::erase(it->second, &o);
            if (it->second.empty()) tagged_.erase(it);
        }
    if (to != Object::kUntagged) {
        auto it = tagged_.find(to);
        if (it == tagged_.end()) it = tagged_.emplace(std::string(to), std::vector<Object*>{}).first;
        it->second.push_back(&o);
    }
}

std::vector<Object*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    if (tag == Object::kUntagged) { // not indexed: every object without a tag
        VisitAll([&](Object& o) {
            if (o.tag_ == tag) out.push_back(&o);
        }, false);
        return out;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (Object* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o); // scene and run objects only: templates never are
    // The lists are in the order of tagging, not of the hierarchy. Each comparison builds two
    // index paths, so a single result skips the sort.
    if (out.size() > 1)
        std::stable_sort(out.begin(), out.end(), [this](const Object* a, const Object* b) { return InHierarchyOrder(*a, *b); });
    return out;
}

// Gives the object that would come first in FindObjectsWithTag, but by one pass for the minimum
// instead of a sort. Untagged objects are not indexed and need the tree walk, which stops at the
// first match.
Object* Engine::FindWithTag(std::string_view tag) const {
    if (tag == Object::kUntagged) return FindFirst([&](Object& o) { return o.tag_ == tag; }, false);
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    Object* first = nullptr;
    for (Object* o : it->second)
        if (o->activeInHierarchy() && (!first || InHierarchyOrder(*o, *first))) first = o;
    return first;
}

Object* Engine::FindByName(std::string_view name) const {
    return FindFirst([&](Object& o) { return o.name_ == name; }, false);
}

// Only the topmost ancestor counts, which may be `o` itself: a canvas nested lower down is not
// reported.
const Object* Engine::RootCanvasAround(const Object& o) const {
    const Object* top = &o;
    while (top->parent()) top = top->parent();
    return top->rectTransform() && top->GetComponent<Canvas>() ? top : nullptr;
}

namespace {
constexpr const char* kMainCameraTag = "MainCamera";

std::string CameraInCanvasError(const Object& camera, const Object& canvas) {
    return "the main camera \"" + camera.name() + "\" cannot be inside the canvas \"" + canvas.name() +
           "\": the canvas follows the camera";
}
} // namespace

// Asks about a move before it happens. The whole moved subtree matters: moving a plain object is
// refused too when a main camera sits somewhere below it and the new parent is under a root
// canvas. Moving to the root (null parent) passes at once.
bool Engine::MainCameraMayGoUnder(const Object& moved, const Object* parent) const {
    if (!parent) return true;
    const Object* canvas = RootCanvasAround(*parent);
    if (!canvas) return true;
    for (Component* c : ComponentsOfKind(kCameraKind)) {
        if (!c) continue;
        const Object& o = c->object();
        if (o.tag_ == kMainCameraTag && (&o == &moved || o.IsChildOf(&moved))) {
            Log::Error(CameraInCanvasError(o, *canvas) + "; it stays where it is");
            return false;
        }
    }
    return true;
}

void Engine::CheckCamerasOutsideCanvases() const {
    for (Component* c : ComponentsOfKind(kCameraKind)) {
        // Disabled and inactive cameras are reported as well, since neither state is tested here.
        if (!c || c->object().residence() != Residence::Scene) continue;
        const Object& o = c->object();
        if (o.tag_ != kMainCameraTag) continue;
        if (const Object* canvas = RootCanvasAround(o)) Log::Error(CameraInCanvasError(o, *canvas) + "; it is not used");
    }
}

Camera* Engine::mainCamera() const {
    // Looked up once a frame (interface positions ask for it all the time), and again
    // whenever the one found stops qualifying.
    auto qualifies = [](const Camera* c) {
        return c->enabled() && c->object().activeInHierarchy() && c->object().tag_ == kMainCameraTag;
    };
    // While the cached camera qualifies, one that comes earlier in the hierarchy is noticed only
    // in the next frame. A null result is not a hit, so without a main camera each call searches
    // again.
    if (Camera* cached = mainCamera_.Get(); cached && mainCameraFrame_ == frame_ && qualifies(cached)) return cached;
    Camera* cam = nullptr;
    const auto& cameras = ComponentsOfKind(kCameraKind);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        auto* c = static_cast<Camera*>(cameras[i]);
        if (!c || !qualifies(c) || c->object().GetComponent<Camera>() != c) continue; // the object's first camera
        if (RootCanvasAround(c->object())) continue; // refused: see CheckCamerasOutsideCanvases
        // Among several candidates the first in hierarchy order wins, whatever order the component
        // list has.
        if (!cam || InHierarchyOrder(c->object(), cam->object())) cam = c;
    }
    mainCamera_.Reset(cam);
    mainCameraFrame_ = frame_;
    return cam;
}

namespace {
// Sibling indices from the root down; the root's index counts scene roots before the run's.
void HierarchyPath(const Object& o, const Engine& engine, std::vector<std::size_t>& path) {
    // Collected from the object upwards and then reversed. Child 2 of scene root 1 gives {1, 2};
    // with four scene roots, the first persistent root gives {4}, after all of them.
    path.clear();
    const Object* top = &o;
    for (const Object* p = &o; p; p = p->parent()) {
        top = p;
        if (p->parent()) path.push_back(static_cast<std::size_t>(p->GetSiblingIndex()));
    }
    std::size_t rootIndex = static_cast<std::size_t>(top->GetSiblingIndex());
    if (top->residence() == Residence::Persistent) rootIndex += engine.sceneRoots().size();
    path.push_back(rootIndex);
    std::reverse(path.begin(), path.end());
}
} // namespace

// Vectors compare element by element, so {1} < {1, 2} < {2}: depth first, as Walk visits. An
// object is not before itself, which sorting relies on.
bool Engine::InHierarchyOrder(const Object& a, const Object& b) const {
    if (&a == &b) return false;
    std::vector<std::size_t> pa, pb;
    HierarchyPath(a, *this, pa);
    HierarchyPath(b, *this, pb);
    return pa < pb; // a parent (a prefix) comes before its children
}

} // namespace engine
