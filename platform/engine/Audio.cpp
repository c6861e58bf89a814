/*
 * Models sound as timestamps and log entries, with playback state worked out from the clock. Play
 * and PlayOneShot note when a sound starts or ends, then go through Record, which appends to the
 * log shared by the engine's presentation system. isPlaying compares those times with the unscaled
 * clock, and heardVolume builds on its answer. The listener functions read and change the same
 * shared volume and log for the current engine.
 */
#include "platform/engine/Audio.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

std::string AudioClip::DisplayName() const {
    if (!name.empty()) return name;
    if (auto* store = AssetStore::Current()) return store->NameOf(this);
    return {};
}

double AudioSource::Now() const { return object().engine().unscaledTime(); }

void AudioSource::Record(const AudioClip& c, bool oneShot, float vol) {
    auto& sys = PresentationSystem::For(object().engine());
    AudioPlay p;
    p.time = Now();
    p.source = object().name();
    p.clip = c.DisplayName();
    p.oneShot = oneShot;
    p.loop = !oneShot && loop;
    p.volume = vol;
    // The listener volume is captured at the start: 0.5 under a listener at 0.5 logs 0.25, and
    // later listener changes leave the entry alone.
    p.heardVolume = vol * sys.listenerVolume;
    sys.audioLog.push_back(std::move(p));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("the audio source of \"" + object().name() + "\" cannot play while it is switched off");
        return;
    }
    // Without a clip the previous clip's playback ends, but one-shots already started keep
    // sounding.
    if (!clip) {
        playing_ = false;
        return;
    }
    playing_ = true;
    started_ = Now();
    Record(*clip, false, Clamp01(volume));
}

void AudioSource::Stop() {
    playing_ = false;
    oneShotEnds_.clear();
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c) {
        Log::Warning("a one-shot without a clip on \"" + object().name() + "\"");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("the audio source of \"" + object().name() + "\" cannot play while it is switched off");
        return;
    }
    double now = Now();
    // Ended one-shots are dropped here so the list stays short; the test mirrors isPlaying, where
    // a sound ending exactly now is silent.
    std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
    oneShotEnds_.push_back(now + c->length);
    Record(*c, true, Clamp01(volume) * std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    double now = Now();
    // playing_ stays true after a clip runs out, so the time decides: started at 10 with length 2,
    // it sounds at 11.9 but not at 12.
    if (playing_ && clip && (loop || now - started_ < clip->length)) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; });
}

float AudioSource::heardVolume() const {
    if (!isPlaying()) return 0;
    auto* sys = PresentationSystem::Find(object().engine());
    return Clamp01(volume) * (sys ? sys->listenerVolume : 1.0f);
}

void AudioSource::OnDisable() { Stop(); }

float AudioListener::volume() { return PresentationSystem::For(Engine::Current()).listenerVolume; }

void AudioListener::SetVolume(float v) {
    // There is no upper limit, so 2 doubles the heard volume; NaN fails the comparison and becomes
    // 0.
    PresentationSystem::For(Engine::Current()).listenerVolume = v > 0 ? v : 0;
}

const std::vector<AudioPlay>& AudioListener::playLog() { return PresentationSystem::For(Engine::Current()).audioLog; }

void AudioListener::ClearPlayLog() { PresentationSystem::For(Engine::Current()).audioLog.clear(); }

} // namespace engine
