#pragma once
// The story canvas of a map: the mission rows and claim buttons by story index, the
// picture the older characters fly to, and the canvas confetti.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Image;
class ParticleEffect;
} // namespace engine

namespace game {

class ClaimButton;
class TakeMissionButton;

class StoryCanvasManager : public engine::Behaviour {
public:
    // The CITY map's story indexes.
    enum class Stories {
        UFO = 0,
        BOMB = 1,
        CROCODILE1 = 2,
        HISTORICAL_ART = 3,
        BIRD = 4,
        GIRAFFE = 5,
        THIEF_ON_TREE = 6,
        ZOMBIE = 7,
        DRAGON = 8,
        WANTED = 9,
        CROCODILE2 = 10,
        DOG_CAT = 11,
        KID3 = 12,
        CAR_THIEF = 13,
        SHARK = 14,
        PRISONER = 15,
    };

    static inline engine::Event<> confettiPlay;
    static inline engine::Event<int> openClaim;
    static inline engine::Event<ClaimButton*> completeClaim;
    static inline engine::Event<int> openTakeMission;

    std::vector<engine::Ref<ClaimButton>> claimButtons;
    std::vector<engine::Ref<TakeMissionButton>> takeMissionButton;
    engine::Ref<engine::Image> storyImage;
    engine::Ref<engine::ParticleEffect> confetti;

    void PlayConfetti();
    // Unlocks the story's mission row and lights the cases button.
    void OpenTakeMissionButton(int storyIndex);
    // Enables the claim of a done story, unless it is claimed already.
    void OpenClaimButtons(int storyIndex);
    void CompleteClaim(ClaimButton* claim);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeInfo<StoryCanvasManager>& t);

private:
    engine::Subscription onConfetti_, onClaim_, onCompleteClaim_, onTakeMission_;
};

} // namespace game
