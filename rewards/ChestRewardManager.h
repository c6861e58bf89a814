#pragma once
// The chest reward meter: fills with found items once "ChestRewardReady" is 1; full, it opens
// the chest screen, whose three chests are dealt shuffled contents at every visit.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class ParticleEffect;
class Text;
} // namespace engine

namespace game {

class ChestRewardChest;

class ChestRewardManager : public engine::Behaviour {
public:
    static inline engine::Ref<ChestRewardManager> instance;

    // One content row of the chest screen.
    struct ChestRewards {
        int diamondCount = 0;
        int compassCount = 0;
        int magnifyCount = 0;
        static void Reflect(engine::TypeInfo<ChestRewards>& t);
    };

    engine::Ref<engine::Text> targetText;
    engine::Ref<engine::Image> targetFill;
    engine::Ref<engine::Object> openHolder, notificationHolder;
    engine::Ref<engine::Button> chestRewardButton;
    engine::Ref<engine::Animator> chestAnim;
    engine::Ref<engine::ParticleEffect> effect;
    std::vector<engine::Ref<ChestRewardChest>> chests;
    std::vector<ChestRewards> chestRewards; // at least one row per chest

    int progressCount = 0;    // the last value read or written
    int openedChestCount = 0; // chests opened in this visit of the chest screen
    // 50 when RemoteDatas.economy is 1, else 25.
    int targetNumber = 25;

    // "ChestRewardProgress", default 0. Before "ChestRewardReady" is 1 only 0 is stored; after,
    // a value is stored while the meter is below its target (0 always).
    int ProgressCount();
    void ProgressCount(int value);

    // The full meter's button: empties the meter and deals the chests.
    void ChestRewardButton();
    // The chest screen's exit.
    void ExitButton();

    void OnCreate() override;
    void OnEnable() override;

    static void Reflect(engine::TypeInfo<ChestRewardManager>& t);

private:
    engine::Async CheckMeter();
    void DealChests();
    void ResetChestAnim();
};

} // namespace game
