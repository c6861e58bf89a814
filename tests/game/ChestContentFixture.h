/*
 * Builds, by code alone, a chest screen and the level-end objects inside an engine that the caller
 * owns. WireLevelEnd fills the references of a GameManager that already exists, while
 * MakeChestScreen creates its own objects and hands back pointers to them in a ChestScreen, so
 * that a test can change one part afterwards. Both get their wired buttons from WiredButton, which
 * stores the call as a target object plus the names of a component and an operation.
 */
#pragma once
// Code-built chest screens and level-end wiring that the content check accepts, for tests to
// spoil one part of.
#include <string>
#include <vector>

#include "core/Managers/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/ChestRewardManager.h"

namespace chest_testing {

// The component and operation are plain strings, so a misspelt one compiles and shows up only when
// the wiring is checked or the button is pressed. The parent may be null, as for the home button
// below.
inline engine::Button* WiredButton(engine::Engine& en, const std::string& name, engine::Object* parent,
                                   engine::Object& target, const std::string& component, const std::string& operation) {
    auto* o = en.CreateObject(name, parent);
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.AddCall({engine::Ref<engine::Object>(&target), component, operation, engine::Arg::None()});
    return b;
}

// The level-end panels with their buttons, the cloud cover and the home button of `gm`.
inline void WireLevelEnd(engine::Engine& en, game::GameManager& gm) {
    // The pairs hold the addresses of the fields in `gm`, so Reset below writes into the manager
    // itself.
    for (auto [name, panel] : {std::pair{"NextMapPanel", &gm.nextMapPanel}, std::pair{"NextMapExtremePanel", &gm.nextMapExtremePanel}}) {
        auto* o = en.CreateObject(name);
        o->SetActive(false);
        WiredButton(en, "NextButton", o, gm.object(), "GameManager", "MoveToVillageScene");
        panel->Reset(o);
    }
    auto* clouds = en.CreateObject("CloudsOpening");
    clouds->SetActive(false);
    gm.cloudsOpening.Reset(clouds);
    // The field refers to the button's object, not to the Button component, hence the step through
    // object().
    gm.homeButton.Reset(&WiredButton(en, "HomeButton", nullptr, gm.object(), "GameManager", "MovetoMainCor")->object());
}

// The engine owns what these pointers name, so they are good only as long as the scene they were
// built in.
struct ChestScreen {
    game::ChestRewardManager* meter = nullptr;
    std::vector<game::ChestRewardChest*> chests;
    engine::Object* screen = nullptr;
};

// A meter with its button and `chests` chests, each with both buttons, labels in holders,
// icons and looks, and `rows` content rows.
inline ChestScreen MakeChestScreen(engine::Engine& en, int chests = 3, int rows = 3) {
    // `chests` and `rows` are independent, so a caller can ask for a mismatch; the defaults give
    // one row per chest.
    ChestScreen s;
    auto* holder = en.CreateObject("ChestHolder");
    s.meter = holder->AddComponent<game::ChestRewardManager>();
    s.meter->chestRewardButton = WiredButton(en, "Button", holder, *holder, "ChestRewardManager", "ChestRewardButton");
    s.meter->targetText = en.CreateObject("Count", holder)->AddComponent<engine::Text>();
    s.meter->targetFill = en.CreateObject("Fill", holder)->AddComponent<engine::Image>();
    s.meter->openHolder = en.CreateObject("Open", holder);
    s.meter->notificationHolder = en.CreateObject("Notification", holder);
    s.screen = en.CreateObject("ChestScreen");
    auto* exit = en.CreateObject("NoThanks", s.screen)->AddComponent<engine::Button>();
    for (int i = 0; i < chests; ++i) {
        auto* o = en.CreateObject("Chest" + std::to_string(i), s.screen);
        auto* c = o->AddComponent<game::ChestRewardChest>();
        c->chestClaimButton = &WiredButton(en, "ClaimButton", o, *o, "ChestRewardChest", "ChestButton")->object();
        c->chestRewardedButton = &WiredButton(en, "VideoButton", o, *o, "ChestRewardChest", "ChestButton")->object();
        // The tuples carry field addresses again. Each label sits in a holder of its own, with the
        // icon as its sibling.
        for (auto [name, label, icon] : {std::tuple{"Diamond", &c->rewardDiamondText, &c->diamondPref},
                                         std::tuple{"Compass", &c->rewardCompassText, &c->compassPref},
                                         std::tuple{"Magnifier", &c->rewardMagnifyText, &c->magnifyPref}}) {
            auto* h = en.CreateObject(name, o);
            *label = en.CreateObject("Text", h)->AddComponent<engine::Text>();
            icon->Reset(en.CreateObject("Icon", h));
        }
        auto* closed = en.CreateObject("Closed", o);
        closed->AddComponent<engine::Animator>();
        c->chestClose = closed;
        c->chestOpened = en.CreateObject("Opened", o);
        c->noThanks = exit;
        c->chestRewardPanel = s.screen;
        s.chests.push_back(c);
        s.meter->chests.emplace_back(c);
    }
    // This needs a second pass, because a chest can list the others only once they exist. With
    // three chests, chest 0 gets 1 and 2.
    for (auto* c : s.chests)
        for (auto* other : s.chests)
            if (other != c) c->otherChests.emplace_back(other);
    for (int r = 0; r < rows; ++r) s.meter->chestRewards.push_back({r + 1, 0, 0});
    return s;
}

} // namespace chest_testing
