/*
 * Tracks whether an effect is playing by noting the game time at which it started and comparing it
 * with the clock when asked, so nothing has to tick or expire.
 */
#include "platform/engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {

int ParticleEffect::TextureSheet::startTile() const {
    int n = tileCount();
    if (n <= 0) return 0;
    // The small offset absorbs float rounding: a product of 2.99999 still lands on tile 3 instead
    // of 2. A startFrame of 1 is clamped to the last tile.
    int tile = static_cast<int>(std::floor(startFrame * static_cast<float>(n) + 1e-4f));
    return std::clamp(tile, 0, n - 1);
}

void ParticleEffect::PlaySelf() {
    if (!object().activeInHierarchy()) return; // an effect on an inactive object shows nothing
    playing_ = true;
    started_ = object().engine().time();
    ++playCount_;
}

void ParticleEffect::ForEach(bool withChildren, void (ParticleEffect::*fn)()) {
    if (!withChildren) {
        (this->*fn)();
        return;
    }
    std::vector<Ref<ParticleEffect>> all;
    // Inactive children are included, so Stop reaches them; for Play, PlaySelf turns them away.
    for (auto* p : object().GetComponentsInChildren<ParticleEffect>(true)) all.emplace_back(p);
    for (auto& ref : all)
        if (auto* p = ref.Get()) (p->*fn)();
}

void ParticleEffect::Play(bool withChildren) { ForEach(withChildren, &ParticleEffect::PlaySelf); }
void ParticleEffect::Stop(bool withChildren) { ForEach(withChildren, &ParticleEffect::StopSelf); }

bool ParticleEffect::isPlaying() const {
    if (!playing_) return false;
    return loop || object().engine().time() - started_ < duration;
}

void ParticleEffect::OnEnable() {
    if (playOnActivation) PlaySelf();
}

void ParticleEffect::OnDisable() { playing_ = false; }

} // namespace engine
