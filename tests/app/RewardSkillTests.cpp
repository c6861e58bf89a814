// The player's reward skills on small scenes: the calendar, the timed reward and the free
// videos, played through taps with the default skill list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/SimulatedPlayer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/UiImage.h"
#include "core/UI/TapAndCollectItems.h"
#include "rewards/DailyReward/DailyRewards.h"
#include "rewards/DailyrewardManager.h"
#include "scenery/FarmInteractives/BremenTownMusicians.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using engine::Prefs;
using engine::Vec2;

// A test sets stored values, builds its scene with OpenWith, lets the simulated player act through
// Play, then checks three things: the lines in `said`, the player's own progress and what was
// stored. The parameterised suites further down derive from this class and work the same way.
class RewardSkillsTest : public rewards_testing::RewardsTest {
protected:
    // The constructor runs before SetUp, so the date is already set when a scene is built. Every
    // test starts from the same morning, whatever day it is run on.
    RewardSkillsTest() { engine::DeviceClock::Set(engine::LocalDateTime{2026, 3, 29, 10, 0, 0}); }
    // The clock is shared by the whole process, so it goes back to system time for the tests that
    // follow.
    ~RewardSkillsTest() override { engine::DeviceClock::UseSystem(); }

    // Loads `scene` with the ads layer, the counters, `extra` and a reward panel whose offer
    // pop-up is laid out on the screen; a video is loaded when it returns.
    void OpenWith(int scene, std::function<void()> extra, rewards_testing::SceneParts parts = {}) {
        // BuildOffers makes the panel with its pop-up, so this part is turned off whatever the
        // caller asked for. Likewise, a caller's own `parts.extra` is replaced below; extra
        // objects go in through `extra`.
        parts.panel = false;
        // `extra` is copied into the closure, which may run after the caller's temporary is gone.
        // BuildOffers comes first because the extras use `panel` and `panelParent`; an empty
        // `extra` is allowed.
        parts.extra = [this, extra] {
            BuildOffers();
            if (extra) extra();
        };
        Open(scene, parts);
    }

    engine::Object* MakeCanvas(const char* name) {
        auto* o = e.CreateObject(name);
        o->MakeRect();
        o->AddComponent<engine::Canvas>();
        return o;
    }
    // The image is added along with the button, and BuildCalendar later fetches it with
    // GetComponent to fill `buttonImage`.
    engine::Button* MakeButton(const std::string& name, engine::Object* parent, Vec2 at, Vec2 size = {240, 100}) {
        auto* o = MakeRectObject(name, parent, size, at);
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }

    // Sets `panelParent` and `panel`, which the later builders and listeners rely on. The pop-up
    // is made as a template, with its two buttons handed to its controller; at scale 0.5 its 700
    // by 420 layout takes up 350 by 210.
    void BuildOffers() {
        panelParent = MakeCanvas("Canvas");
        panel = MakeRectObject("RewardPanel", panelParent, {900, 300}, {0, -700})->AddComponent<game::RewardManager>();
        auto* popupObject = e.CreateTemplate("RVPopup");
        popupObject->MakeRect().SetSizeDelta({700, 420});
        popupObject->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        popupObject->AddComponent<engine::Image>();
        auto* popup = popupObject->AddComponent<game::RVPopupController>();
        popup->watchButton = MakeButton("WatchButton", popupObject, {0, -100}, {320, 120});
        popup->closeButton = MakeButton("CloseButton", popupObject, {305, 165}, {90, 90});
        panel->rvPopup = popup;
        // The timed reward is given the same table, so both work from one list of rewards.
        panel->database = &table;
    }

    // The calendar of the start scene: five frames, each with its tick and highlight.
    void BuildCalendar() {
        auto* root = MakeCanvas("Calendar");
        calendar = root->AddComponent<game::DailyrewardManager>();
        auto* panelObject = MakeRectObject("CalendarPanel", root, {960, 420}, {0, 600});
        for (int i = 0; i < game::DailyrewardManager::kFrameCount; ++i) {
            // The frames stand 180 apart and are 170 wide, which leaves a gap of 10. With five
            // frames x runs from -360 for i = 0 to 360 for i = 4, inside the panel's width of 960.
            auto* frame = MakeRectObject("Frame" + std::to_string(i), panelObject, {170, 220}, {-360.0f + 180 * i, 40});
            // The frames are only for show, so their images are kept from catching taps.
            frame->AddComponent<engine::Image>()->raycastTarget = false;
            auto* inner = MakeRectObject("Inner", frame, {170, 220});
            for (const char* part : {"Back", "Icon", "Amount", "DayLabel", "Tick", "Highlight"})
                MakeRectObject(part, inner, {10, 10});
            calendar->frames.push_back(frame);
        }
        calendar->button = MakeButton("CalendarButton", panelObject, {0, -150});
        calendar->buttonImage = calendar->button->GetComponent<engine::Image>();
        // The listener captures the fixture and reads `calendar` when tapped, so if the calendar
        // is built again it calls the newest one.
        calendar->button->onClick.AddListener([this] { calendar->Rewards(); });
    }

