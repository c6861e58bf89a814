// The in-app review prompt: request then show, a failed request ends quietly, and the map
// asks for it as its second extra area opens, only when the scene has a Review.
#include <gtest/gtest.h>

#include "platform/services/SimulatedReviewService.h"
#include "rewards/Review.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using game::Review;

// Loads map 1 with or without a Review and follows the prompt through the calls recorded by the
// simulated service. Request starts a routine that asks for a review and shows it once that
// succeeds, so time has to pass before the outcome is read. LoadMap must set extra before Load,
// which builds the scene, and review is assigned only when the map has one.
class ReviewPrompt : public MapTest {
protected:
    void LoadMap(bool withReview) {
        extra = [this, withReview](engine::Engine& en) {
            if (withReview) review = en.CreateObject("Review")->AddComponent<Review>();
        };
        Load(1);
    }
    services::SimulatedReviewService& sim() { return *svc.simulatedReview(); }

    Review* review = nullptr;
};

TEST_F(ReviewPrompt, ARequestThatSucceedsLaunchesTheFlowAndAFailedOneEnds) {
    struct Case {
        const char* label;
        bool failRequest, failShow;
        std::vector<std::string> calls;
        int flowsShown;
    };
    const Case cases[] = {
        {"request and show", false, false, {"RequestReview", "ShowReview"}, 1},
        {"the request fails", true, false, {"RequestReview"}, 0},
        {"the show fails", false, true, {"RequestReview", "ShowReview"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LoadMap(true);
        // The call record carries over from case to case, so only the names added after this point
        // are compared.
        auto before = sim().calls().Names().size();
        int shownBefore = sim().flowsShown();
        // Both switches are written on every pass, so a failure set for one case does not leak
        // into the next.
        sim().config().failRequest = c.failRequest;
        sim().config().failShow = c.failShow;
        review->Request();
        Seconds(1.5);
        auto names = sim().calls().Names();
        EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<long>(before), names.end()), c.calls);
        EXPECT_EQ(sim().flowsShown() - shownBefore, c.flowsShown);
        EXPECT_EQ(review->RunningRoutines(), 0u) << "the sequence ended";
    }
}

// Nothing limits the prompt to one showing: a second Request goes through both steps again.
TEST_F(ReviewPrompt, EveryCallRunsTheSequenceAgain) {
    LoadMap(true);
    review->Request();
    Seconds(1.5);
    review->Request();
    Seconds(1.5);
    EXPECT_EQ(sim().calls().Count("RequestReview"), 2);
    EXPECT_EQ(sim().flowsShown(), 2);
}

TEST_F(ReviewPrompt, AReviewGoneBeforeTheRequestCompletesLaunchesNothing) {
    LoadMap(true);
    review->Request();
    // Destroyed before any time passes: the request has gone out, but its routine is no longer
    // there to go on to the show.
    engine::Destroy(&review->object());
    Seconds(1.5);
    EXPECT_EQ(sim().calls().Count("RequestReview"), 1);
    EXPECT_EQ(sim().calls().Count("ShowReview"), 0);
}

TEST_F(ReviewPrompt, TheMapAsksAtItsSecondExtraAreaOnlyWhenItHasAReview) {
    for (bool withReview : {true, false}) {
        SCOPED_TRACE(withReview ? "with a Review" : "without a Review");
        LoadMap(withReview);
        int before = sim().calls().Count("RequestReview");
        // Totals rather than steps: with a Review they run 0, 1, 1, so a repeat request at the
        // third area would give 2 and fail.
        const int expectedAfterArea[] = {0, withReview ? 1 : 0, withReview ? 1 : 0};
        for (int area = 1; area <= 3; ++area) {
            gm->NextArea();
            Seconds(0.1);
            EXPECT_EQ(sim().calls().Count("RequestReview") - before, expectedAfterArea[area - 1]) << "area " << area;
        }
    }
}

} // namespace
