// The ads layer: the reward hand-back by offer number, the offer pop-up, the video last
// shown, failed loads and shows, other ad units, and the one live copy.
#include <gtest/gtest.h>

#include <thread>

#include "rewards/ChestRewardChest.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

using engine::Prefs;
using game::AdsManager;
using rewards_testing::RewardsTest;
using rewards_testing::SceneParts;

struct HandBackCase {
    const char* name;
    int offer;
    const char* id;
    // These are the amounts the offer adds to storage, not the totals found there afterwards.
    int diamonds, magnifiers, compasses;
    int rewardSounds;
    std::vector<int> storyDiamonds; // raised on MoveStoryItems.giveRewardDiamond
};

class HandBack : public RewardsTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandBack, SendsRewardedThenGrantsTheOffer) {
    const auto& c = GetParam();
    Open(1);
    // Starting from 3 tells adding from overwriting: the ten-diamond offer must leave 13, and
    // offers without diamonds must leave 3.
    Prefs::SetInt("Diamond", 3);
    // The chest is put in place for each row, not just the chest offer, so the rows differ only in
    // their number, id and expected results.
    auto* chest = e.CreateObject("Chest");
    chest->AddComponent<game::ChestRewardChest>();
    game::RewardManager::_chest = chest;

    AdsManager::instance->ShowRewarded(c.offer, c.id);
    Seconds(3);

    // The id appears in the event exactly as passed to the show. The event is expected for unknown
    // offers as well, so it does not depend on anything being granted.
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{"MapNumber=1;Type=" + std::string(c.id) + ";"});
    EXPECT_EQ(Stored("Diamond"), 3 + c.diamonds);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), c.magnifiers);
    EXPECT_EQ(Stored("CompassCount"), c.compasses);
    EXPECT_EQ(RewardSounds(), c.rewardSounds);
    EXPECT_EQ(raisedDiamonds, c.storyDiamonds);
}

// Offer 8 leaves the stored diamonds alone and raises 20 on the story event instead, but still
// plays the sound. Numbers without an offer, 9 and 0, give neither a reward nor a sound.
INSTANTIATE_TEST_SUITE_P(
    Offers, HandBack,
    ::testing::Values(HandBackCase{"TenDiamonds", 1, "DiamondReward", 10, 0, 0, 1, {}},
                      HandBackCase{"OneMagnifier", 2, "MagnifierReward", 0, 1, 0, 1, {}},
                      HandBackCase{"OneCompass", 3, "CompassReward", 0, 0, 1, 1, {}},
                      HandBackCase{"Chest", 4, "ChestRewards", 0, 0, 0, 1, {}},
                      HandBackCase{"TimedReward", 5, "DailyRewards", 5, 0, 0, 1, {}},
                      HandBackCase{"TwoMagnifiers", 6, "MagnifierHouse", 0, 2, 0, 1, {}},
                      HandBackCase{"TwoCompasses", 7, "CompassHouse", 0, 0, 2, 1, {}},
                      HandBackCase{"DiamondHouseAddsNothing", 8, "DiamondHouse", 0, 0, 0, 1, {20}},
                      HandBackCase{"UnknownOffer", 9, "Other", 0, 0, 0, 0, {}},
                      HandBackCase{"NoOffer", 0, "", 0, 0, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, WatchingAnOfferClosesItsPopUpAtOnceAndGrantsAfterTheVideo) {
    Open(1);
    panel->GiveOneCompassReward();
    auto* popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->object().parent(), panelParent);
    EXPECT_EQ(popup->adsManager.Get(), AdsManager::instance.Get());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f); // grown from the template's 0.5

    popup->watchButton->onClick.Invoke();
    // One frame is enough for the pop-up to go, and the compass count is still 0 then. The reward
    // has to wait for the video.
    Frames(1);
    EXPECT_TRUE(Popups().empty()); // gone before the video plays
    EXPECT_EQ(Stored("CompassCount"), 0);
    Seconds(3);
    EXPECT_EQ(Stored("CompassCount"), 1);
    EXPECT_EQ(AdsManager::adID, 3);
    EXPECT_EQ(AdsManager::rewardName, "CompassReward");
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{"MapNumber=1;Type=CompassReward;"});
    // The entries are event, offer name, network and error code, with a dash where there is no
    // error. A load has no offer name, which leaves two spaces in a row.
    EXPECT_EQ(PublisherResults(), (std::vector<std::string>{
                                      "RewardedVideoLoaded  SimulatedNetwork -",
                                      "RewardedVideoShown CompassReward SimulatedNetwork -",
                                      "RewardedVideoLoaded  SimulatedNetwork -", // the next one is requested
                                  }));
}

