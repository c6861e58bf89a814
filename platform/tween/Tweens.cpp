/*
 * Starts tweens on transforms, sprites, cameras and free values, and stops them or looks them up
 * again. A start call builds a Tween subclass, gives it its target where it has one, and hands it
 * to the Manager of the engine concerned. The subclasses split the work in two: Begin captures the
 * start state and Apply turns progress p and a cycle offset into a written value, so Apply relies
 * on Begin having run. Scene objects are held as raw pointers, which is why the target matters: it
 * ends the tween once the object is destroyed. Kill and IsTweening go through the same Manager, by
 * a key from Tween::KeyOf or by a plain id.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/CatmullRomPath.h"

namespace tween {

using engine::Quat;

namespace {

// From the start value to `to`, read and written through two calls.
template <class T, class Get, class Set>
class PropertyTween final : public Tween {
public:
    PropertyTween(double duration, T to, Get get, Set set)
        : Tween(duration), to_(to), get_(std::move(get)), set_(std::move(set)) {}

protected:
    // Read here and not in the constructor, so whatever moved the value between creation and start
    // is taken in.
    void Begin() override { from_ = get_(); }
    // Neither p nor cycle is clamped: progress above 1 carries the value past to_, and each whole
    // cycle adds the full distance again. From 2 to 5, p 0.5 with cycle 1 gives 2 + 3 * 1.5 = 6.5.
    void Apply(float p, float cycle) override { set_(from_ + (to_ - from_) * (p + cycle)); }

private:
    T from_{}, to_;
    Get get_;
    Set set_;
};

// Deduces the tween type from the two callables, so each pair of lambdas gets its own
// PropertyTween. A null target is allowed and leaves the tween without one. Callables that capture
// a raw component pointer need that same component passed as the target, since nothing else ties
// the tween to its lifetime.
template <class T, class Get, class Set>
Tween& StartProperty(engine::Engine& e, const engine::Component* target, float duration, T to, Get get, Set set) {
    auto tw = std::make_shared<PropertyTween<T, Get, Set>>(duration, to, std::move(get), std::move(set));
    if (target) tw->Target(*target);
    return Manager::For(e).Add(std::move(tw));
}

engine::Engine& EngineOf(const engine::Component& c) { return c.object().engine(); }

// Reduces an angle difference to the range -180 to 180. fmod keeps the sign of its input, so both
// ends need a correction: 340 becomes -20 and -270 becomes 90. Exactly 180 or -180 is left as it
// is, so a half turn keeps its direction.
float ShortWay(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Euler angles, each axis the short way round from the start.
class RotateTween final : public Tween {
public:
    RotateTween(Transform& t, Vec3 to, float duration, bool local) : Tween(duration), t_(&t), to_(to), local_(local) {}

protected:
    void Begin() override {
        from_ = local_ ? t_->localEulerAngles() : t_->eulerAngles();
        // The turn is fixed once per axis. From 350 to 10 the difference is -340, which ShortWay
        // makes 20, so the axis runs from 350 up to 370 and not back through 180.
        delta_ = {ShortWay(to_.x - from_.x), ShortWay(to_.y - from_.y), ShortWay(to_.z - from_.z)};
    }
    void Apply(float p, float cycle) override {
        Vec3 e = from_ + delta_ * (p + cycle);
        if (local_)
            t_->SetLocalEulerAngles(e);
        else
            t_->SetEulerAngles(e);
    }

private:
    Transform* t_;
    Vec3 to_, from_, delta_;
    bool local_;
};

// Moves in a straight line from start to end and adds a row of equal parabolic hops on y. A y
// difference between the two ends is part of the line, so hop height is measured from the line and
// not from the start.
class JumpTween final : public Tween {
public:
    // At least one hop is kept, so a count of zero or less still gives a single arc.
    JumpTween(Transform& t, Vec3 to, float power, int jumps, float duration, bool local)
        : Tween(duration), t_(&t), to_(to), power_(power), jumps_(std::max(1, jumps)), local_(local) {}

protected:
    void Begin() override { from_ = local_ ? t_->localPosition() : t_->position(); }
    void Apply(float p, float cycle) override {
        Vec3 v = from_ + (to_ - from_) * (p + cycle);
        // Only the hop phase is clamped. The line above follows p past its ends, while the arc
        // stays within the given number of hops.
        float s = Clamp01(p) * static_cast<float>(jumps_);
        float f = s - std::floor(s); // share of the current hop
        // The factor 4 makes the peak equal power_, because f * (1 - f) is at most 0.25, at f =
        // 0.5. With 2 jumps, p 0.25 gives s = 0.5 and so the top of the first hop. At p 1, s is a
        // whole number, f is 0 and the object lands exactly on the end point.
        v.y += 4 * power_ * f * (1 - f);
        if (local_)
            t_->SetLocalPosition(v);
        else
            t_->SetPosition(v);
    }

private:
    static float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }
    Transform* t_;
    Vec3 to_, from_;
    float power_;
    int jumps_;
    bool local_;
};

// Plays back a list of offsets drawn once in Begin. Since Apply draws nothing at random, the same
// p gives the same pose, and playing backwards retraces the same swings.
class ShakeTween final : public Tween {
public:
    enum class What { Rotation, Scale };
    ShakeTween(Transform& t, What what, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut)
        : Tween(duration), t_(&t), what_(what), strength_(strength), vibrato_(std::max(1, vibrato)),
          randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut) {}

protected:
    void Begin() override {
        startRotation_ = t_->localRotation();
        startScale_ = t_->localScale();
        // Swings to alternate sides of the rest value, then back to rest.
        int n = std::max(1, static_cast<int>(std::lround(vibrato_ * duration_)));
        // As a share of the strength: the default 90 gives 0.5, so each swing reaches between half
        // and all of it.
        float shortfall = randomness_ / 180.0f;
        float sign[3];
        // One random starting side per axis, kept for the whole shake, so the axes do not always
        // swing in step.
        for (float& s : sign) s = engine::Random::value() < 0.5f ? -1.0f : 1.0f;
        // The first key is the rest value, which lets the shake start without a jump. With the
        // closing key there are n + 2 keys: vibrato 10 over 0.5 seconds gives 5 swings and 7 keys.
        keys_.assign(1, Vec3{});
        for (int i = 1; i <= n; ++i) {
            // Falls in equal steps from 1 to 1/n. For n = 5 the swings get 1, 0.8, 0.6, 0.4 and
            // 0.2, and the closing rest key brings the offset to 0.
            float fade = fadeOut_ ? 1.0f - static_cast<float>(i - 1) / n : 1.0f;
            float side = (i & 1) ? 1.0f : -1.0f;
            auto swing = [&](float strength, float s) {
                return strength * fade * side * s * engine::Random::Range(1.0f - shortfall, 1.0f);
            };
            keys_.push_back({swing(strength_.x, sign[0]), swing(strength_.y, sign[1]), swing(strength_.z, sign[2])});
        }
        keys_.push_back(Vec3{});
    }
    // The cycle is ignored because a shake ends where it began and so has no distance to add up.
    // Needs the keys from Begin: with an empty list the index arithmetic below would wrap around.
    void Apply(float p, float) override {
        float pos = std::min(std::max(p, 0.0f), 1.0f) * static_cast<float>(keys_.size() - 1);
        // Capped at the last segment so that k + 1 stays inside the list. With 7 keys, p 1 gives
        // pos 6, k 5 and a blend of 1, which is the last key and so exactly the rest value.
        std::size_t k = std::min(static_cast<std::size_t>(pos), keys_.size() - 2);
        Vec3 offset = Vec3::Lerp(keys_[k], keys_[k + 1], pos - static_cast<float>(k));
        // Rotation is composed with the start rotation, scale is added to the start scale. Both
        // build on the captured start and not on the current value, so offsets do not pile up from
        // frame to frame.
        if (what_ == What::Rotation)
            t_->SetLocalRotation(startRotation_ * Quat::Euler(offset));
        else
            t_->SetLocalScale(startScale_ + offset);
    }

private:
    Transform* t_;
    What what_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Quat startRotation_;
    Vec3 startScale_;
    std::vector<Vec3> keys_;
};

class PathTween final : public Tween {
public:
    PathTween(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution)
        : Tween(duration), t_(&t), waypoints_(std::move(waypoints)), resolution_(resolution) {}

protected:
    void Begin() override {
        std::vector<Vec3> points;
        points.reserve(waypoints_.size() + 1);
        // The current position becomes the first curve point, so the way-points need not contain
        // it. waypoints_ itself is left unchanged.
        points.push_back(t_->position());
        points.insert(points.end(), waypoints_.begin(), waypoints_.end());
        path_ = CatmullRomPath(points, resolution_);
    }
    void Apply(float p, float cycle) override {
        // Each whole cycle shifts the curve by the vector from its first to its last point, so the
        // next pass starts where the previous one ended.
        t_->SetPosition(path_.At(p) + (path_.back() - path_.front()) * cycle);
    }

private:
    Transform* t_;
    std::vector<Vec3> waypoints_;
    int resolution_;
    CatmullRomPath path_;
};

// The start path for tweens that hold a Transform themselves. T must take the Transform first and
// the remaining arguments in the order given here. The target is set before the tween is added, so
// the Manager never receives it without one.
template <class T, class... Args>
Tween& StartOn(Transform& t, Args&&... args) {
    auto tw = std::make_shared<T>(t, std::forward<Args>(args)...);
    tw->Target(t);
    return Manager::For(EngineOf(t)).Add(std::move(tw));
}

// Null both without a current engine and when that engine has no manager; callers take either as
// nothing to stop and nothing running.
Manager* ManagerOfCurrent() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? Manager::Find(*e) : nullptr;
}

} // namespace

// ---------------- transforms ----------------

Tween& Move(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return StartProperty(EngineOf(t), &t, duration, to, [p] { return p->position(); },
                         [p](Vec3 v) { p->SetPosition(v); });
}

Tween& MoveY(Transform& t, float y, float duration) {
    Transform* p = &t;
    return StartProperty(EngineOf(t), &t, duration, y, [p] { return p->position().y; },
                         [p](float v) {
                             // The position is read afresh on each write and only y is replaced,
                             // so x and z may be moved by something else, such as another tween,
                             // in the meantime.
                             Vec3 pos = p->position();
                             pos.y = v;
                             p->SetPosition(pos);
                         });
}

Tween& LocalMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return StartProperty(EngineOf(t), &t, duration, to, [p] { return p->localPosition(); },
                         [p](Vec3 v) { p->SetLocalPosition(v); });
}

Tween& Scale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return StartProperty(EngineOf(t), &t, duration, to, [p] { return p->localScale(); },
                         [p](Vec3 v) { p->SetLocalScale(v); });
}

Tween& Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

Tween& Rotate(Transform& t, Vec3 euler, float duration) { return StartOn<RotateTween>(t, euler, duration, false); }

Tween& LocalRotate(Transform& t, Vec3 euler, float duration) {
    return StartOn<RotateTween>(t, euler, duration, true);
}

Tween& Jump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    return StartOn<JumpTween>(t, to, power, jumps, duration, false);
}

Tween& LocalJump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    return StartOn<JumpTween>(t, to, power, jumps, duration, true);
}

Tween& ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return StartOn<ShakeTween>(t, ShakeTween::What::Rotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween& ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return StartOn<ShakeTween>(t, ShakeTween::What::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween& ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& Path(Transform& t, std::vector<Vec3> waypoints, float duration, int resolution) {
    return StartOn<PathTween>(t, std::move(waypoints), duration, resolution);
}

// ---------------- rect transforms ----------------

Tween& AnchorPos(RectTransform& r, Vec2 to, float duration) {
    RectTransform* p = &r;
    return StartProperty(EngineOf(r), &r, duration, to, [p] { return p->anchoredPosition(); },
                         [p](Vec2 v) { p->SetAnchoredPosition(v); });
}

Tween& AnchorPosX(RectTransform& r, float x, float duration) {
    RectTransform* p = &r;
    // y is taken from the rect at each write, so AnchorPosX and AnchorPosY can run on the same
    // rect without undoing each other.
    return StartProperty(EngineOf(r), &r, duration, x, [p] { return p->anchoredPosition().x; },
                         [p](float v) { p->SetAnchoredPosition({v, p->anchoredPosition().y}); });
}

Tween& AnchorPosY(RectTransform& r, float y, float duration) {
    RectTransform* p = &r;
    return StartProperty(EngineOf(r), &r, duration, y, [p] { return p->anchoredPosition().y; },
                         [p](float v) { p->SetAnchoredPosition({p->anchoredPosition().x, v}); });
}

Tween& Pivot(RectTransform& r, Vec2 to, float duration) {
    RectTransform* p = &r;
    return StartProperty(EngineOf(r), &r, duration, to, [p] { return p->pivot(); },
                         [p](Vec2 v) { p->SetPivot(v); });
}

// ---------------- renderers ----------------

Tween& Fade(engine::SpriteRenderer& renderer, float alpha, float duration) {
    engine::SpriteRenderer* p = &renderer;
    return StartProperty(EngineOf(renderer), &renderer, duration, alpha, [p] { return p->color.a; },
                         [p](float v) { p->color.a = v; });
}

// ---------------- cameras ----------------

Tween& OrthographicSize(engine::Camera& camera, float size, float duration) {
    engine::Camera* p = &camera;
    return StartProperty(EngineOf(camera), &camera, duration, size, [p] { return p->orthographicSize; },
                         [p](float v) { p->orthographicSize = v; });
}

// ---------------- anything ----------------

Tween& Value(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // With no target to end it, the tween keeps calling get and set while it runs, so whatever
    // they capture has to outlive it or be covered by a Target or Id set on the result.
    return StartProperty(engine::Engine::Current(), nullptr, duration, to, std::move(get), std::move(set));
}

Sequence& NewSequence() { return Manager::For(engine::Engine::Current()).Add(std::make_shared<Sequence>()); }

// ---------------- finding and stopping ----------------

void Kill(const engine::Component& target, bool complete) {
    // Uses the engine the target belongs to, which need not be the current one. Without a manager
    // there is nothing to stop.
    if (Manager* m = Manager::Find(EngineOf(target))) m->Kill(Tween::KeyOf(target), complete);
}

void Kill(const engine::Object& target, bool complete) {
    if (Manager* m = Manager::Find(target.engine())) m->Kill(Tween::KeyOf(target), complete);
}

// Null is accepted and does nothing. A pointer to a component type picks this overload over the
// const void* one only where the type is complete; a merely forward-declared class would be taken
// as an id.
void Kill(const engine::Component* target, bool complete) {
    if (target) Kill(*target, complete);
}

void Kill(const engine::Object* target, bool complete) {
    if (target) Kill(*target, complete);
}

// The pointer serves only as a key here; nothing is read through it.
void Kill(const void* id, bool complete) {
    if (Manager* m = ManagerOfCurrent()) m->Kill(id, complete);
}

bool IsTweening(const engine::Component& target) {
    Manager* m = Manager::Find(EngineOf(target));
    return m && m->IsTweening(Tween::KeyOf(target));
}

bool IsTweening(const engine::Object& target) {
    Manager* m = Manager::Find(target.engine());
    return m && m->IsTweening(Tween::KeyOf(target));
}

bool IsTweening(const engine::Component* target) { return target && IsTweening(*target); }

bool IsTweening(const engine::Object* target) { return target && IsTweening(*target); }

bool IsTweening(const void* id) {
    Manager* m = ManagerOfCurrent();
    return m && m->IsTweening(id);
}

} // namespace tween
