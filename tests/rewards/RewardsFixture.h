/*
 * Builds a small game scene on simulated services and gives reward tests handles to its parts. A
 * test calls Open, which registers Build for a scene number, loads that scene and then brings the
 * ads layer up until a rewarded video is ready. Build fills the pointer members, so they are of
 * use only after Open and refer to the scene built last. The constructor stores the player's
 * progress before any scene exists and records two static reward events in vectors, in the order
 * raised. The remaining helpers press pop-up buttons or turn the service journals into strings
 * that are easy to compare.
 */
#pragma once
// A scene with the ads layer, the reward panel and its offer pop-up, the counters, the
// map's buttons and free-video houses, on the simulated services.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Helpers/UIHandler.h"
#include "core/Managers/GameManager.h"
#include "core/UI/PanZoom.h"
#include "missions/MoveStoryItems.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "platform/services/JournalEventAnalytics.h"
#include "platform/services/JournalPublisherAnalytics.h"
#include "rewards/AdsManager.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"
#include "rewards/FreeVideoHouses.h"
#include "rewards/RVPopupController.h"
#include "rewards/RewardManager.h"
#include "rewards/SingleRewarded.h"
#include "tests/core/StartupFixture.h"

namespace rewards_testing {

using engine::Prefs;

struct SceneParts {
    bool analytics = true;
    // When false, `panel` and `panelParent` are not set and no pop-up template is made.
    bool panel = true;
    // One house is made per entry, in this order, so `houses[i]` carries the i-th tag on the first
    // load.
    std::vector<std::string> houses{}; // tags
    // May be left empty. Since it runs last, it can use the fixture's pointers to the other parts.
    std::function<void()> extra{};      // more of the scene, built last
};

class RewardsTest : public startup_testing::GameTest {
protected:
    RewardsTest() {
        // Stored in the constructor so that the values are in place before any component of a
        // scene starts.
        Prefs::SetInt("MainMenuOpen", 1); // the map shows its buttons
        Prefs::SetInt("FirstTutComplete", 1);
        Prefs::SetInt("TutorialNumber", 5);
        // The three amounts differ, so an amount seen by a test tells which record was granted.
        table.rewards = {{game::DailyRewardSystem::RewardType::DIAMOND, 5},
                         {game::DailyRewardSystem::RewardType::DIAMOND, 10},
                         {game::DailyRewardSystem::RewardType::DIAMOND, 15}};
        kinds = game::SingleRewarded::rewardAction.Subscribe(
            [this](game::UIItemsManager::UIType k) { raisedKinds.push_back(k); });
        diamondEvent = game::MoveStoryItems::giveRewardDiamond.Subscribe([this](int n) { raisedDiamonds.push_back(n); });
    }
    ~RewardsTest() override {
        // The events are static and outlive the fixture. A subscription left behind would call a
        // lambda whose `this` is gone.
        kinds.Unsubscribe();
        diamondEvent.Unsubscribe();
    }

    // Loads `scene` with these parts and starts the ads layer with a video loaded.
    void Open(int scene, SceneParts parts = {}) {
        // The builder keeps its own copy of the parts, so loading the same scene number again
        // builds the same scene. Whatever `extra` captures must live as long as that.
        builders[scene] = [this, parts] { Build(parts); };
        e.LoadSceneNow(scene);
        Frames(1);
        // The order matters: the load creates the AdsManager used below, the service is
        // initialised first, and the waits give the simulated services time to answer and load a
        // video.
        svc.ads().Initialise();
        Seconds(0.6);
        game::AdsManager::instance->InitializeAds();
        Seconds(0.3);
        // A failed ASSERT returns from Open only; the calling test carries on.
        ASSERT_TRUE(svc.ads().HasRewardedVideo(startup_testing::kAdUnit));
    }

    void Build(const SceneParts& parts) {
        // The sound and ads managers are made only when no instance exists, so a second scene uses
        // the ones still alive instead of adding doubles.
        if (!game::SFXManager::instance) MakeSoundManager();
        if (!game::AdsManager::instance) e.CreateObject("Initialize")->AddComponent<game::AdsManager>();
        if (parts.analytics) e.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>();
        e.CreateObject("UIHandler")->AddComponent<game::UIHandler>();
        diamondText = TaggedText("DiamondText");
        magnifierText = TaggedText("MagnifierText");
        compassText = TaggedText("CompassText");
        // Scene 0 is not a map: there `gm` and `pan` are left untouched, which means null on a
        // first Open.
        if (e.activeSceneNumber() != 0) BuildMapParts();
        if (parts.panel) BuildPanel();
        // The list is appended to and not emptied, so the houses of a second load follow those of
        // the first.
        for (auto& tag : parts.houses) houses.push_back(MakeHouse(tag));
        if (parts.extra) parts.extra();
    }

    engine::Text* TaggedText(const char* tag) {
        auto* o = e.CreateObject(tag);
        o->SetTag(tag);
        return o->AddComponent<engine::Text>();
    }