TEST_F(RewardsTest, ClosingAPopUpShowsNothing) {
    Open(1);
    panel->GiveOneMagnifierReward();
    CloseLast();
    Seconds(3);
    EXPECT_TRUE(Popups().empty());
    // Counting the calls to the simulated network shows that no video was started, which an empty
    // reward alone would not prove.
    EXPECT_EQ(simAds().calls().Count("PlayRewardedVideo"), 0);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 0);
}

TEST_F(RewardsTest, DummyRewardedBeforeAnyOfferSendsAnEmptyTypeAndGrantsNothing) {
    Open(1);
    AdsManager::instance->DummyRewarded();
    Seconds(3);
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{"MapNumber=1;Type=;"});
    EXPECT_EQ(Stored("Diamond") + Stored("MagnifyingGlassCount") + Stored("CompassCount"), 0);
    // The last call the network saw is still a load request, so the reward came without a video
    // being played.
    EXPECT_EQ(simAds().calls().All().back().name, "RequestRewardedVideo");
}

TEST_F(RewardsTest, DummyRewardedGrantsTheOfferLastShownAgain) {
    Open(1);
    panel->GiveOneCompassReward();
    WatchLast();
    ASSERT_EQ(Stored("CompassCount"), 1);
    // The offer number and name stay set after the first video, so this reward repeats them: the
    // count goes from 1 to 2 and the same type is sent again.
    AdsManager::instance->DummyRewarded();
    Seconds(3);
    EXPECT_EQ(Stored("CompassCount"), 2);
    EXPECT_EQ(RewardedEvents(), (std::vector<std::string>{"MapNumber=1;Type=CompassReward;",
                                                           "MapNumber=1;Type=CompassReward;"}));
}

TEST_F(RewardsTest, ARewardAfterASecondShowIsGrantedAsTheSecondOffer) {
    Open(1);
    AdsManager::instance->ShowRewarded(2, "MagnifierReward");
    // The first call uses up the loaded video. This one fails with 1003 but still replaces the
    // remembered offer, so when the first video pays out, it is granted and reported as the
    // compass offer.
    AdsManager::instance->ShowRewarded(3, "CompassReward"); // no video loaded for this one
    Seconds(3);
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 0);
    EXPECT_EQ(Stored("CompassCount"), 1);
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{"MapNumber=1;Type=CompassReward;"});
    auto results = PublisherResults();
    EXPECT_NE(std::find(results.begin(), results.end(), "RewardedVideoShowFailed CompassReward  1003"), results.end());
}

TEST_F(RewardsTest, AFailedLoadReachesOnlyThePublisher) {
    // Must be set before the service starts, so that the very first load already fails. That is
    // why the scene is built by hand below instead of through Open.
    simAds().config().fillRate = 0;
    builders[1] = [this] { Build({}); };
    e.LoadSceneNow(1);
    svc.ads().Initialise();
    Seconds(0.6);
    AdsManager::instance->InitializeAds();
    Seconds(0.3);
    panel->GiveOneDiamondReward();
    WatchLast();
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Stored("Diamond"), 0);
    EXPECT_TRUE(RewardedEvents().empty());
    EXPECT_EQ(PublisherResults(), (std::vector<std::string>{
                                      "RewardedVideoLoadFailed no_placement no_network 1001",
                                      "RewardedVideoLoadFailed no_placement no_network 1001", // asked again by the show
                                      "RewardedVideoShowFailed DiamondReward  1003",
                                  }));
}

