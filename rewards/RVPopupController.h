#pragma once
// The offer pop-up of one rewarded video.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class RVPopupController : public engine::Behaviour {
public:
    std::string _rewardedVideoId;
    int _rewardedID = 0;

    void SetIds(const std::string& rewardedVideoId, int rewardedID) {
        _rewardedVideoId = rewardedVideoId;
        _rewardedID = rewardedID;
    }

    static void Reflect(engine::TypeInfo<RVPopupController>&) {}
    std::string_view TypeName() const override { return "RVPopupController"; }
};

} // namespace game
