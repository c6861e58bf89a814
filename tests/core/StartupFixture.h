#pragma once
// An engine with the simulated services, numbered scenes built in code and a sound manager
// with one clip per index, for the start-up, level and sound tests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameStatics.h"
#include "game/GameTypes.h"
#include "core/Managers/AudioManager.h"
#include "core/Managers/Initialize.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/SceneController.h"
#include "rewards/AdsManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/services/JournalEventAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdsMediation.h"
#include "platform/services/SimulatedHaptics.h"
#include "platform/services/SimulatedSocialPlatform.h"
#include "tests/support/EngineFixture.h"

namespace startup_testing {

// Names the cases of a parameterised test by their `name` field.
struct CaseName {
    template <class P>
    std::string operator()(const testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};
// An object of the loaded scene by its path from a scene root ("Canvas/TopBar/ShopButton").
inline engine::Object* FindByPath(engine::Engine& e, const std::string& path) {
    std::vector<std::string> names;
    engine::SceneFile::SplitPath(path, names);
    engine::Object* o = nullptr;
    for (auto& root : e.sceneRoots())
        if (root->name() == names[0]) o = root.get();
    for (std::size_t n = 1; o && n < names.size(); ++n) {
        engine::Object* next = nullptr;
        for (int c = 0; c < o->childCount(); ++c)
            if (o->GetChild(c)->name() == names[n]) next = o->GetChild(c);
        o = next;
    }
    return o;
}

// The values of the custom analytics events of one name, in the order they were sent.
inline std::vector<std::string> EventValues(const services::Services& svc, const std::string& name) {
    std::vector<std::string> out;
    for (auto& c : svc.journalEventAnalytics()->calls().All())
        if (c.name == "SendEvent" && c.args.size() == 2 && c.args[0] == name) out.push_back(c.args[1]);
    return out;
}

inline const std::string kSdkKey =
    "Key_7d1e3c5a9b2f4e6d8c0a1b3d5f7e9c2a4b6d8f0e1c3a5b7d9f2e4c6a8b0d1f3e5a7c9b2d4f6e8a0c1b3d";
inline const std::string kAdUnit = "a1b2c3d4e5f60718";

inline services::Settings Settings(bool development = false) {
    services::Settings s;
    s.file = "startup-test-settings.json";
    s.developmentModeRequested = development;
    s.adsSdkKey = kSdkKey;
    s.rewardedAdUnitId = kAdUnit;
    s.verboseAdsLoggingRequested = true;
    s.ads.initDelaySeconds = 0.5;
    s.ads.latencySeconds = 0.25;
    s.social.latencySeconds = 0.2;
    return s;
}

class GameTest : public testing_support::EngineTest {
protected:
    explicit GameTest(bool development = false) : svc(Settings(development), e) {
        game::RegisterGameTypes();
        game::ResetGameStatics(); // they outlive a test's engine
        for (int n = 0; n <= 8; ++n)
            e.RegisterScene(n, [this, n](engine::Engine&) {
                loads.push_back({n, e.unscaledTime()});
                if (auto it = builders.find(n); it != builders.end()) it->second();
            });
    }
    ~GameTest() override { game::ResetGameStatics(); }

    services::SimulatedAdsMediation& simAds() { return *svc.simulatedAds(); }
    services::SimulatedSocialPlatform& simSocial() { return *svc.simulatedSocial(); }
    services::SimulatedHaptics& simHaptics() { return *svc.simulatedHaptics(); }

    // The sound manager, alive for the run, with a clip per index named "clip<i>".
    game::SFXManager* MakeSoundManager(const std::string& name = "SoundManager") {
        auto* o = e.CreateObject(name);
        auto* sfx = o->AddComponent<engine::AudioSource>();
        auto* bg = o->AddComponent<engine::AudioSource>();
        bg->loop = true;
        auto* m = o->AddComponent<game::SFXManager>();
        m->SFXSource = sfx;
        m->BGSource = bg;
        for (auto& c : clips) m->SoundList.push_back(c.get());
        return m;
    }

    std::vector<std::unique_ptr<engine::AudioClip>> MakeClips() {
        std::vector<std::unique_ptr<engine::AudioClip>> out;
        for (int i = 0; i < game::SFXManager::kClipCount; ++i) {
            auto c = std::make_unique<engine::AudioClip>();
            c->name = "clip" + std::to_string(i);
            c->length = 1;
            out.push_back(std::move(c));
        }
        return out;
    }

    // Loads of numbered scenes: the scene and the real time when it was built.
    struct Load {
        int scene;
        double at;
    };
    std::vector<Load> loads;
    std::vector<int> LoadedScenes() const {
        std::vector<int> out;
        for (auto& l : loads) out.push_back(l.scene);
        return out;
    }
    std::map<int, std::function<void()>> builders;

    std::vector<std::unique_ptr<engine::AudioClip>> clips = MakeClips();
    services::Services svc;
};

} // namespace startup_testing
