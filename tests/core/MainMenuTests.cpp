// The main menu: its start, the cards' lock and progress, a card's tap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MainMenuManager.h"
#include "core/UI/MainMenuItem.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Timing.h"

namespace {

using engine::Prefs;
using game::MainMenuItem;
using game::SceneController;
using Levels = SceneController::Levels;

// A spec may give just the key: {"worldsOpen"} leaves the level at WORLDS and both modes off,
// enough for tests that check layout or record lookup and never tap the card.
struct CardSpec {
    std::string prefKey;
    Levels level = Levels::WORLDS;
    bool hard = false, extreme = false;
};

// Owns the records and builds scene 0 on demand. A test sets prefs and changes records first, then
// calls LoadMenu, then reads menu, reward and items, which point at objects of the scene just
// built.
class MainMenu : public startup_testing::GameTest {
protected:
    MainMenu() {
        // Each record gets its own suffix and total, so a card's text tells which record it read:
        // totals run 100, 120, 140, 160, and progress is stored under "TotalItemCount" plus the
        // suffix, such as "TotalItemCount_r0".
        for (int i = 0; i < 4; ++i) {
            records[i].prefNameForItems = "_r" + std::to_string(i);
            records[i].TotalItemCountOnScene = 100 + 20 * i;
            records[i].areaItemNumbers = {10};
        }
    }

    // Scene 0 with the menu manager and one card per spec, in order.
    void LoadMenu(const std::vector<CardSpec>& cards, bool layout = true) {
        // Cards and layout are captured by value because the builder stays in builders after
        // LoadMenu returns and its arguments are gone.
        builders[0] = [this, cards, layout] {
            if (!game::SFXManager::instance) MakeSoundManager();
            menu = e.CreateObject("MainMenu")->AddComponent<game::MainMenuManager>();
            // The menu gets pointers to the fixture's records, not copies, so a total changed
            // before LoadMenu is the one the card shows.
            for (auto& r : records) menu->levelDatas.push_back(&r);
            menu->clouds = e.CreateObject("Clouds");
            menu->clouds->SetActive(false);
            reward = e.CreateObject("RewardedOffer");
            menu->rewardedList.emplace_back(reward);
            auto* row = e.CreateObject("Cards");
            // Appends without clearing: a test that loads the menu twice must empty items itself,
            // or items[0] is still the first scene's card.
            for (auto& spec : cards) items.push_back(MakeCard(row, spec, layout));
        };
        e.LoadSceneNow(0);
        Frames(1);
    }

    // A card with the child layout the card expects: child 4 the button, child 2's child 3 the
    // lock, child 3's child 2 the progress text.
    MainMenuItem* MakeCard(engine::Object* row, const CardSpec& spec, bool layout) {
        auto* card = e.CreateObject("Card" + spec.prefKey, row);
        if (layout) {
            // All five direct children come first, since GetChild goes by position; the
            // grandchildren then hang from parts 2 and 3.
            for (int i = 0; i < 5; ++i) e.CreateObject("Part" + std::to_string(i), card);
            for (int i = 0; i < 4; ++i) e.CreateObject("Lock" + std::to_string(i), card->GetChild(2));
            for (int i = 0; i < 3; ++i) e.CreateObject("Label" + std::to_string(i), card->GetChild(3));
            // The dash marks a text no card has written yet, so a card that gives up leaves it
            // visible.
            card->GetChild(3)->GetChild(2)->AddComponent<engine::Text>()->text = "-";
            card->GetChild(4)->AddComponent<engine::Button>();
        }
        auto* item = card->AddComponent<MainMenuItem>();
        // These are set once AddComponent has returned, so anything the card runs while being
        // added still sees the defaults.
        item->prefKey = spec.prefKey;
        item->levelType = spec.level;
        item->isHard = spec.hard;
        item->isExtreme = spec.extreme;
        return item;
    }

