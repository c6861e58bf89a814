/*
 * Checks the push service across its two kinds of thread, along with the event and task pool types
 * that this relies on. The dependency check runs its continuation on a pool worker, which
 * subscribes to the token and message events; those events are then raised on the main thread as
 * the test steps the engine. Tests call WaitForContinuations before they read what the worker
 * wrote or expect a delivery.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/services/ServicesFixture.h"

namespace {

using namespace services;

class PushTest : public services_testing::ServicesTest {
protected:
    // Does what the game's start-up does: subscribes and logs from the continuation.
    void StartLikeTheGame() {
        svc.push().CheckDependenciesAsync([this](DependencyStatus status) {
            continuationOnWorker = svc.taskPool().IsWorkerThread();
            continuationThread = std::this_thread::get_id();
            seenStatus = status;
            // On any status but Available the continuation logs the problem and returns, so no
            // handler is subscribed.
            if (status != DependencyStatus::Available) {
                engine::Log::Error(std::string("push dependencies: ") + ToString(status));
                return;
            }
            svc.push().TokenArrived.Subscribe([this](const PushToken& t) {
                tokenOnMain = std::this_thread::get_id() == mainThread;
                token = t.value;
                engine::Log::Info("Received Registration Token");
            });
            svc.push().MessageArrived.Subscribe([this](const PushMessage& m) {
                messageOnMain = std::this_thread::get_id() == mainThread;
                engine::Log::Info("Received a new message from: " + m.from);
            });
            engine::Log::Info("push ready");
        });
    }

    std::atomic<bool> continuationOnWorker{false};
    // This field and seenStatus are plain, not atomic: the worker writes them, and a test may read
    // them only after WaitForContinuations.
    std::thread::id continuationThread;
    // Starts as Failed, so a continuation that never ran cannot pass for a successful check.
    DependencyStatus seenStatus = DependencyStatus::Failed;
    bool tokenOnMain = false, messageOnMain = false;
    std::string token;
};

TEST_F(PushTest, TheContinuationRunsOnAWorkerThenTheTokenArrivesOnTheMainThread) {
    StartLikeTheGame();
    simPush().WaitForContinuations();
    EXPECT_TRUE(continuationOnWorker);
    EXPECT_NE(continuationThread, mainThread);
    EXPECT_EQ(seenStatus, DependencyStatus::Available);
    EXPECT_TRUE(engine::Log::Contains("push ready"));
    // The handler is subscribed by now, but no time has been stepped, so the token cannot have
    // come yet.
    EXPECT_TRUE(token.empty());
    Seconds(0.5);
    EXPECT_TRUE(tokenOnMain);
    EXPECT_FALSE(token.empty());
    EXPECT_TRUE(engine::Log::Contains("Received Registration Token"));
}

TEST_F(PushTest, MessagesReachTheHandlerOnTheMainThreadWithTheirSender) {
    StartLikeTheGame();
    simPush().WaitForContinuations();
    simPush().SimulateMessage({.from = "news", .data = {{"k", "v"}}});
    // One frame is too short for the message's delay, which shows that it is queued and not handed
    // over inside SimulateMessage.
    Frames(1);
    EXPECT_FALSE(engine::Log::Contains("Received a new message from: news"));
    Seconds(0.2);
    EXPECT_TRUE(messageOnMain);
    EXPECT_TRUE(engine::Log::Contains("Received a new message from: news"));
}

TEST_F(PushTest, TheTokenWaitsForALateHandlerAndComesOnce) {
    // A null continuation is accepted, and checking twice must not lead to two tokens.
    svc.push().CheckDependenciesAsync(nullptr);
    svc.push().CheckDependenciesAsync(nullptr);
    simPush().WaitForContinuations();
    Seconds(2);
    // Two seconds without a handler leave the token undelivered. It is kept until somebody
    // subscribes, and then comes once.
    EXPECT_FALSE(simPush().tokenDelivered());
    int tokens = 0;
    auto sub = svc.push().TokenArrived.Subscribe([&](const PushToken&) { ++tokens; });
    Seconds(2);
    EXPECT_EQ(tokens, 1);
}

TEST_F(PushTest, MissingDependenciesReachTheContinuationAndNoTokenComes) {
    for (auto status : {DependencyStatus::Missing, DependencyStatus::Disabled, DependencyStatus::UpdateRequired,
                        DependencyStatus::Failed}) {
        SCOPED_TRACE(ToString(status));
        Services fresh(services_testing::TestSettings(), e);
        auto& push = *fresh.simulatedPush();
        push.config().dependencyStatus = status;
        // Starts with the one status that the loop does not use, so a match below proves that the
        // continuation ran.
        DependencyStatus got = DependencyStatus::Available;
        push.CheckDependenciesAsync([&](DependencyStatus s) { got = s; });
        push.WaitForContinuations();
        int tokens = 0;
        auto sub = push.TokenArrived.Subscribe([&](const PushToken&) { ++tokens; });
        // The late handler test gets its token within the same 2 s, so the wait is long enough for
        // a wrongly sent one to show up.
        Seconds(2);
        EXPECT_EQ(got, status);
        EXPECT_EQ(tokens, 0);
    }
}

TEST(SharedEvents, SubscribingFromWorkersWhileTheMainThreadRaisesIsSafe) {
    SharedEvent<int> ev;
    std::atomic<int> sum{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto s = ev.Subscribe([&](int v) { sum += v; });
                // Each worker removes its 100 odd-numbered subscriptions, so 4 x 100 = 400 of the
                // 800 remain. The even ones must stay subscribed although their handle goes out of
                // scope.
                if (i % 2) s.Unsubscribe();
            }
        });
    // Raises while the workers are still subscribing. The value 0 adds nothing to the sum however
    // many handlers each raise reaches, so the final Raise(1) gives exactly 400.
    for (int i = 0; i < 2000; ++i) ev.Raise(0);
    for (auto& w : workers) w.join();
    EXPECT_EQ(ev.Count(), 400u);
    ev.Raise(1);
    EXPECT_EQ(sum.load(), 400);
}

TEST(TaskPools, ATaskThatThrowsIsLoggedAndTheWorkersGoOn) {
    engine::Log::SetSink(nullptr);
    engine::Log::StartCapture();
    std::atomic<int> ran{0};
    {
        TaskPool pool(2);
        // An exception that leaves a thread's function ends the whole program, so the pool has to
        // catch it, log it and keep both workers for the ten tasks that follow.
        pool.Submit([] { throw std::runtime_error("boom"); });
        for (int i = 0; i < 10; ++i) pool.Submit([&] { ++ran; });
        pool.WaitIdle();
        EXPECT_EQ(ran.load(), 10);
    }
    EXPECT_TRUE(engine::Log::Contains("task failed: boom"));
    // Ends the capture and sends the log back to stderr, so that later tests do not inherit this
    // setup.
    engine::Log::StopCapture();
    engine::Log::UseStderr();
}

} // namespace
