#pragma once
// Steps the animation-event receivers share; a missing effect is skipped.
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game::effects {

using Effect = engine::Ref<engine::ParticleEffect>;

inline void SetActive(const Effect& e, bool on) {
    if (e) e->object().SetActive(on);
}
inline void Play(const Effect& e) {
    if (e) e->Play();
}
inline void ShowAndPlay(const Effect& e) {
    SetActive(e, true);
    Play(e);
}

// A receiver of one clip event that fires one effect. `Self` names the effect's field (kField)
// and the event (kEvent).
template <class Self, void (*kFire)(const Effect&)>
class OneEffectEvent : public engine::Behaviour {
public:
    Effect effect;

    void Fire() { kFire(effect); }

    static void Reflect(engine::TypeInfo<Self>& t) { t.Field(Self::kField, &Self::effect).Method(Self::kEvent, &Self::Fire); }
};

} // namespace game::effects
