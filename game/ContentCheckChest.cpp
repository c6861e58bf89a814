/*
 * Inspects the chest meters of a loaded scene and, on the chain's maps, the controls that end or
 * leave a level, returning one line per problem. The public function looks up the managers in the
 * scene index and hands each to a checker. All checkers write through one Report callback into the
 * same list and carry on after a problem, so a single run can show many. Buttons are judged by the
 * component and operation names stored in their click calls.
 */
#include "game/ContentCheckChest.h"

#include <algorithm>
#include <functional>

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneIndex.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/RewardManager.h"

namespace game {

namespace {

std::string PathOf(const engine::Object& o) { return "\"" + engine::SceneFile::PathOf(o) + "\""; }

// The names are compared as exact text, so renaming a component or its operation in the game means
// changing the strings passed here too. A call whose target is not set does not count, even when
// both names match.
bool Calls(const engine::Button& button, const std::string& component, const std::string& operation) {
    auto calls = button.onClick.calls();
    return std::any_of(calls.begin(), calls.end(),
                       [&](const auto& c) { return c.target && c.component == component && c.operation == operation; });
}

// A button on `o` or below it that calls `component`.`operation`.
bool HasButtonCalling(const engine::Object& o, const std::string& component, const std::string& operation) {
    auto buttons = o.GetComponentsInChildren<engine::Button>(true);
    return std::any_of(buttons.begin(), buttons.end(), [&](auto* b) { return Calls(*b, component, operation); });
}

using Report = std::function<void(std::string)>;

// `meter` is the screen that lists this chest; its list is what the chest's own links are compared
// with.
void CheckChest(const ChestRewardChest& chest, const ChestRewardManager& meter, const Report& report) {
    std::string at = "chest " + PathOf(chest.object());
    // The pairs hold the addresses of the chest's fields: `*button` is the field and `**button`
    // the object it refers to, so the empty test has to come first. Both buttons must lead to the
    // same operation.
    for (auto [what, button] : {std::pair{"claim", &chest.chestClaimButton}, std::pair{"video", &chest.chestRewardedButton}}) {
        if (!*button)
            report(at + " has no " + std::string(what) + " button");
        else if (!HasButtonCalling(**button, "ChestRewardChest", "ChestButton"))
            report(at + ": its " + std::string(what) + " button does not call ChestRewardChest.ChestButton");
    }
    for (auto [what, label] : {std::pair{"diamond", &chest.rewardDiamondText}, std::pair{"compass", &chest.rewardCompassText},
                               std::pair{"magnifier", &chest.rewardMagnifyText}}) {
        // A label directly at the scene root fails too, as it has no parent to act as its holder.
        if (!*label || !(*label)->object().parent())
            report(at + " has no " + std::string(what) + " label in a holder of its own");
    }
    // One line covers all three icons, however many of them are missing.
    if (!chest.diamondPref || !chest.compassPref || !chest.magnifyPref) report(at + " lacks a content icon");
    if (!chest.chestClose || !chest.chestClose->GetComponent<engine::Animator>())
        report(at + " has no closed look with an animator");
    if (!chest.chestOpened) report(at + " has no opened look");
    if (!chest.chestRewardPanel) report(at + " does not know its chest screen");
    if (!chest.noThanks) report(at + " does not know the screen's exit button");
    // The other chests of the screen, each once.
    std::size_t others = 0;
    for (auto& other : chest.otherChests) {
        bool sibling = other && other.Get() != &chest &&
                       std::any_of(meter.chests.begin(), meter.chests.end(), [&](auto& c) { return c == other; });
        if (sibling) ++others;
    }
    if (others + 1 != meter.chests.size() || chest.otherChests.size() != others)
        report(at + " does not list each other chest of its screen once");
}

void CheckMeter(const engine::SceneIndex& scene, const ChestRewardManager& meter, const Report& report) {
    std::string at = "chest meter " + PathOf(meter.object());
    // This field is itself a Button, so its own calls are examined; a button further down would
    // not satisfy it.
    if (!meter.chestRewardButton)
        report(at + " has no chest button");
    else if (!Calls(*meter.chestRewardButton, "ChestRewardManager", "ChestRewardButton"))
        report(at + ": its chest button does not call ChestRewardManager.ChestRewardButton");
    if (!meter.targetText || !meter.targetFill) report(at + " has no progress text or fill");
    if (!meter.openHolder || !meter.notificationHolder) report(at + " has no full-meter holder or notification");
    if (meter.chests.empty()) report(at + " has no chests");
    // Spare rows are accepted, a shortage is not: 2 rows for 3 chests is reported, 4 rows for 3
    // chests passes.
    if (meter.chestRewards.size() < meter.chests.size())
        report(at + " has " + std::to_string(meter.chestRewards.size()) + " content rows for " +
               std::to_string(meter.chests.size()) + " chests");
    for (std::size_t i = 0; i < meter.chests.size(); ++i) {
        // An empty slot is reported by its position, counted from 0, and the remaining chests are
        // still checked.
        if (auto* chest = meter.chests[i].Get())
            CheckChest(*chest, meter, report);
        else
            report(at + ": chest " + std::to_string(i) + " is missing");
    }
    // The reward panel is looked for in the whole scene, not under the meter. A meter without
    // chests does not ask for one, as that gap already has its own line.
    if (!meter.chests.empty() && scene.All<RewardManager>(true).empty())
        report(at + ": the chests after the free one need a reward panel for their videos");
}

// Both panels are required of every map checked, whichever of them it would show. The calling
// button may sit on the panel or anywhere below it.
void CheckLevelEnd(const GameManager& gm, const Report& report) {
    for (auto [name, panel] : {std::pair{"nextMapPanel", &gm.nextMapPanel}, std::pair{"nextMapExtremePanel", &gm.nextMapExtremePanel}}) {
        if (!*panel)
            report("the map has no level-end panel " + std::string(name));
        else if (!HasButtonCalling(**panel, "GameManager", "MoveToVillageScene"))
            report("level-end panel " + PathOf(**panel) + " has no button that calls GameManager.MoveToVillageScene");
    }
    if (!gm.cloudsOpening) report("the map has no cloud cover to show before it is left");
    if (!gm.homeButton)
        report("the map has no home button");
    else if (!HasButtonCalling(*gm.homeButton, "GameManager", "MovetoMainCor"))
        report("home button " + PathOf(*gm.homeButton) + " does not call GameManager.MovetoMainCor");
}

} // namespace

std::vector<std::string> CheckChestAndLevelEnd(const engine::Engine& engine) {
    // The index is a temporary that lives until the call returns. That is enough, because the
    // result holds only strings.
    return CheckChestAndLevelEnd(engine::SceneIndex(engine));
}

std::vector<std::string> CheckChestAndLevelEnd(const engine::SceneIndex& scene) {
    const engine::Engine& engine = scene.engine();
    std::vector<std::string> problems;
    // Captures `problems` by reference; this is fine because the checkers use the callback only
    // during their call and do not keep it.
    Report report = [&](std::string line) { problems.push_back(std::move(line)); };
    // Meters are checked on whatever scene they appear, and a scene without one adds no lines.
    for (auto* meter : scene.All<ChestRewardManager>(true)) CheckMeter(scene, *meter, report);
    int number = engine.activeSceneNumber();
    // The level-end rules apply only to scenes 1 to kLastChainScene, so a manager in a scene
    // outside that range is not asked for these panels and buttons. A chain scene without a
    // GameManager gets no line from here.
    if (number >= 1 && number <= LevelDataManager::kLastChainScene)
        for (auto* gm : scene.All<GameManager>(true)) CheckLevelEnd(*gm, report);
    return problems;
}

} // namespace game
