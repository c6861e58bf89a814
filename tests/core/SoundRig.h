#pragma once
// The sound manager (clips "clip0" on) and the claim sound's player (clip "claim") made in the
// current scene, and a count of what they played.
#include <memory>
#include <string>
#include <vector>

#include "core/Managers/AudioManager.h"
#include "core/Managers/SFXManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"

namespace sound_testing {

class SoundRig {
public:
    void Make(engine::Engine& e) {
        auto* o = e.CreateObject("SoundManager");
        auto* sfx = o->AddComponent<game::SFXManager>();
        sfx->SFXSource = o->AddComponent<engine::AudioSource>();
        sfx->BGSource = o->AddComponent<engine::AudioSource>();
        for (int i = 0; i < game::SFXManager::kClipCount; ++i) sfx->SoundList.push_back(Clip("clip" + std::to_string(i)));
        auto* a = e.CreateObject("AudioManager");
        a->AddComponent<engine::AudioSource>();
        a->AddComponent<game::AudioManager>()->claimSound = Clip("claim");
        engine::AudioListener::ClearPlayLog();
    }
    engine::AudioClip* Clip(const std::string& name) {
        clips_.push_back(std::make_unique<engine::AudioClip>());
        clips_.back()->name = name;
        clips_.back()->length = 1;
        return clips_.back().get();
    }
    // Sounds started from the object `source` with the clip `clip`.
    static int Plays(const std::string& source, const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioListener::playLog()) n += p.source == source && p.clip == clip;
        return n;
    }
    // The sound manager's effect `index` (see SFXManager's list).
    static int Effect(int index) { return Plays("SoundManager", "clip" + std::to_string(index)); }
    static int Claims() { return Plays("AudioManager", "claim"); }

private:
    std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

} // namespace sound_testing
