// The push-messaging start-up: the dependency check's continuation on a worker thread, the
// handlers subscribed only when every dependency is there, the log lines, no token in the log.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "platform/services/SimulatedPushMessaging.h"
#include "rewards/PushMessagingHandler.h"
#include "tests/platform/services/ServicesFixture.h"

namespace {

using services::DependencyStatus;

// Loads a start scene holding just the handler against a simulated messaging service, and judges
// the start-up by subscriber counts and captured log lines. LoadStartScene runs the frame that
// starts the dependency check and then waits for its continuations, so counts can be read as soon
// as it returns. Tokens and messages arrive later, and a test must let time pass before looking
// for their lines. A different dependency status has to be in the config before the load.
class PushStartUp : public services_testing::ServicesTest {
protected:
    // The start scene with the handler; its first frame starts the check.
    void LoadStartScene() {
        e.RegisterScene(0, [](engine::Engine& en) {
            en.CreateObject("Push")->AddComponent<game::PushMessagingHandler>();
        });
        e.LoadSceneNow(0);
        Frames(1);
        simPush().WaitForContinuations();
    }
    // Counts lines, not occurrences: a line holding the fragment twice adds one. An empty fragment
    // would match every line.
    int LinesWith(const std::string& fragment) {
        int n = 0;
        for (auto& l : engine::Log::Captured()) n += l.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(PushStartUp, WhenEveryDependencyIsThereTheReadyLineComesFromAWorkerAndTheTokenIsNotLogged) {
    // The sink writes readyThread from a worker while the test thread reads it, so both sides take
    // this lock.
    std::mutex mutex;
    std::thread::id readyThread;
    engine::Log::SetSink([&](const engine::LogLine& line) {
        std::lock_guard lock(mutex);
        if (line.text == game::PushMessagingHandler::kReadyLine) readyThread = std::this_thread::get_id();
    });
    LoadStartScene();
    {
        // Held for this block only: a line logged by this thread while holding it would enter the
        // sink and lock the same mutex twice.
        std::lock_guard lock(mutex);
        // A default id means the ready line never came; the next check alone would pass in that
        // case too.
        EXPECT_NE(readyThread, std::thread::id{});
        EXPECT_NE(readyThread, std::this_thread::get_id()) << "the continuation runs on the task pool";
    }
    EXPECT_EQ(simPush().TokenArrived.Count(), 1u);
    EXPECT_EQ(simPush().MessageArrived.Count(), 1u);

    std::string token;
    // Subscribed after the counts above are read, since the spy raises the token count to 2.
    auto spy = simPush().TokenArrived.Subscribe([&](const services::PushToken& t) { token = t.value; });
    Seconds(0.5);
    spy.Unsubscribe();
    // With an empty token the search below would match every captured line and say nothing about
    // the token.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(LinesWith("Received Registration Token"), 1);
    EXPECT_EQ(LinesWith(token), 0) << "the token's value is never logged";

    simPush().SimulateMessage({"sender-42", {{"k", "v"}}});
    Seconds(0.3);
    EXPECT_EQ(LinesWith("Received a new message from: sender-42"), 1);
    engine::Log::SetSink(nullptr); // before the locals it captures go
}

TEST_F(PushStartUp, AnyOtherStatusLogsAnErrorNamingItAndSubscribesNothing) {
    for (DependencyStatus status : {DependencyStatus::Missing, DependencyStatus::Disabled,
                                    DependencyStatus::UpdateRequired, DependencyStatus::Failed}) {
        SCOPED_TRACE(services::ToString(status));
        // Removes the error of the previous status, so that exactly one is expected on each pass.
        engine::Log::ClearCaptured();
        simPush().config().dependencyStatus = status;
        LoadStartScene();
        std::vector<engine::LogLine> errors;
        for (auto& l : engine::Log::Captured())
            if (l.level == engine::LogLevel::Error) errors.push_back(l);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(services::ToString(status)), std::string::npos) << errors[0].text;
        EXPECT_EQ(LinesWith(game::PushMessagingHandler::kReadyLine), 0);
        EXPECT_EQ(simPush().TokenArrived.Count(), 0u);
        EXPECT_EQ(simPush().MessageArrived.Count(), 0u);
    }
    // Three times the half second in which the token arrives after a good start-up, so a late
    // delivery would show.
    Seconds(1.5);
    EXPECT_FALSE(simPush().tokenDelivered());
}

// Back at the start scene the check runs again, and each message is still logged once.
TEST_F(PushStartUp, TheStartSceneLoadedAgainKeepsOnePairOfHandlers) {
    LoadStartScene();
    LoadStartScene();
    // The check ran twice but each event still has one subscriber; a second pair would log every
    // message twice.
    EXPECT_EQ(simPush().calls().Count("CheckDependenciesAsync"), 2);
    EXPECT_EQ(simPush().TokenArrived.Count(), 1u);
    EXPECT_EQ(simPush().MessageArrived.Count(), 1u);
    simPush().SimulateMessage({"sender-7", {}});
    Seconds(0.3);
    EXPECT_EQ(LinesWith("Received a new message from: sender-7"), 1);
}

// The handlers outlive the scene that started them.
TEST_F(PushStartUp, HandlersStayForTheRun) {
    LoadStartScene();
    // This scene is empty, so the line can come only from the subscription made in the start
    // scene.
    e.RegisterScene(1, [](engine::Engine&) {});
    e.LoadSceneNow(1);
    simPush().SimulateMessage({"sender-9", {}});
    Seconds(0.3);
    EXPECT_EQ(LinesWith("Received a new message from: sender-9"), 1);
}

} // namespace
