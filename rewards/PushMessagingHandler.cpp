#include "rewards/PushMessagingHandler.h"

#include <mutex>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace game {

namespace {

// The handlers stay subscribed for the run. A later check (the start scene loaded again)
// replaces them rather than adding a second pair.
struct Subscriptions {
    std::mutex mutex;
    engine::Subscription token, message;
};

Subscriptions& Current() {
    static Subscriptions s;
    return s;
}

void Unsubscribe(Subscriptions& s) {
    s.token.Unsubscribe();
    s.message.Unsubscribe();
}

void OnDependencies(services::PushMessaging* push, services::DependencyStatus status) {
    if (status != services::DependencyStatus::Available) {
        engine::Log::Error(std::string("Push messaging dependencies unavailable: ") + services::ToString(status));
        return;
    }
    auto& s = Current();
    {
        std::lock_guard lock(s.mutex);
        Unsubscribe(s);
        s.token = push->TokenArrived.Subscribe(&PushMessagingHandler::OnTokenReceived);
        s.message = push->MessageArrived.Subscribe(&PushMessagingHandler::OnMessageReceived);
    }
    engine::Log::Info(PushMessagingHandler::kReadyLine);
}

} // namespace

void PushMessagingHandler::OnFirstFrame() {
    auto* s = services::Services::TryCurrent();
    if (!s) return;
    // The service outlives its continuations (it waits for them when it goes).
    services::PushMessaging* push = &s->push();
    push->CheckDependenciesAsync([push](services::DependencyStatus status) { OnDependencies(push, status); });
}

void PushMessagingHandler::DropHandlers() {
    auto& s = Current();
    std::lock_guard lock(s.mutex);
    Unsubscribe(s);
}

void PushMessagingHandler::OnTokenReceived(const services::PushToken&) {
    engine::Log::Info("Received Registration Token");
}

void PushMessagingHandler::OnMessageReceived(const services::PushMessage& message) {
    engine::Log::Info("Received a new message from: " + message.from);
}

} // namespace game
