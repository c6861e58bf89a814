#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// ---------------- Component ----------------

Transform& Component::transform() const { return object_->transform(); }

void Component::RemapReferences(const CloneMap& map) {
    if (referenceRemapper) referenceRemapper(*this, map);
}

// ---------------- Behaviour ----------------

Behaviour::~Behaviour() {
    for (auto& s : routines_) RoutineScheduler::Stop(*s);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (object_) object_->engine().Reconcile(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !destroyMarked_ &&
           !object_->IsMarkedForDestroy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!isActiveAndEnabled()) {
        Log::Warning("a routine cannot start on the inactive object \"" + object_->name() + "\"");
        return {};
    }
    auto state = object_->engine().scheduler().Start(this, std::move(routine));
    if (state->root) {
        if (routines_.size() >= routinesCompactAt_) { // drop finished ones, amortised
            std::erase_if(routines_, [](const auto& s) { return !s->root; });
            routinesCompactAt_ = std::max<std::size_t>(16, routines_.size() * 2);
        }
        routines_.push_back(state);
    }
    return RoutineHandle(state);
}

RoutineHandle Behaviour::StartRoutine(std::string_view name) {
    Routine r = RoutineByName(name);
    if (!r.Valid()) {
        Log::Error("no routine named \"" + std::string(name) + "\" on \"" + object_->name() + "\"");
        return {};
    }
    return StartRoutine(std::move(r));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.Lock()) RoutineScheduler::Stop(*s);
}

void Behaviour::StopAllRoutines() {
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& s : list) RoutineScheduler::Stop(*s);
}

std::size_t Behaviour::RunningRoutines() const {
    std::size_t n = 0;
    for (const auto& s : routines_)
        if (s->root && !s->stopped) ++n;
    return n;
}

// ---------------- Transform ----------------

static Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

Transform* Transform::parent() const {
    Object* p = object().parent();
    return p ? &p->transform() : nullptr;
}
int Transform::childCount() const { return object().childCount(); }
Transform& Transform::GetChild(int index) const { return object().GetChild(index)->transform(); }

Vec3 Transform::position() const {
    if (auto* p = parent()) return p->TransformPoint(localPosition());
    return localPosition();
}