    // The claim button does not call the timed reward itself. It goes through GiveTimerRewardAds
    // on the panel, so a claim passes through the offer pop-up and its video before the reward is
    // given.
    void BuildTimedReward() {
        auto* root = MakeCanvas("TimedReward");
        auto* panelObject = MakeRectObject("DailyRewards", root, {700, 140}, {0, 300});
        timed = panelObject->AddComponent<game::DailyRewardSystem::DailyRewards>();
        timed->claimButton = MakeButton("ClaimButton", panelObject, {220, 0});
        timed->claimButton->onClick.AddListener([this] { panel->GiveTimerRewardAds(); });
        timed->noMoreRewardsPanel = e.CreateObject("NoMoreRewards", panelObject);
        timed->rewardsNotification = e.CreateObject("Notification", panelObject);
        timed->dailyRewardDatabase = &table;
    }

    // A free-video house on the map at `at`, with its tap area.
    void BuildHouse(const std::string& tag, engine::Vec3 at) {
        // Houses are kept in the order they are built, so a test with one house finds it at
        // `houses[0]` once OpenWith has returned.
        auto* house = MakeHouse(tag);
        house->object().transform().SetPosition(at);
        house->object().AddComponent<engine::TapArea>()->size = {1.6f, 1.2f};
        houses.push_back(house);
    }

    // Runs for `seconds` of engine time, not real time, and ends early if the player stops. Each
    // frame the player acts before the engine steps and looks at the result after it. The player
    // is made on the first call and kept, so a second call carries on with the same progress
    // unless the test resets it.
    void Play(double seconds) {
        if (!player)
            player = std::make_unique<app::SimulatedPlayer>(e, [this](const std::string& l) { said.push_back(l); });
        double until = e.time() + seconds;
        while (e.time() < until && !player->stopped()) {
            player->BeforeFrame();
            e.Step(testing_support::kFrame);
            player->AfterFrame();
        }
    }
    // Counts whole lines that match exactly, so a reward of another amount does not count.
    int Said(const std::string& line) const { return static_cast<int>(std::count(said.begin(), said.end(), line)); }
    std::string AllSaid() const {
        std::string all;
        for (auto& l : said) all += l + "\n";
        return all;
    }

    // `calendar` and `timed` stay null unless the test's scene calls the builder that sets them.
    game::DailyrewardManager* calendar = nullptr;
    game::DailyRewardSystem::DailyRewards* timed = nullptr;
    std::unique_ptr<app::SimulatedPlayer> player;
    std::vector<std::string> said;
};

// ---- The calendar ----

TEST_F(RewardSkillsTest, TakesTheCalendarRewardOnceAndSaysIt) {
    OpenWith(0, [this] { BuildCalendar(); });
    Play(2);
    EXPECT_EQ(Said("calendar: +1 magnifier"), 1) << AllSaid();
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 1);
    EXPECT_EQ(Stored("ButtonState"), 0);
    EXPECT_EQ(player->progress().rewardsGranted, 1);

    // The same day again: the button stays inactive and nothing is taken or said.
    said.clear();
    // A new player has no memory of the first visit, so its silence must come from the stored
    // state and not from what it did before.
    player.reset();
    e.LoadSceneNow(0);
    Play(2);
    // rfind with position 0 can match only at the start of the line, so this is a starts-with
    // test: "calendar: +1 magnifier" would match whatever the amount.
    EXPECT_TRUE(std::none_of(said.begin(), said.end(), [](auto& l) { return l.rfind("calendar", 0) == 0; })) << AllSaid();
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 1);
}

// ---- The timed reward ----

