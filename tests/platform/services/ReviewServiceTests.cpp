#include <gtest/gtest.h>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;

using ReviewTest = services_testing::ServicesTest;

TEST_F(ReviewTest, ARequestThenALaunchCompleteInLaterFrames) {
    auto request = svc.review().RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    EXPECT_FALSE(request->IsDone()); // the latency has not passed
    Seconds(0.25);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewError::None);
    auto launch = svc.review().LaunchReviewFlow(request->GetResult());
    EXPECT_FALSE(launch->IsDone());
    Seconds(0.25);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewError::None);
    EXPECT_EQ(simReview().flowsShown(), 1);
    EXPECT_EQ(simReview().calls().Names(), (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow"}));
}

TEST_F(ReviewTest, FailuresEndTheOperationWithAnError) {
    struct Case {
        const char* name;
        bool failRequest, failLaunch;
        ReviewError request, launch;
    } cases[] = {
        {"request fails", true, false, ReviewError::RequestFailed, ReviewError::InvalidReviewInfo},
        {"launch fails", false, true, ReviewError::None, ReviewError::LaunchFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simReview().config().failRequest = c.failRequest;
        simReview().config().failLaunch = c.failLaunch;
        auto request = svc.review().RequestReviewFlow();
        Seconds(0.5);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), c.request);
        auto launch = svc.review().LaunchReviewFlow(request->GetResult());
        Seconds(0.5);
        ASSERT_TRUE(launch->IsDone());
        EXPECT_EQ(launch->Error(), c.launch);
    }
    EXPECT_EQ(simReview().flowsShown(), 0);
}

TEST_F(ReviewTest, AReviewInfoServesOneLaunch) {
    auto request = svc.review().RequestReviewFlow();
    Seconds(0.5);
    auto first = svc.review().LaunchReviewFlow(request->GetResult());
    auto second = svc.review().LaunchReviewFlow(request->GetResult());
    Seconds(0.5);
    EXPECT_EQ(first->Error(), ReviewError::None);
    EXPECT_EQ(second->Error(), ReviewError::InvalidReviewInfo);
    EXPECT_EQ(simReview().flowsShown(), 1);
}

} // namespace