void Transform::SetPosition(Vec3 world) {
    if (auto* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

Quat Transform::rotation() const {
    if (auto* p = parent()) return p->rotation() * localRotation_;
    return localRotation_;
}

void Transform::SetRotation(Quat q) {
    if (auto* p = parent())
        localRotation_ = p->rotation().Inverse() * q;
    else
        localRotation_ = q;
}

Vec3 Transform::lossyScale() const {
    if (auto* p = parent()) return Vec3::Scale(p->lossyScale(), localScale_);
    return localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation().Rotate(Vec3::Scale(lossyScale(), local));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return SafeDivide(rotation().Inverse().Rotate(world - position()), lossyScale());
}

// ---------------- RectTransform ----------------

const RectTransform* RectTransform::ParentRect() const {
    Object* p = object().parent();
    return p ? p->rectTransform() : nullptr;
}

bool RectTransform::RootPlacementOf(RootPlacement& out) const {
    if (object().parent()) return false;
    auto* canvas = object().GetComponent<Canvas>();
    if (!canvas) return false;
    out.size = canvas->size();
    Camera* cam = object().engine().mainCamera();
    if (!cam) {
        out.position = {out.size.x / 2, out.size.y / 2, 0};
        out.scale = 1;
        return true;
    }
    Vec3 c = cam->transform().position();
    out.position = {c.x, c.y, c.z + canvas->planeDistance};
    out.scale = cam->worldPerPixel() * canvas->scaleFactor;
    return true;
}

Vec2 RectTransform::ParentSize() const {
    if (auto* p = ParentRect()) {
        Rect r = p->rect();
        return {r.width, r.height};
    }
    return {};
}

Rect RectTransform::rect() const {
    Vec2 size;
    RootPlacement root;
    if (RootPlacementOf(root)) {
        size = root.size;
    } else {
        Vec2 ps = ParentSize();
        size = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x,
                (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    auto* p = ParentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 minA{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vec2 maxA{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {minA.x + (maxA.x - minA.x) * pivot_.x, minA.y + (maxA.y - minA.y) * pivot_.y};
}

Vec3 RectTransform::localPosition() const {
    if (!ParentRect()) return Transform::localPosition();
    Vec2 ref = AnchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, anchoredZ_};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    if (!ParentRect()) {
        Transform::SetLocalPosition(p);
        return;
    }
    Vec2 ref = AnchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
    anchoredZ_ = p.z;
}

Vec3 RectTransform::position() const {
    RootPlacement root;
    if (RootPlacementOf(root)) return root.position;
    return Transform::position();
}

void RectTransform::SetPosition(Vec3 p) {
    RootPlacement root;
    if (RootPlacementOf(root)) return; // a root canvas follows the camera
    Transform::SetPosition(p);
}

Vec3 RectTransform::lossyScale() const {
    RootPlacement root;
    if (RootPlacementOf(root)) return Vec3::Scale(Vec3{root.scale, root.scale, root.scale}, localScale_);
    return Transform::lossyScale();
}

Rect RectTransform::worldRect() const {
    Rect r = rect();
    Vec3 a = TransformPoint({r.x, r.y, 0});
    Vec3 b = TransformPoint({r.x + r.width, r.y + r.height, 0});
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

// ---------------- Object ----------------

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    instanceId_ = engine.NextInstanceId();
    transform_ = static_cast<Transform*>(
        AttachComponent(std::make_unique<Transform>(), &detail::CloneComponent<Transform>));
}

Object::~Object() {
    children_.clear();
    components_.clear();
}

RectTransform* Object::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

RectTransform& Object::MakeRect() {
    if (auto* r = rectTransform()) return *r;
    auto rt = std::make_unique<RectTransform>();
    rt->object_ = this;
    rt->SetLocalPosition(transform_->localPosition());
    rt->SetLocalRotation(transform_->localRotation());
    rt->SetLocalScale(transform_->localScale());
    rt->object_ = this;
    rt->instanceId_ = engine_->NextInstanceId();
    rt->clone_ = &detail::CloneComponent<RectTransform>;
    auto* raw = rt.get();
    components_[0] = std::move(rt);
    transform_ = raw;
    return *raw;
}

Component* Object::AttachComponent(std::unique_ptr<Component> c,
                                   std::unique_ptr<Component> (*clone)(const Component&)) {
    c->object_ = this;
    c->instanceId_ = engine_->NextInstanceId();
    c->clone_ = clone;
    auto* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) engine_->Reconcile(*b);
    return raw;
}

void Object::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive(parent_ ? parent_->activeInHierarchy_
                          : (residence_ == Residence::Scene || residence_ == Residence::Persistent));
    engine_->ReconcileTree(*this);
}

void Object::RefreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ &&
                         (residence_ == Residence::Scene || residence_ == Residence::Persistent);
    for (auto& c : children_) c->RefreshActive(activeInHierarchy_);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ && newParent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("cannot make \"" + name_ + "\" a child of its own descendant");
        return;
    }
    Vec3 pos = transform_->position();
    Quat rot = transform_->rotation();
    Vec3 scale = transform_->lossyScale();
    auto self = engine_->Detach(this);
    engine_->Attach(std::move(self), newParent);
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3::One();
        transform_->SetLocalScale(SafeDivide(scale, parentScale));
    }
    engine_->ReconcileTree(*this);
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int Object::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->RootsOf(residence_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->RootsOf(residence_);
    int from = GetSiblingIndex();
    if (list.empty() || list[from].get() != this) return;
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

Object* Object::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Object::Visit(const std::function<void(Object&)>& fn) {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn);
}

void Object::Visit(const std::function<void(const Object&)>& fn) const {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        static_cast<const Object&>(*children_[i]).Visit(fn);
}

} // namespace engine
