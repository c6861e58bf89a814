#pragma once
// The chest reward meter: fills with found items once "ChestRewardReady" is 1.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class ChestRewardManager : public engine::Behaviour {
public:
    static inline engine::Ref<ChestRewardManager> instance;

    // 50 when RemoteDatas.economy is 1, else 25.
    int targetNumber = 25;

    // "ChestRewardProgress", default 0.
    int ProgressCount() const;
    void ProgressCount(int value);

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<ChestRewardManager>& t);
    std::string_view TypeName() const override { return "ChestRewardManager"; }
};

} // namespace game
