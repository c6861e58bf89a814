// Finding objects and the main camera.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Camera.h"

namespace engine {

// ---------------- finding ----------------

static void Walk(Object& o, const std::function<void(Object&)>& fn, bool includeInactive) {
    // An inactive object cuts off its whole subtree, so an active child below it isn't visited
    // either. With includeInactive set, nothing is cut.
    if (!includeInactive && !o.activeInHierarchy()) return;
    fn(o);
    const auto& children = o.children();
    // Indexing with a fresh size() each turn lets fn add children: they are still reached, and no
    // iterator goes stale when the list grows.
    for (std::size_t i = 0; i < children.size(); ++i) Walk(*children[i], fn, includeInactive);
}

void Engine::VisitAll(const std::function<void(Object&)>& fn, bool includeInactive) const {
    for (std::size_t i = 0; i < sceneRoots_.size(); ++i) Walk(*sceneRoots_[i], fn, includeInactive);
    for (std::size_t i = 0; i < persistentRoots_.size(); ++i) Walk(*persistentRoots_[i], fn, includeInactive);
}

Object* Engine::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    VisitAll([&](Object& o) {
        // VisitAll has no early exit, so the !found test keeps the first match in hierarchy order
        // while the walk runs on to its end.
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
    auto qualifies = [](const Camera* c) {
        return c->enabled() && c->object().activeInHierarchy() && c->object().tag_ == "MainCamera";
    };
    // A cached camera that still qualifies is kept for the rest of the frame, even if one earlier
    // in the hierarchy turns up meanwhile; the next frame's search picks that one.
    if (Camera* cached = mainCamera_.Get(); cached && mainCameraFrame_ == frame_ && qualifies(cached)) return cached;
    Camera* cam = nullptr;
    const auto& cameras = ComponentsOfKind(kCameraKind);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        auto* c = static_cast<Camera*>(cameras[i]);
        if (!c || !qualifies(c) || c->object().GetComponent<Camera>() != c) continue; // the object's first camera
        // The order of the component list doesn't decide: of all qualifying cameras the earliest
        // in the hierarchy wins.
        if (!cam || InHierarchyOrder(c->object(), cam->object())) cam = c;
    }
    mainCamera_.Reset(cam);
    mainCameraFrame_ = frame_;
    return cam;
}

namespace {
// Sibling indices from the root down; the root's index counts scene roots before the run's.
void HierarchyPath(const Object& o, const Engine& engine, std::vector<std::size_t>& path) {
    path.clear();
    const Object* top = &o;
    for (const Object* p = &o; p; p = p->parent()) {
        top = p;
        if (p->parent()) path.push_back(static_cast<std::size_t>(p->GetSiblingIndex()));
    }
    std::size_t rootIndex = static_cast<std::size_t>(top->GetSiblingIndex());
    // Keeps persistent roots after scene roots, as VisitAll walks them. With 3 scene roots, the
    // third child of the first persistent root gets the path {3, 2}.
    if (top->residence() == Residence::Persistent) rootIndex += engine.sceneRoots().size();
    path.push_back(rootIndex);
    std::reverse(path.begin(), path.end());
}
} // namespace

bool Engine::InHierarchyOrder(const Object& a, const Object& b) const {
    if (&a == &b) return false;
    std::vector<std::size_t> pa, pb;
    HierarchyPath(a, *this, pa);
    HierarchyPath(b, *this, pb);
    // Vectors compare element by element: {0, 1} comes before {0, 1, 4}, and both come before {0,
    // 2}.
    return pa < pb; // a parent (a prefix) comes before its children
}

} // namespace engine
