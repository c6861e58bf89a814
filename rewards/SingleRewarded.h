#pragma once
// A reward effect: listens for the kind of a tool grant.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "rewards/UIItemsManager.h"

namespace game {

class SingleRewarded : public engine::Behaviour {
public:
    // Raised with the kind of every tool grant on a map.
    static inline engine::Event<UIItemsManager::UIType> rewardAction;

    std::string_view TypeName() const override { return "SingleRewarded"; }
};

} // namespace game