    // Matches part of any captured line, whatever its level, since the log was last cleared.
    static bool Warned(const std::string& part) {
        for (auto& l : engine::Log::Captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    game::LevelDatasBase records[4];
    game::MainMenuManager* menu = nullptr;
    engine::Object* reward = nullptr;
    std::vector<MainMenuItem*> items;
};

TEST_F(MainMenu, StartWritesTheFirstMapOpenAndHidesTheOffersAfterTwoSeconds) {
    // Stored as 0 so that the 1 read below can only come from the menu's start, not from a key
    // that was already open.
    Prefs::SetInt("worldsOpen", 0);
    Prefs::SetInt("SoundOpened", 0);
    LoadMenu({});
    EXPECT_EQ(game::MainMenuManager::Instance.Get(), menu);
    EXPECT_EQ(Prefs::GetInt("worldsOpen", 0), 1);
    EXPECT_EQ(engine::AudioListener::volume(), 0) << "the stored sound switch is applied";
    // Checks on both sides of the two seconds: still shown at about 1.5 s, hidden by about 2.5 s.
    Seconds(1.5);
    EXPECT_TRUE(reward->activeSelf());
    Seconds(1);
    EXPECT_FALSE(reward->activeSelf());
}

struct CardCase {
    const char* name;
    int open;     // -1: key absent
    float stored; // NaN: key absent
    bool locked;
    const char* text;
};

class CardProgress : public MainMenu, public testing::WithParamInterface<CardCase> {};

TEST_P(CardProgress, ShowsLockAndCountClampedToTheTotal) {
    const CardCase& c = GetParam();
    if (c.open >= 0) Prefs::SetInt("cityOpen", c.open);
    // NaN is the one float not equal to itself, so this skips the write just for the case that
    // wants the key absent.
    if (c.stored == c.stored) Prefs::SetFloat("TotalItemCount_r0", c.stored);
    records[0].TotalItemCountOnScene = 120;
    LoadMenu({{"cityOpen", Levels::CITY}});
    MainMenuItem* card = items[0];
    EXPECT_EQ(card->myLock->activeSelf(), c.locked);
    // Lock and button are never shown together: one is active exactly when the other is not.
    EXPECT_EQ(card->myButton->object().activeSelf(), !c.locked);
    EXPECT_EQ(card->myText->text, c.text);
}

// The count is cut to a whole number, not rounded (37.9 gives 37), and held between 0 and the
// total (500 gives 120, -4 gives 0). A locked card still shows its count, as KeyAbsent expects.
INSTANTIATE_TEST_SUITE_P(Cards, CardProgress,
                         testing::Values(CardCase{"Open", 1, 37.0f, false, "37/120"},
                                         CardCase{"KeyAbsent", -1, 37.0f, true, "37/120"},
                                         CardCase{"Closed", 0, 0.0f, true, "0/120"},
                                         CardCase{"NoProgressYet", 1, NAN, false, "0/120"},
                                         CardCase{"Fraction", 1, 37.9f, false, "37/120"},
                                         CardCase{"AboveTheTotal", 1, 500.0f, false, "120/120"},
                                         CardCase{"Negative", 1, -4.0f, false, "0/120"}),
                         startup_testing::CaseName{});

TEST_F(MainMenu, ACardShowsTheRecordAtItsSiblingIndex) {
    for (int i = 0; i < 4; ++i) Prefs::SetFloat("TotalItemCount_r" + std::to_string(i), float(i + 1));
    // Keys and map types in another order than the records: only the position counts.
    LoadMenu({{"apocalypseOpen", Levels::APOCALYPSE},
              {"worldsOpen", Levels::WORLDS},
              {"cityOpen", Levels::CITY},
              {"villagOpen", Levels::VILLAGE}});
    // Index 3 reads "_r3": stored 4, total 100 + 20 * 3 = 160.
    EXPECT_EQ(items[3]->myText->text, "4/160");
    EXPECT_EQ(items[0]->myText->text, "1/100");
}

TEST_F(MainMenu, BrokenCardsAreLoggedAndSkipped) {
    LoadMenu({{"worldsOpen"}, {"cityOpen"}, {"villagOpen"}, {"apocalypseOpen"}, {"cityHardOpen"}});
    // Five cards, four records: the fifth has none.
    EXPECT_EQ(items[4]->myText->text, "-");
    EXPECT_TRUE(Warned("has no level record"));

    // Cleared so that the warning and the card checked below come from the second load alone.
    engine::Log::ClearCaptured();
    items.clear();
    LoadMenu({{"worldsOpen"}}, false);
    EXPECT_EQ(items[0]->myButton.Get(), nullptr);
    EXPECT_EQ(items[0]->myLock.Get(), nullptr);
    EXPECT_EQ(items[0]->myText.Get(), nullptr);
    EXPECT_TRUE(Warned("has no child 4"));
    // A card with no button, lock or text must also get through later frames without a crash.
    Frames(2);
}

TEST_F(MainMenu, ATappedCardEntersItsMapAfterTheClouds) {
    Prefs::SetInt("villagHardOpen", 1);
    LoadMenu({{"villagHardOpen", Levels::VILLAGE, true, false}});
    // Drops the load of the menu itself, leaving just what the tap causes.
    loads.clear();
    items[0]->myButton->onClick.Invoke();
    EXPECT_TRUE(menu->clouds->activeSelf());
    ASSERT_EQ(simHaptics().played().size(), 1u);
    EXPECT_EQ(simHaptics().played()[0], services::HapticPreset::Success);
    EXPECT_TRUE(loads.empty());
    Seconds(1);
    // Hard mode picks another scene for the same map: 6 here, where the plain village card in the
    // last test enters 2.
    EXPECT_EQ(LoadedScenes(), std::vector<int>{6});
    EXPECT_TRUE(SceneController::hardModeActive);
    EXPECT_FALSE(SceneController::extremeModeActive);
    EXPECT_EQ(SceneController::activeLevel(), Levels::VILLAGE);
    EXPECT_EQ(game::SFXManager::instance->BGSource->clip, clips[7].get()) << "the village music";
}

TEST_F(MainMenu, ATappedCardWaits500msBehindTheCloudsThenPlaysTheButtonSound) {
    Prefs::SetInt("cityOpen", 1);
    LoadMenu({{"cityOpen", Levels::CITY}});
    loads.clear();
    engine::AudioListener::ClearPlayLog();
    items[0]->myButton->onClick.Invoke();
    EXPECT_TRUE(testing_support::FirstHeldAt(testing_support::SecondsUntil(e, [&] { return !loads.empty(); }), 0.5));
    EXPECT_EQ(LoadedScenes(), std::vector<int>{3});
    int buttonSounds = 0;
    // Adds 1 for each matching play, so a sound played twice fails as well as a missing one.
    for (auto& p : engine::AudioListener::playLog()) buttonSounds += p.clip == "clip8";
    EXPECT_EQ(buttonSounds, 1);
}

TEST_F(MainMenu, ATapWhoseMenuIsGoneBeforeTheCloudsCloseStillEntersItsMap) {
    Prefs::SetInt("cityOpen", 1);
    LoadMenu({{"cityOpen", Levels::CITY}});
    items[0]->myButton->onClick.Invoke();
    // Without its builder, scene 0 comes back empty. No frame runs between tap and reload, so the
    // wait is still pending when the menu and card go.
    builders.erase(0);
    e.LoadSceneNow(0); // the start scene again, with no menu
    loads.clear();
    Seconds(1);
    EXPECT_EQ(LoadedScenes(), std::vector<int>{3});
}

// Each tap starts its own routine: a second card tapped 100 ms after the first enters its map
// 500 ms after its own tap, once the first map is in.
TEST_F(MainMenu, ASecondCardTappedWithinHalfASecondEntersItsMapHalfASecondAfterItsTap) {
    // Steps of 10 ms let the checks sit just before and just after each 500 ms mark instead of on
    // it, where summed steps could round either way.
    constexpr double dt = 0.01;
    Prefs::SetInt("cityOpen", 1);
    Prefs::SetInt("villageOpen", 1);
    LoadMenu({{"cityOpen", Levels::CITY}, {"villageOpen", Levels::VILLAGE}});
    loads.clear();
    items[0]->myButton->onClick.Invoke();
    Frames(10, dt);
    items[1]->myButton->onClick.Invoke();
    Frames(39, dt); // 490 ms after the first tap
    EXPECT_TRUE(loads.empty());
    Frames(2, dt); // 510 ms
    EXPECT_EQ(LoadedScenes(), std::vector<int>{3});
    Frames(7, dt); // 580 ms: 480 ms after the second tap
    EXPECT_EQ(LoadedScenes(), std::vector<int>{3});
    Frames(3, dt); // 610 ms
    EXPECT_EQ(LoadedScenes(), (std::vector<int>{3, 2}));
    EXPECT_EQ(SceneController::activeLevel(), Levels::VILLAGE);
}

} // namespace