TEST_F(RewardsTest, AFailedShowReachesOnlyThePublisher) {
    Open(1);
    // Set after Open, when a video is already loaded, so the load succeeds and just the display
    // fails. The load is therefore entry 0 of the results and the failure entry 1.
    simAds().config().displayFailureRate = 1;
    panel->GiveOneDiamondReward();
    WatchLast();
    EXPECT_EQ(Stored("Diamond"), 0);
    EXPECT_TRUE(RewardedEvents().empty());
    EXPECT_EQ(PublisherResults()[1], "RewardedVideoShowFailed DiamondReward SimulatedNetwork 1004");
}

TEST_F(RewardsTest, AVideoClosedBeforeItsEndGrantsNothing) {
    Open(1, {.houses = {"FreeHouseCompass"}});
    // The video is shown but not watched to its end. The house must then stay open for another
    // try, besides granting nothing.
    simAds().config().completionRate = 0;
    houses[0]->WhichHouse();
    WatchLast();
    EXPECT_EQ(Stored("CompassCount"), 0);
    EXPECT_FALSE(houses[0]->_isClosed);
    EXPECT_TRUE(RewardedEvents().empty());
    EXPECT_EQ(PublisherResults()[1], "RewardedVideoShown CompassHouse SimulatedNetwork -");
}

TEST_F(RewardsTest, ResultsOfOtherAdUnitsChangeNothing) {
    Open(1);
    auto before = PublisherResults();
    // Neither name is the ad unit this layer uses. The events are raised directly on the service,
    // without the simulated network, and the publisher's list must stay as it was.
    for (const char* unit : {"", "0123456789abcdef"}) {
        SCOPED_TRACE(unit);
        services::VideoInfo info{unit, "Offer", "Net"};
        svc.ads().VideoLoaded.Raise(unit, info);
        svc.ads().VideoLoadFailed.Raise(unit, {7, "x"});
        svc.ads().VideoDisplayed.Raise(unit, info);
        svc.ads().VideoDisplayFailed.Raise(unit, {7, "x"}, info);
    }
    EXPECT_EQ(PublisherResults(), before);
}

TEST_F(RewardsTest, ARewardWithNoAnalyticsSenderStillGrants) {
    Open(1, {.analytics = false});
    panel->GiveOneMagnifierReward();
    WatchLast();
    EXPECT_EQ(Stored("MagnifyingGlassCount"), 1);
    EXPECT_TRUE(RewardedEvents().empty());
    // The missing sender is logged and skipped; it must not stop the grant that comes with the
    // same reward.
    EXPECT_TRUE(engine::Log::Contains("Rewarded: no analytics sender, the event is skipped"));
}

struct NoPanelCase {
    const char* name;
    int offer;
    // Without the reward panel, an offer can only be added straight to a stored key. Offers that
    // have no such key are expected to be dropped.
    const char* key; // null: dropped
    int amount;
};

class NoPanel : public RewardsTest, public ::testing::WithParamInterface<NoPanelCase> {};

TEST_P(NoPanel, ToolAndDiamondOffersAddToTheirKeysTheOthersAreDropped) {
    const auto& c = GetParam();
    Open(0, {.panel = false});
    AdsManager::instance->ShowRewarded(c.offer, "Offer");
    Seconds(3);
    // The three counters are checked for each offer, so an amount added to the wrong key fails
    // too. The null test has to come first, because a string can't be made from a null pointer.
    for (const char* key : {"Diamond", "MagnifyingGlassCount", "CompassCount"})
        EXPECT_EQ(Stored(key), c.key && std::string(key) == c.key ? c.amount : 0) << key;
    std::string n = std::to_string(c.offer);
    EXPECT_TRUE(engine::Log::Contains(c.key ? "Rewarded: no reward panel, offer " + n + " adds " +
                                                  std::to_string(c.amount) + " to " + c.key
                                            : "Rewarded: no reward panel, offer " + n + " is dropped"));
    EXPECT_EQ(RewardSounds(), 0);
}

