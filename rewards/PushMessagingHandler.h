#pragma once
// Readies push messaging when its scene starts and acknowledges registration tokens and
// incoming messages in the log. The token itself is never written anywhere.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace services {
struct PushToken;
struct PushMessage;
} // namespace services

namespace game {

class PushMessagingHandler : public engine::Behaviour {
public:
    // Starts the dependency check; its continuation runs on a worker of the task pool.
    void OnFirstFrame() override;

    static void OnTokenReceived(const services::PushToken& token);
    static void OnMessageReceived(const services::PushMessage& message);
    // Unsubscribes the pair of handlers the dependency check left for the run.
    static void DropHandlers();

    static constexpr const char* kReadyLine = "<color=pink>Push messaging ready</color>";

    static void Reflect(engine::TypeInfo<PushMessagingHandler>&) {}
};

} // namespace game
