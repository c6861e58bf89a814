#pragma once
// A particle effect: played and stopped by the game, optionally played whenever its object
// becomes active, with a texture-sheet animation (tiles and start frame). Drawing the
// particles is left to a backend; the effect keeps what it was asked to do.
#include <string>

#include "platform/engine/Object.h"

namespace engine {

class ParticleEffect : public Behaviour {
public:
    bool playOnActivation = true;
    float duration = 1; // seconds of game time one play lasts
    bool loop = false;

    // The sheet is tilesX × tilesY frames; startFrame is the frame to begin with as a
    // fraction of the whole sheet (3 of 8 tiles: 0.375).
    struct TextureSheet {
        bool enabled = false;
        int tilesX = 1;
        int tilesY = 1;
        float startFrame = 0;
        int tileCount() const { return tilesX * tilesY; }
        // The tile the start frame falls on.
        int startTile() const;
    } textureSheet;

    // Starts over from the beginning; with children, child effects play as well.
    // Effects on inactive objects do not play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const;
    // How many times it was started (tests).
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ForEach(bool withChildren, void (ParticleEffect::*fn)());
    void PlaySelf();
    void StopSelf() { playing_ = false; }
    bool playing_ = false;
    double started_ = 0;
    int playCount_ = 0;
};

} // namespace engine
