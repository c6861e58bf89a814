/*
 * Runs the start-up once per process and links its asynchronous steps. OnCreate settles which copy
 * survives, and OnFirstFrame then starts the services, provided they exist. The social platform
 * answers through callbacks and the ads mediation through an event, whose handler starts the ads
 * layer and then the scene controller.
 */
#include "core/Managers/Initialize.h"

#include <string>

#include "core/Managers/SceneController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"
#include "rewards/AdsManager.h"

namespace game {

void Initialize::OnCreate() {
    // Only the first copy counts a session, so loading the start scene again within one run leaves
    // the number unchanged.
    if (!instance) {
        instance = this;
        engine::KeepAlive(&object());
        sessionCount = engine::Prefs::IncrementInt("session");
        engine::Log::Warning(std::to_string(sessionCount) + "____session");
    } else {
        // A later copy, from the start scene loaded again.
        engine::Destroy(&object());
        return;
    }
    adsManager = GetComponent<AdsManager>();
}

void Initialize::OnFirstFrame() {
    if (!services::Services::TryCurrent()) {
        engine::Log::Error("Initialize: no services to start");
        return;
    }
    InitSocialSdk();
    InitializeAdsSdk();
    services::Services::Current().eventAnalytics().Initialise();
    engine::Log::Info("event analytics started");
}

void Initialize::InitSocialSdk() {
    auto& social = services::Services::Current().social();
    if (social.IsInitialised()) {
        social.MarkAppActive();
        return;
    }
    // The callbacks hold a Ref instead of `this`, so one that arrives after this object is gone
    // does nothing.
    engine::Ref<Initialize> self(this);
    social.Initialise(
        [self] {
            if (auto* s = self.Get()) s->InitCallback();
        },
        [self](bool isGameShown) {
            if (auto* s = self.Get()) s->OnHideGame(isGameShown);
        });
}

void Initialize::InitCallback() {
    auto& social = services::Services::Current().social();
    // Being called back does not prove success, so the state is asked again before the app is
    // marked active.
    if (social.IsInitialised()) {
        social.MarkAppActive();
        engine::Log::Info("social platform started");
    } else {
        engine::Log::Warning("Failed to Initialize the social platform SDK");
    }
}

void Initialize::OnHideGame(bool isGameShown) {
    // Hiding the game stops scaled time, and showing it sets the scale to 1, whatever it was
    // before.
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
    // The player may not come back: what is saved goes to disk now.
    if (!isGameShown) engine::Prefs::Checkpoint();
}

void Initialize::InitializeAdsSdk() {
    auto& svc = services::Services::Current();
    auto& ads = svc.ads();
    // Subscribed before Initialise, so the event is caught even if it is raised during that call.
    // The key and user id are likewise set beforehand.
    adsReady_ = ads.Initialised.Subscribe(this, [this] { OnAdsInitialised(); });
    ads.ConfigureKey(svc.settings().adsSdkKey);
    ads.ConfigureUserId(engine::Engine::Current().deviceUniqueIdentifier);
    ads.EnableVerboseLogging(svc.settings().verboseAdsLogging());
    ads.Initialise();
}

void Initialize::OnAdsInitialised() {
    engine::Log::Info("ads mediation started");
    if (auto* ads = adsManager.Get()) ads->InitializeAds();
    if (auto* scene = sceneController.Get()) scene->Init();
}

void Initialize::Reflect(engine::TypeInfo<Initialize>& t) {
    t.Field("sceneController", &Initialize::sceneController);
}

} // namespace game
