#pragma once
// One chest of the chest screen: its dealt contents, the free and the video opening.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"
#include "rewards/ChestRewardManager.h"

namespace engine {
class Animator;
class Button;
class Text;
} // namespace engine

namespace game {

class ChestRewardChest : public engine::Behaviour {
public:
    engine::Ref<engine::Object> chestClaimButton;    // the free claim
    engine::Ref<engine::Object> chestRewardedButton; // the video
    int diamondCount = 0, compassCount = 0, magnifyCount = 0;
    // Each label sits in its own parent, shown or hidden as a whole.
    engine::Ref<engine::Text> rewardDiamondText, rewardCompassText, rewardMagnifyText;
    engine::Ref<engine::Object> diamondPref, compassPref, magnifyPref;
    engine::Ref<engine::Object> chestClose, chestOpened; // chestClose carries an animator
    engine::Ref<engine::Animator> chestClaimButtonAnim;
    engine::Ref<engine::Button> noThanks;
    engine::Ref<engine::Object> chestRewardPanel;
    std::vector<engine::Ref<ChestRewardChest>> otherChests;
    bool isOpened = false;

    // Takes a row for this visit: closed, contents hidden, the claim button while the free
    // chest is still to be had, else the video button.
    void Deal(const ChestRewardManager::ChestRewards& row, bool free);

    // A chest's buttons: the free opening while the free chest is still to be had, else offer 4.
    void ChestButton();
    void ChestRewardedAd();
    // The chest's video was watched: it opens.
    void ChestRewarded();
    void ChestFree();

    static void Reflect(engine::TypeInfo<ChestRewardChest>& t);

private:
    engine::Routine FreeOpening();
    engine::Routine VideoOpening();
    void RevealContents();
    bool OtherChestOpened() const;
};

} // namespace game
