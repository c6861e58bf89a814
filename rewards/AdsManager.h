#pragma once
// The ads layer for rewarded videos; on the start-up object, lives for the whole run.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    static inline engine::Ref<AdsManager> instance;

    // Called once when the ads mediation reports itself ready.
    void InitializeAds();

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<AdsManager>& t);
    std::string_view TypeName() const override { return "AdsManager"; }
};

} // namespace game
