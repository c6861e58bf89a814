/*
 * Checks when and where the dispatcher runs queued results. Work enters through After, or through
 * Post from another thread, and runs on the main thread as the test steps the engine. Delivery
 * never happens in the frame that queued it, follows real time, and goes by due time and then by
 * queue order.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/services/Dispatcher.h"
#include "tests/support/EngineFixture.h"

namespace {

using services::Dispatcher;

class DispatcherTest : public testing_support::EngineTest {
protected:
    // Built on the fixture's engine, which exists first because base class members are constructed
    // before this one.
    Dispatcher d{e};
};

TEST_F(DispatcherTest, NoLatencyStillWaitsForALaterFrame) {
    e.Step(testing_support::kFrame);
    std::uint64_t queuedIn = e.frameCount();
    std::uint64_t ranIn = 0;
    d.After(0, [&] { ranIn = e.frameCount(); });
    EXPECT_EQ(ranIn, 0u);
    Frames(1);
    EXPECT_EQ(ranIn, queuedIn + 1);
}

TEST_F(DispatcherTest, ACallMadeInsideAFrameIsDeliveredInALaterFrame) {
    using engine::Phase;
    const std::pair<const char*, Phase> phases[] = {{"input", Phase::Input},         {"physics", Phase::Physics},
                                                    {"first frame", Phase::FirstFrame}, {"frame", Phase::Frame},
                                                    {"pointer", Phase::Pointer},     {"routines", Phase::Routines}};
    for (const auto& [name, phase] : phases) {
        SCOPED_TRACE(name);
        std::uint64_t queuedIn = 0, ranIn = 0;
        OnceIn(phase, [&] {
            queuedIn = e.frameCount();
            d.After(0, [&] { ranIn = e.frameCount(); });
        });
        e.Step(0.02); // one physics step a frame
        // Zero means that the phase callback never ran. Stopping here keeps the later checks from
        // passing or failing for the wrong reason.
        ASSERT_NE(queuedIn, 0u);
        EXPECT_EQ(ranIn, 0u);
        // The queued call writes to this pass's ranIn, so it has to run before the pass ends and
        // the variable goes away.
        e.Step(0.02);
        EXPECT_EQ(ranIn, queuedIn + 1);
    }
}

TEST_F(DispatcherTest, LatencyFollowsRealTimeNotGameTime) {
    e.SetTimeScale(0); // paused game time does not hold results back
    bool ran = false;
    d.After(0.5, [&] { ran = true; });
    Seconds(0.45);
    EXPECT_FALSE(ran);
    Seconds(0.1);
    EXPECT_TRUE(ran);
}

TEST_F(DispatcherTest, RunsInDueOrderThenQueueOrder) {
    std::vector<int> order;
    // Queued as 3, 1, 2 but expected as 1, 2, 3: the two entries due at 0.1 s keep their queue
    // order, and the one due at 0.3 s comes last although it was queued first.
    d.After(0.3, [&] { order.push_back(3); });
    d.After(0.1, [&] { order.push_back(1); });
    d.After(0.1, [&] { order.push_back(2); });
    Seconds(1.0, 0.5); // all fall due in one frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(DispatcherTest, AResultQueuedByAResultComesInALaterFrame) {
    std::uint64_t first = 0, second = 0;
    d.After(0, [&] {
        first = e.frameCount();
        d.After(0, [&] { second = e.frameCount(); });
    });
    Frames(3);
    EXPECT_EQ(second, first + 1);
}

TEST_F(DispatcherTest, SkipsResultsWhoseOwnerIsGone) {
    auto owner = std::make_shared<int>(0);
    bool ran = false;
    d.After(0, [&] { ran = true; }, owner);
    // This drops the only strong reference. The dispatcher must hold the owner weakly, or the
    // owner would live on and the result would run. Pending at zero shows that the skipped entry
    // also leaves the queue.
    owner.reset();
    Frames(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(d.Pending(), 0u);
}

TEST_F(DispatcherTest, PostedFromAnotherThreadRunsOnTheMainThread) {
    auto main = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread t([&] { d.Post(0.2, [&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first ensures that the call is queued before time moves on. A default thread id
    // means "not run yet": still so after 0.1 s, but not after 0.3 s with a delay of 0.2 s.
    t.join();
    Seconds(0.1);
    EXPECT_EQ(ranOn, std::thread::id{});
    Seconds(0.2);
    EXPECT_EQ(ranOn, main);
}

} // namespace
