/*
 * Tests the object that owns the services: which instance is current, how settings reach the
 * simulated backends, and how a test swaps a backend for its own. Constructing a Services makes it
 * the current one, and destroying it brings back the one before. The fixture already holds an
 * instance, so tests that build another are working with two at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;

// A fake that a test puts in place of the simulated haptics.
class CountingHaptics : public Haptics {
public:
    void Play(HapticPreset) override { ++plays; }
    void SetEnabled(bool on) override { enabled = on; }
    bool IsEnabled() const override { return enabled; }
    int plays = 0;
    bool enabled = true;
};

using OwnerTest = services_testing::ServicesTest;

TEST_F(OwnerTest, TheLatestServicesAreCurrentUntilDestroyed) {
    EXPECT_EQ(&Services::Current(), &svc);
    {
        Services inner(services_testing::TestSettings(), e);
        // The inner instance hides the fixture's only while this block lasts; the check after it
        // shows that the earlier one is restored and not merely cleared.
        EXPECT_EQ(&Services::Current(), &inner);
    }
    EXPECT_EQ(&Services::Current(), &svc);
}

// A plain TEST, because the fixture would create a Services. The assertion first makes sure that
// no other test left one behind.
TEST(Owner, NoServicesMeansAClearError) {
    ASSERT_EQ(Services::TryCurrent(), nullptr);
    EXPECT_THROW(Services::Current(), std::logic_error);
}

TEST_F(OwnerTest, TheSimulatedBackendsTakeTheirSettings) {
    Settings s = services_testing::TestSettings();
    // 0.125 is exact in binary, so it can be compared with EXPECT_EQ after being copied.
    s.ads.fillRate = 0.125;
    s.social.failInitialisation = true;
    s.review.failShow = true;
    s.push.dependencyStatus = DependencyStatus::Disabled;
    Services other(s, e);
    EXPECT_EQ(other.simulatedAds()->config().fillRate, 0.125);
    EXPECT_TRUE(other.simulatedSocial()->config().failInitialisation);
    EXPECT_TRUE(other.simulatedReview()->config().failShow);
    EXPECT_EQ(other.simulatedPush()->config().dependencyStatus, DependencyStatus::Disabled);
    EXPECT_EQ(other.settings().rewardedAdUnitId, services_testing::kTestAdUnit);
}

TEST_F(OwnerTest, AFakeTakesThePlaceOfTheSimulatedService) {
    auto fake = std::make_unique<CountingHaptics>();
    // The pointer is taken before ownership moves into svc and stays usable for as long as svc
    // keeps the fake.
    auto* raw = fake.get();
    svc.Use(std::unique_ptr<Haptics>(std::move(fake)));
    EXPECT_EQ(svc.simulatedHaptics(), nullptr);
    Services::Current().haptics().Play(HapticPreset::Success);
    EXPECT_EQ(raw->plays, 1);
}

} // namespace
