#pragma once
// The start-up object: counts app starts, starts the social platform, the ads mediation and
// the event analytics, and hands over to the ads layer and the start scene once ads are ready.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class AdsManager;
class SceneController;

class Initialize : public engine::Behaviour {
public:
    static inline engine::Ref<Initialize> instance;
    static inline int sessionCount = 0; // app starts, this one included

    engine::Ref<AdsManager> adsManager;            // on this object, fetched at creation
    engine::Ref<SceneController> sceneController;  // set in the scene

    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<Initialize>& t);

private:
    void InitSocialSdk();
    void InitializeAdsSdk();
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void OnAdsInitialised();

    engine::Subscription adsReady_;
};

} // namespace game
