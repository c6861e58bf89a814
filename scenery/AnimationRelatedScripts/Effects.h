#pragma once
// Steps the animation-event receivers share; a missing effect is skipped.
#include "platform/engine/Particles.h"
#include "platform/engine/Ref.h"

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

} // namespace game::effects