// The house offers 6 and 7 give two tools each, as they do with a panel. The timed reward is worth
// 5 diamonds with a panel but is dropped here, and so is the diamond house.
INSTANTIATE_TEST_SUITE_P(Offers, NoPanel,
                         ::testing::Values(NoPanelCase{"TenDiamonds", 1, "Diamond", 10},
                                           NoPanelCase{"OneMagnifier", 2, "MagnifyingGlassCount", 1},
                                           NoPanelCase{"OneCompass", 3, "CompassCount", 1},
                                           NoPanelCase{"Chest", 4, nullptr, 0},
                                           NoPanelCase{"TimedReward", 5, nullptr, 0},
                                           NoPanelCase{"TwoMagnifiers", 6, "MagnifyingGlassCount", 2},
                                           NoPanelCase{"TwoCompasses", 7, "CompassCount", 2},
                                           NoPanelCase{"DiamondHouse", 8, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, ASecondAdsLayerDestroysItselfAndTheFirstKeepsTheOfferLastShown) {
    Open(1);
    auto* first = AdsManager::instance.Get();
    AdsManager::instance->ShowRewarded(7, "CompassHouse");
    Seconds(3);
    auto* second = e.CreateObject("Initialize")->AddComponent<AdsManager>();
    // The reference is taken while the second copy still exists and turns false once its object is
    // destroyed, so the check does not touch a dead pointer.
    engine::Ref<engine::Object> secondObject(&second->object());
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AdsManager::instance.Get(), first);
    EXPECT_EQ(AdsManager::adID, 7);
    EXPECT_EQ(AdsManager::rewardName, "CompassHouse");
    AdsManager::instance->DummyRewarded();
    Seconds(3);
    // The first video gave 2 compasses and the dummy reward 2 more. If the second copy had left
    // callbacks behind, the dummy reward would have been granted twice and the total would be
    // higher.
    EXPECT_EQ(Stored("CompassCount"), 4); // one grant per reward
}

TEST_F(RewardsTest, ResultsFromAnotherThreadAreHandledInTheNextFrameOnTheMainThread) {
    Open(1);
    // The results are raised directly and no offer is shown first, so the remembered offer has to
    // be filled in by hand.
    AdsManager::adID = 3;
    AdsManager::rewardName = "CompassReward";
    auto before = PublisherResults();
    std::thread sdk([&] {
        services::VideoInfo info{startup_testing::kAdUnit, "CompassReward", "Net"};
        svc.ads().VideoDisplayed.Raise(startup_testing::kAdUnit, info);
        svc.ads().VideoRewarded.Raise(startup_testing::kAdUnit, {"reward", 1}, info);
    });
    // Joining first means both events have certainly been raised. Since nothing has changed yet,
    // the handlers did not do their work on the raising thread.
    sdk.join();
    EXPECT_EQ(Stored("CompassCount"), 0);
    EXPECT_EQ(PublisherResults(), before);
    Frames(2);
    EXPECT_EQ(Stored("CompassCount"), 1);
    EXPECT_EQ(PublisherResults().back(), "RewardedVideoShown CompassReward Net -");
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{"MapNumber=1;Type=CompassReward;"});
}

TEST_F(RewardsTest, InitialisingTwiceRegistersTheCallbacksOnce) {
    Open(1);
    // Open has already initialised the layer. Callbacks registered a second time would grant the
    // ten diamonds twice and leave 20.
    AdsManager::instance->InitializeAds();
    AdsManager::instance->ShowRewarded(1, "DiamondReward");
    Seconds(3);
    EXPECT_EQ(Stored("Diamond"), 10);
}

} // namespace
