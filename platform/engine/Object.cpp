/*
 * Builds and rearranges the object tree, in which an object owns its children and components and
 * refers back to its parent by plain pointer. Changes to tags, components and order also go to the
 * engine, which keeps the tag index, the component list and the hierarchy version. Activity takes
 * two passes: the flags of a whole subtree are set first, then the engine reconciles that subtree.
 * Reparenting hands ownership over through the engine's Detach and Attach.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// ---------------- Object ----------------

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    instanceId_ = engine.NextInstanceId();
    // transform_ is still null while this first attach runs, which is why AttachComponent tests
    // it. Coming first also puts the transform in slot 0, where MakeRect replaces it.
    transform_ = static_cast<Transform*>(
        AttachComponent(std::make_unique<Transform>(), &detail::CloneComponent<Transform>));
}

Object::~Object() {
    // Children go first, while this object's components still exist. The tag entry goes last and
    // needs tag_ intact.
    children_.clear();
    components_.clear();
    if (tag_ != kUntagged) engine_->IndexTag(*this, tag_, kUntagged);
}

void Object::SetTag(std::string tag) {
    if (tag == tag_) return;
    // The index needs both names, so this comes before tag_ is overwritten and tag is moved from.
    engine_->IndexTag(*this, tag_, tag);
    tag_ = std::move(tag);
}

RectTransform* Object::rectTransform() const {
    return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

RectTransform& Object::MakeRect() {
    if (auto* r = rectTransform()) return *r;
    auto rt = std::make_unique<RectTransform>();
    // The plain position's numbers carry over as they stand: the local position without a
    // rectangle parent, the anchored position under one (set before the rectangle knows its
    // object, so nothing is converted against the parent's rectangle).
    Vec3 p = transform_->localPosition();
    rt->SetLocalPosition(p);
    rt->SetAnchoredPosition({p.x, p.y});
    rt->SetAnchoredZ(p.z);
    rt->SetLocalRotation(transform_->localRotation());
    rt->SetLocalScale(transform_->localScale());
    rt->object_ = this;
    rt->instanceId_ = engine_->NextInstanceId();
    rt->clone_ = &detail::CloneComponent<RectTransform>;
    auto* raw = rt.get();
    // This destroys the plain transform, so its values are read above, and a Transform pointer
    // kept from earlier is now dangling.
    components_[0] = std::move(rt);
    transform_ = raw;
    raw->MarkSubtreeChanged(); // the children now sit in a rectangle
    return *raw;
}

Component* Object::AttachComponent(std::unique_ptr<Component> c,
                                   std::unique_ptr<Component> (*clone)(const Component&)) {
    // Owner, id and clone function are set before the engine lists or reconciles the component, so
    // neither step meets it half set up.
    c->object_ = this;
    c->instanceId_ = engine_->NextInstanceId();
    c->clone_ = clone;
    auto* raw = c.get();
    components_.push_back(std::move(c));
    ++engine_->hierarchyVersion_;
    if (transform_ && transform_->isRect()) static_cast<RectTransform*>(transform_)->ForgetCanvas();
    engine_->ListComponent(*raw);
    if (auto* b = raw->AsBehaviour()) engine_->Reconcile(*b);
    return raw;
}

void Object::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // A root has no parent flag to inherit, so residence in the scene or among the persistent
    // objects stands in for an active parent.
    RefreshActive(parent_ ? parent_->activeInHierarchy_
                          : (residence_ == Residence::Scene || residence_ == Residence::Persistent));
    engine_->ReconcileTree(*this);
}

void Object::RefreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ &&
                         (residence_ == Residence::Scene || residence_ == Residence::Persistent);
    // Children receive the combined flag but keep their own activeSelf_, so switching this object
    // on again brings back just those that were on.
    for (auto& c : children_) c->RefreshActive(activeInHierarchy_);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    // Only a repeated non-null parent returns early; null goes on through Detach and Attach even
    // for a root.
    if (newParent == parent_ && newParent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("cannot make \"" + name_ + "\" a child of its own descendant");
        return;
    }
    if (!engine_->MainCameraMayGoUnder(*this, newParent)) return;
    // World values depend on the old ancestors, so they are read before detaching.
    Vec3 pos = transform_->position();
    Quat rot = transform_->rotation();
    Vec3 scale = transform_->lossyScale();
    auto self = engine_->Detach(this);
    engine_->Attach(std::move(self), newParent);
    engine_->RemarkTree(*this);
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3::One();
        // World scale 2 under a parent of world scale 4 becomes local scale 0.5.
        transform_->SetLocalScale(Vec3::SafeDivide(scale, parentScale));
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
    // 0 also means not found, so SetSiblingIndex checks the entry itself before moving it.
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->RootsOf(residence_);
    int from = GetSiblingIndex();
    if (list.empty() || list[from].get() != this) return;
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    ++engine_->hierarchyVersion_;
    // The target counts places after the removal: in A B C D, moving A to 2 leaves B C D, then
    // gives B C A D.
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

// The oversized index is clamped to the last place.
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
    // Indexing and rereading the size let fn append children during the walk, and those are
    // visited too; iterators could be invalidated.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn);
}

void Object::Visit(const std::function<void(const Object&)>& fn) const {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        static_cast<const Object&>(*children_[i]).Visit(fn);
}

} // namespace engine
