#pragma once
// Sound: clips (assets with a length), sources that play them, the listener volume that
// scales everything (0 mutes all), and a play log that tests read. Sound runs on real
// time: the time scale does not pause it.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/PresentationSystem.h"
#include "platform/engine/Reflect.h"

namespace engine {

struct AudioClip {
    std::string name;   // when empty, the name it was loaded under
    float length = 0;   // seconds
    static void Reflect(TypeInfo<AudioClip>& t);
    std::string DisplayName() const;
};

class AudioSource : public Behaviour {
public:
    AudioClip* clip = nullptr;
    float volume = 1; // used clamped to 0..1
    bool loop = false;

    // Starts `clip` from its beginning, replacing what the source played.
    void Play();
    // Stops the clip and the one-shots of this source.
    void Stop();
    // Plays `clip` once over whatever plays, at the source volume times `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    // The clip or a one-shot is still sounding (a looping clip until stopped).
    bool isPlaying() const;
    // The loudness now: 0 when silent or muted by the listener.
    float heardVolume() const;

    void OnDisable() override;

private:
    void Record(const AudioClip& c, bool oneShot, float vol);
    double Now() const;
    bool playing_ = false;
    double started_ = 0;
    std::vector<double> oneShotEnds_;
};

// The ear of the scene: one volume for every sound of the current engine.
struct AudioListener {
    static float volume();
    static void SetVolume(float v); // below 0 counts as 0
    // Every sound started on the current engine, in order.
    static const std::vector<AudioPlay>& playLog();
    static void ClearPlayLog();
};

} // namespace engine
