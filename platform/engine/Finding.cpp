// Finding objects and the main camera.
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"

namespace engine {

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
    if (Camera* cached = mainCamera_.Get(); cached && mainCameraFrame_ == frame_ && qualifies(cached)) return cached;
    Camera* cam = nullptr;
    const auto& cameras = ComponentsOfKind(kCameraKind);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        auto* c = static_cast<Camera*>(cameras[i]);
        if (!c || !qualifies(c) || c->object().GetComponent<Camera>() != c) continue; // the object's first camera
        if (RootCanvasAround(c->object())) continue; // refused: see CheckCamerasOutsideCanvases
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
    return pa < pb; // a parent (a prefix) comes before its children
}

} // namespace engine