TEST_F(RewardSkillsTest, ClaimsTheReadyTimedRewardThroughItsVideo) {
    OpenWith(0, [this] { BuildTimedReward(); });
    // Without a ready reward the player would have nothing to claim, so the test ends here.
    ASSERT_TRUE(timed->isRewardReady);
    Play(3.5); // a tap, the pop-up, a tap, the video
    EXPECT_EQ(Said("timed reward: +5 diamonds"), 1) << AllSaid();
    EXPECT_EQ(Stored("Diamond"), 5);
    EXPECT_EQ(Stored("Next_Reward_Index"), 1) << "the claim was completed on the panel";
    EXPECT_FALSE(timed->isRewardReady);
    EXPECT_EQ(player->progress().videosWatched, 1);
    EXPECT_EQ(player->progress().rewardsGranted, 1);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(RewardSkillsTest, AVideoThatDoesNotPlayGrantsNothingAndIsNotCounted) {
    OpenWith(0, [this] { BuildTimedReward(); });
    // Set after OpenWith, when a video is already loaded, so it is the showing that fails and not
    // the loading.
    simAds().config().displayFailureRate = 1.0;
    // Longer than the 3.5 seconds in which the working claim completes, so a wrongly given reward
    // would have had time to show up.
    Play(6);
    EXPECT_TRUE(std::none_of(said.begin(), said.end(), [](auto& l) { return l.rfind("timed reward", 0) == 0; }))
        << AllSaid();
    EXPECT_EQ(Stored("Diamond"), 0);
    EXPECT_TRUE(timed->isRewardReady) << "still there to claim";
    EXPECT_EQ(player->progress().videosWatched, 0);
}

// ---- Free videos on a map ----

struct VideoCase {
    const char* name;
    int magnifiers, compasses;
    bool houseClosed;
    bool blockTapsWhenOffered; // a panel blocks item taps while the pop-up is open
    const char* tag;
    const char* said; // "" when no video is watched
};

class WatchVideoTest : public RewardSkillsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(WatchVideoTest, WatchesAHouseVideoOnlyWhenOutOfTools) {
    const auto& c = GetParam();
    // Stored before the scene opens, so whatever reads the counts while loading already sees those
    // of the case.
    Prefs::SetInt("MagnifyingGlassCount", c.magnifiers);
    Prefs::SetInt("CompassCount", c.compasses);
    OpenWith(1, [this, c] { BuildHouse(c.tag, {1, 1, 0}); });
    houses[0]->_isClosed = c.houseClosed;
    // An offer pop-up that blocks the map's item taps as long as it is there.
    if (c.blockTapsWhenOffered) e.AddHook(engine::Phase::Frame, [this] { gm->canClickItems = !Popups().empty(); });
    Play(4);
    // An empty string starts with its terminating zero, so "" gives 0 and any expected line gives
    // 1. The same number is then used for videos and for rewards.
    int watched = *c.said ? 1 : 0;
    EXPECT_EQ(player->progress().videosWatched, watched) << AllSaid();
    EXPECT_EQ(player->progress().rewardsGranted, watched);
    if (watched) {
        EXPECT_EQ(Said(c.said), 1) << AllSaid();
        // Watching sets the flag that the houseClosed case sets by hand, and that case shows the
        // player passing such a house by.
        EXPECT_TRUE(houses[0]->_isClosed);
    } else {
        EXPECT_TRUE(std::none_of(said.begin(), said.end(), [](auto& l) { return l.rfind("video", 0) == 0; }))
            << AllSaid();
        EXPECT_EQ(Stored("MagnifyingGlassCount"), c.magnifiers);
        EXPECT_EQ(Stored("CompassCount"), c.compasses);
    }
    EXPECT_TRUE(Popups().empty());
}

// One tool of either kind is enough to keep the player from a video, and so is a closed house. The
// case names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Houses, WatchVideoTest,
    ::testing::Values(
        VideoCase{"outOfToolsMagnifierHouse", 0, 0, false, false, "FreeHouseHint", "video: +2 magnifiers"},
        VideoCase{"outOfToolsCompassHouse", 0, 0, false, false, "FreeHouseCompass", "video: +2 compasses"},
        VideoCase{"popUpBlocksItemTaps", 0, 0, false, true, "FreeHouseHint1", "video: +2 magnifiers"},
        VideoCase{"aMagnifierLeft", 1, 0, false, false, "FreeHouseHint", ""},
        VideoCase{"aCompassLeft", 0, 1, false, false, "FreeHouseCompass", ""},
        VideoCase{"houseClosed", 0, 0, true, false, "FreeHouseHint", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardSkillsTest, DragsAHouseOutOfViewIntoViewThenWatchesItsVideo) {
    OpenWith(1, [this] { BuildHouse("FreeHouseCompass", {6, 0, 0}); });
    pan->_mapMinX = pan->_mapMinY = -20; // room to move
    pan->_mapMaxX = pan->_mapMaxY = 20;
    // If the house were already in view the player could tap it without dragging, and the test
    // would not show what it is for.
    ASSERT_FALSE(e.mainCamera()->viewRect().Contains({6, 0}));
    Play(8);
    EXPECT_EQ(Said("video: +2 compasses"), 1) << AllSaid();
    // The house is at x = 6, but the camera need not get that far: the house only has to come into
    // view.
    EXPECT_GT(e.mainCamera()->transform().position().x, 2) << "the map was dragged toward the house";
}

TEST_F(RewardSkillsTest, WithoutAHouseOpensTheRewardPanelAndTakesItsVideoOffer) {
    Prefs::SetInt("Diamond", 50); // a buy would be taken, and seen
    OpenWith(1, [this] {
        auto* panelObject = &panel->object();
        // Buying comes first in the panel; the player passes it over for the video.
        auto* buy = MakeButton("MagnifierBuyButton", panelObject, {-250, 0});
        buy->onClick.AddListener([this] { panel->BuyMagnifier(10); });
        auto* video = MakeButton("MagnifierButton", panelObject, {250, 0});
        video->onClick.AddListener([this] { panel->GiveOneMagnifierReward(); });
        // This button hangs on the canvas, not on the panel, so it can be tapped while the panel
        // and the two buttons inside it are hidden.
        auto* open = MakeButton("RewardPanelButton", panelParent, {0, 800});
        open->onClick.AddListener([panelObject] { panelObject->SetActive(true); });
    });
    ASSERT_FALSE(panel->object().activeInHierarchy()) << "the map starts with the panel hidden";
    Play(8); // a new player first takes a moment on the map
    EXPECT_EQ(Said("video: +1 magnifier"), 1) << AllSaid();
    EXPECT_EQ(Stored("Diamond"), 50) << "nothing was bought";
    EXPECT_EQ(player->progress().videosWatched, 1);
}

// ---- The hint tools ----

struct ToolCase {
    const char* name;
    int magnifiers, compasses;
    bool compassHidden;  // the map hides the compass button
    bool popUpInFront;   // a pop-up covers the tool buttons
    const char* said;    // "" when no tool is used
};

class UseToolTest : public RewardSkillsTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(UseToolTest, StuckWithAToolPressesItsButton) {
    const auto& c = GetParam();
    Prefs::SetInt("MagnifyingGlassCount", c.magnifiers);
    Prefs::SetInt("CompassCount", c.compasses);
    for (const char* learnt : {"DragTutorial", "ZoomTutorial"}) Prefs::SetInt(learnt, 1);
    // The button listeners hold a reference to this counter, so it has to outlive the play below.
    int presses = 0;
    OpenWith(1, [&, this] {
        // The map's one item, far out of view.
        auto* itemObject = e.CreateObject("Teapot");
        // At x = 40 the only item cannot simply be tapped, which leaves the player stuck and in
        // need of a tool.
        itemObject->transform().SetPosition({40, 0, 0});
        itemObject->AddComponent<engine::TapArea>();
        gm->itemListAll.push_back(itemObject->AddComponent<game::TapAndCollectItems>());
        // Each button spends its tool, as the shop does.
        auto* tools = MakeRectObject("ToolButtons", panelParent, {130, 270}, {400, 0});
        for (auto [name, key] : {std::pair{"MagnifierButton", "MagnifyingGlassCount"}, {"CompassButton", "CompassCount"}}) {
            // The names are plain character pointers, so they are compared as std::string; == on
            // the pointers would compare addresses. The buttons are 120 high with centres at 70
            // and -65, which leaves a gap of 15 between them.
            auto* b = MakeButton(name, tools, {0, std::string(name) == "CompassButton" ? -65.0f : 70.0f}, {120, 120});
            // `key` is captured by value because the loop variable is gone by the time the button
            // is tapped.
            b->onClick.AddListener([&presses, key] {
                ++presses;
                Prefs::SetInt(key, Prefs::GetInt(key, 0) - 1);
            });
            // The compass count stays as it was, so the player has a tool but no button to press
            // for it.
            if (c.compassHidden && std::string(name) == "CompassButton") b->object().SetActive(false);
        }
        // The pop-up reaches 600 from the centre on each side, while the tools lie between x = 335
        // and 465, so it covers both buttons. Its image gives it something to catch taps with.
        if (c.popUpInFront) MakeRectObject("PopUp", panelParent, {1200, 1200}, {0, 0})->AddComponent<engine::Image>();
    });
    Play(4);
    if (*c.said) {
        EXPECT_EQ(Said(c.said), 1) << AllSaid();
        EXPECT_EQ(presses, 1) << "once in a while, not every frame";
    } else {
        EXPECT_EQ(presses, 0) << AllSaid();
        EXPECT_EQ(Stored("MagnifyingGlassCount"), c.magnifiers);
        EXPECT_EQ(Stored("CompassCount"), c.compasses);
    }
}

// With one of each, exactly one press and the line "magnifier used" together show that the compass
// was left alone.
INSTANTIATE_TEST_SUITE_P(
    Tools, UseToolTest,
    ::testing::Values(ToolCase{"aMagnifier", 1, 0, false, false, "magnifier used"},
                      ToolCase{"aCompassOnly", 0, 1, false, false, "compass used"},
                      ToolCase{"theMagnifierBeforeTheCompass", 1, 1, false, false, "magnifier used"},
                      ToolCase{"noTool", 0, 0, false, false, ""},
                      ToolCase{"theCompassButtonHidden", 0, 1, true, false, ""},
                      ToolCase{"aPopUpInFront", 1, 0, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Where an earlier run left the player: a pop-up it did not ask for, a house under its
// finger, an item that shows only once the scenery beside it is used ----

class StuckPlayerTest : public RewardSkillsTest {
protected:
    // A map with plenty of magnifiers (no video wanted), the drag learnt, the map's one item
    // at `item` and room to move.
    void OpenMap(engine::Vec3 item, std::function<void()> extra = {}) {
        Prefs::SetInt("MagnifyingGlassCount", 5);
        for (const char* learnt : {"DragTutorial", "ZoomTutorial"}) Prefs::SetInt(learnt, 1);
        OpenWith(1, [this, item, extra] {
            auto* itemObject = e.CreateObject("Teapot");
            itemObject->transform().SetPosition(item);
            itemObject->AddComponent<engine::TapArea>();
            gm->itemListAll.push_back(itemObject->AddComponent<game::TapAndCollectItems>());
            if (extra) extra();
        });
        pan->_mapMinX = pan->_mapMinY = -50;
        pan->_mapMaxX = pan->_mapMaxY = 50;
    }
};

// A press on a free-video house opens its offer whatever the player meant: the pop-up stands
// in front of the map until the player closes it.
TEST_F(StuckPlayerTest, AVideoOfferItDidNotAskForIsClosedAfterAMoment) {
    OpenMap({40, 0, 0});
    panel->GiveTwoMagnifierRewardAds();
    ASSERT_EQ(Popups().size(), 1u);
    Play(1.9);
    EXPECT_EQ(Popups().size(), 1u) << "the player takes a moment to look";
    Play(0.5);
    EXPECT_TRUE(Popups().empty()) << AllSaid();
    EXPECT_EQ(player->progress().videosWatched, 0);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 5);
}

TEST_F(StuckPlayerTest, DragsTheMapFromBesideAFreeVideoHouseNeverFromIt) {
    OpenMap({40, 0, 0}, [this] { BuildHouse("FreeHouseHint", {0, 0, 0}); }); // under the screen's middle
    int offered = 0;
    e.AddHook(engine::Phase::EndOfFrame, [&] { offered += Popups().empty() ? 0 : 1; });
    Play(3);
    EXPECT_EQ(offered, 0) << AllSaid();
    EXPECT_GT(e.mainCamera()->transform().position().x, 2) << "the map was dragged toward the item";
}

// The item shows and takes taps only once the musicians beside it have played; the piece
// stands just out of view when the player reaches the item.
TEST_F(StuckPlayerTest, OverAnItemThatDoesNotShowYetLooksAtTheSceneryBringingItOut) {
    game::BremenTownMusicians* piece = nullptr;
    OpenMap({0, 0, 0}, [&, this] {
        auto* o = e.CreateObject("Musicians");
        o->transform().SetPosition({4, 0, 0});
        o->AddComponent<engine::TapArea>()->size = {1, 1};
        piece = o->AddComponent<game::BremenTownMusicians>();
        piece->_tapAndCollectItems = gm->itemListAll.front();
    });
    auto* item = gm->itemListAll.front().Get();
    item->GetComponent<engine::TapArea>()->enabled = false; // hidden until the piece brings it out
    ASSERT_FALSE(e.mainCamera()->viewRect().Contains({4, 0}));
    Play(4);
    EXPECT_EQ(Stored("Musicians"), 1) << "the piece was used\n" << AllSaid();
}

} // namespace