    void BuildMapParts() {
        auto* camObject = e.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->AddComponent<engine::Camera>();
        pan = camObject->AddComponent<game::PanZoom>();
        gm = e.CreateObject("GameManager")->AddComponent<game::GameManager>();
        gm->storyMenuButton = e.CreateObject("CasesButton")->AddComponent<game::StoryMenuButtonSmall>();
        gm->homeButton = e.CreateObject("HomeButton");
        e.CreateObject("ChestHolder")->AddComponent<game::ChestRewardManager>(); // found by the map
    }

    void BuildPanel() {
        panelParent = e.CreateObject("Canvas");
        auto* panelObject = e.CreateObject("RewardPanel", panelParent);
        panel = panelObject->AddComponent<game::RewardManager>();
        auto* popupObject = e.CreateTemplate("RVPopup");
        // A scale other than 1 lets a test tell whether a pop-up has the template's size.
        popupObject->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        auto* popup = popupObject->AddComponent<game::RVPopupController>();
        popup->closeButton = e.CreateObject("Close", popupObject)->AddComponent<engine::Button>();
        popup->watchButton = e.CreateObject("Watch", popupObject)->AddComponent<engine::Button>();
        panel->rvPopup = popup;
        // The panel points at the fixture's own table, so a test changes the rewards by editing
        // `table`.
        panel->database = &table;
    }

    game::FreeVideoHouses* MakeHouse(const std::string& tag) {
        auto* o = e.CreateObject("House " + tag);
        o->SetTag(tag);
        auto* house = o->AddComponent<game::FreeVideoHouses>();
        house->_closedText = e.CreateObject("ClosedText", o)->AddComponent<engine::Text>();
        house->_closedTextShadow = e.CreateObject("ClosedTextShadow", o)->AddComponent<engine::Text>();
        house->_timer = e.CreateObject("Timer", o)->AddComponent<engine::Text>();
        // The house starts in its open look: this text on the timer, purple background on, grey
        // one off.
        house->_timer->text = "WATCH AD";
        house->_greyBackground = e.CreateObject("Grey", o);
        house->_greyBackground->SetActive(false);
        house->_purpleBackground = e.CreateObject("Purple", o);
        return house;
    }

    std::vector<game::RVPopupController*> Popups() { return e.FindObjectsOfType<game::RVPopupController>(); }
    // Takes the last entry as the newest, which relies on the search listing pop-ups in creation
    // order. Gives null when there are none.
    game::RVPopupController* LastPopup() {
        auto all = Popups();
        return all.empty() ? nullptr : all.back();
    }
    // Presses the watch button of the newest pop-up and lets the video run to its end.
    void WatchLast() {
        auto* popup = LastPopup();
        ASSERT_NE(popup, nullptr);
        popup->watchButton->onClick.Invoke();
        // Lets the simulated video play through, so the results can be checked as soon as this
        // returns.
        Seconds(3);
    }
    void CloseLast() {
        auto* popup = LastPopup();
        ASSERT_NE(popup, nullptr);
        popup->closeButton->onClick.Invoke();
        // One frame lets the closing take effect before the test looks for the pop-up again.
        Frames(1);
    }

    // The values of the "Rewarded" events sent.
    std::vector<std::string> RewardedEvents() {
        return startup_testing::EventValues(svc, "Rewarded");
    }
    // Rewarded-video results sent to the publisher's analytics, as "call placement network reason".
    std::vector<std::string> PublisherResults() {
        std::vector<std::string> out;
        for (auto& j : svc.journalPublisherAnalytics()->journal().Objects()) {
            std::string line = j["call"].get<std::string>();
            for (const char* k : {"placement", "network", "reason"}) {
                line += " ";
                // Null becomes "-", a string goes in without quotes and other values as JSON text.
                // Call "X" with placement "p", a null network and reason 2 gives "X p - 2".
                line += j[k].is_null() ? "-" : j[k].is_string() ? j[k].get<std::string>() : j[k].dump();
            }
            out.push_back(line);
        }
        return out;
    }
    int RewardSounds() {
        int n = 0;
        // Adds 1 for each matching entry in the whole play log, so a test of one action should
        // compare the count before and after it.
        for (auto& p : engine::AudioListener::playLog()) n += p.clip == "clip3";
        return n;
    }
    // An absent key reads as 0, the same as a stored 0.
    static int Stored(const char* key) { return Prefs::GetInt(key, 0); }

    game::DailyRewardSystem::DailyRewardDataBase table;
    game::RewardManager* panel = nullptr;
    engine::Object* panelParent = nullptr;
    game::GameManager* gm = nullptr;
    game::PanZoom* pan = nullptr;
    std::vector<game::FreeVideoHouses*> houses;
    engine::Text *diamondText = nullptr, *magnifierText = nullptr, *compassText = nullptr;
    std::vector<game::UIItemsManager::UIType> raisedKinds;
    std::vector<int> raisedDiamonds;
    engine::Subscription kinds, diamondEvent;
};

} // namespace rewards_testing
