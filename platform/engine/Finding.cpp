// Finding objects and the main camera.
#include "platform/engine/Engine.h"

#include "platform/engine/Camera.h"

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

} // namespace engine
