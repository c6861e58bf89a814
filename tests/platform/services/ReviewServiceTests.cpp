/*
 * Exercises the review flow against the simulated backend, where a request produces a ticket that
 * is then handed to ShowReview. Both calls return operations that finish only after engine time
 * has passed the fixture's 0.2 s latency, so the tests advance time before they read errors or
 * results. The simulation's config steers failures, and its count of shown flows tells a show that
 * really happened from one that was refused.
 */
#include <gtest/gtest.h>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;

using ReviewTest = services_testing::ServicesTest;

TEST_F(ReviewTest, ARequestThenAShowCompleteInLaterFrames) {
    auto request = svc.review().RequestReview();
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    EXPECT_FALSE(request->IsDone()); // the latency has not passed
    // 0.25 s is more than the 0.2 s latency in TestSettings, so the operation must be done
    // whatever the single frame above added.
    Seconds(0.25);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewError::None);
    auto show = svc.review().ShowReview(request->GetResult());
    EXPECT_FALSE(show->IsDone());
    Seconds(0.25);
    ASSERT_TRUE(show->IsDone());
    EXPECT_EQ(show->Error(), ReviewError::None);
    EXPECT_EQ(simReview().flowsShown(), 1);
    EXPECT_EQ(simReview().calls().Names(), (std::vector<std::string>{"RequestReview", "ShowReview"}));
}

TEST_F(ReviewTest, FailuresEndTheOperationWithAnError) {
    struct Case {
        const char* name;
        bool failRequest, failShow;
        // The first row sets no failShow, yet its show must fail too: a failed request leaves a
        // result that ShowReview turns down as InvalidTicket.
        ReviewError request, show;
    } cases[] = {
        {"request fails", true, false, ReviewError::RequestFailed, ReviewError::InvalidTicket},
        {"show fails", false, true, ReviewError::None, ReviewError::ShowFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are written for each row, because the same simulation serves the whole loop
        // and would otherwise keep the previous row's failure.
        simReview().config().failRequest = c.failRequest;
        simReview().config().failShow = c.failShow;
        auto request = svc.review().RequestReview();
        Seconds(0.5);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), c.request);
        auto show = svc.review().ShowReview(request->GetResult());
        Seconds(0.5);
        ASSERT_TRUE(show->IsDone());
        EXPECT_EQ(show->Error(), c.show);
    }
    EXPECT_EQ(simReview().flowsShown(), 0);
}

TEST_F(ReviewTest, ATicketServesOneShow) {
    auto request = svc.review().RequestReview();
    Seconds(0.5);
    auto first = svc.review().ShowReview(request->GetResult());
    // The second show starts while the first is still pending, so the ticket has to be spent by
    // the call to ShowReview and not by its completion.
    auto second = svc.review().ShowReview(request->GetResult());
    Seconds(0.5);
    EXPECT_EQ(first->Error(), ReviewError::None);
    EXPECT_EQ(second->Error(), ReviewError::InvalidTicket);
    EXPECT_EQ(simReview().flowsShown(), 1);
}

} // namespace
