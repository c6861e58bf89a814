#pragma once
// The offer pop-up of one rewarded video: a watch button and a close button.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace engine {
class Button;
}

namespace game {

class AdsManager;

class RVPopupController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> closeButton, watchButton;
    std::string _rewardedVideoId;
    int _rewardedID = 0;
    engine::Ref<AdsManager> adsManager;

    void SetIds(const std::string& rewardedVideoId, int rewardedID);
    void CloseButtonClick();
    void WatchButtonClick();
    void Close();

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<RVPopupController>& t);
};

} // namespace game
