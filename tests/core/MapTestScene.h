/*
 * Lets a test drive the real map controller without a scene file. The constructor clears the game
 * statics and points the global level data at the fixture's own record; the test then adjusts the
 * record, the stored prefs, the with flags and extra, and calls Load. Load builds the scene
 * through BuildScene, which runs extra last, and then sets gm. What the build reads must therefore
 * be set before Load. Afterwards Find calls the controller directly, while Press goes through the
 * camera and the simulated tap.
 */
#pragma once
// A small map scene built in code: camera, map controller, chest meter, list with entries,
// hidden items. Tests pick the scene number, the level record and what the scene holds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameStatics.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SceneController.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/Scaler.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiScrollView.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedHaptics.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardManager.h"
#include "tests/support/EngineFixture.h"

namespace map_testing {

using engine::Object;
using engine::Vec3;
using game::GameManager;
using game::TapAndCollectItems;
using game::TargetUI;
using Levels = game::SceneController::Levels;

// Inline because more than one test file includes this header. It returns a fresh value, so a test
// can change one field and build its own Services from it, as the test of the development keys
// does.
inline services::Settings DevSettings() {
    services::Settings s;
    s.file = "test-settings.json";
    s.adsSdkKey = std::string(86, 'K');
    s.rewardedAdUnitId = "0123456789abcdef";
    s.developmentModeRequested = true;
    return s;
}

class MapTest : public testing_support::EngineTest {
protected:
    // The engine e belongs to the base class, so it already exists when svc is built on it.
    MapTest() : svc(DevSettings(), e) {
        // Statics outlive a test object within one process, so they are cleared before this test
        // sets its own and again in the destructor.
        game::ResetGameStatics();
        // Entry n is the count that opens the next area when n areas are open; the last equals the
        // map's total, so reaching it ends the map instead.
        record.areaItemNumbers = {20, 45, 70, 100};
        // The suffix of this map's prefs keys, giving TotalItemCount_w, AreaCount_w and
        // CloudSave_w.
        record.prefNameForItems = "_w";
        record.levelType = Levels::WORLDS;
        record.TotalItemCountOnScene = 100;
        // The global holds the address of the fixture's record, not a copy: a field changed before
        // Load is what the controller sees, and the address is good only while the fixture lives.
        game::LevelDataManager::currentLevelData = &record;
        e.SetSortingLayers({"Default", "StoryCanvas"});
    }
    // A destructor body runs before the members go, so the record the statics point at still
    // exists during the reset.
    ~MapTest() override { game::ResetGameStatics(); }

    // What the next Load puts into the scene.
    bool withAnalytics = true;
    bool withChest = true;
    // Runs at the end of BuildScene, when the controller, the HUD and the list exist, and stays
    // set for later loads until a test replaces it.
    std::function<void(engine::Engine&)> extra;

    // Builds and loads scene `number`; creation callbacks have run when it returns.
    void Load(int number) {
        // Registering again under the same number is fine: tests load a scene twice to see what a
        // second entry does with the stored prefs.
        e.RegisterScene(number, [this](engine::Engine& en) { BuildScene(en); });
        e.LoadSceneNow(number);
        // Read after the load because it has to be the new scene's controller. Code inside extra
        // still sees the previous value, or null on the first load, and must look the controller
        // up through the engine.
        gm = GameManager::Instance.Get();
    }

    void BuildScene(engine::Engine& en) {
        cam = MakeCamera(5);
        cam->object().AddComponent<game::Scaler>();
        auto* gmo = en.CreateObject("GameManager");
        auto* g = gmo->AddComponent<GameManager>();
        g->homeButton = en.CreateObject("HomeButton");
        g->shopButton = en.CreateObject("ShopButton");
        g->speed = 0.5f;
        // Kept in hudObj too, so that extra can put its own interface objects under this canvas.
        auto* ui = hudObj = en.CreateObject("Hud");
        ui->MakeRect();
        ui->AddComponent<engine::Canvas>();
        auto* textObj = en.CreateObject("ProgressText", ui);
        textObj->MakeRect();
        g->_progressBarText = textObj->AddComponent<engine::Text>();
        // Keeps the text from catching a tap meant for what lies beneath it; the progress bar is
        // set the same way.
        g->_progressBarText->raycastTarget = false;
        auto* barObj = en.CreateObject("ProgressBar", ui);
        barObj->MakeRect();
        g->_progressBar = barObj->AddComponent<engine::Image>();
        g->_progressBar->raycastTarget = false;
        auto* sound = en.CreateObject("ItemClick");
        g->itemClick = sound->AddComponent<engine::AudioSource>();
        auto* confetti = en.CreateObject("Confetti");
        g->_confettiItem = confetti->AddComponent<engine::ParticleEffect>();
        g->_confettiItem->playOnActivation = false;
        auto* trail = en.CreateTemplate("Trail");
        trail->AddComponent<engine::TrailRenderer>();
        g->trailVFX = trail->AddComponent<game::ItemTrailVFX>();
        if (withChest) {
            auto* chest = en.CreateObject("ChestHolder");
            chest->AddComponent<game::ChestRewardManager>();
        }
        if (withAnalytics) en.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>();

        // The bottom list: scroll view, content, entries.
        auto* scrollObj = en.CreateObject("Scroll", ui);
        scrollObj->MakeRect().SetSizeDelta({1000, 200});
        scrollObj->rectTransform()->SetAnchoredPosition({0, -800});
        scroll = scrollObj->AddComponent<engine::ScrollView>();
        content = en.CreateObject("Content", scrollObj);
        content->MakeRect().SetSizeDelta({3000, 200});
        scroll->content = content->rectTransform();
        snap = scrollObj->AddComponent<game::SnapToScroll>();
        snap->scrollRect = scroll;
        snap->contentPanel = content->rectTransform();
        snap->defaultElasticity = 0.1f;

        // Cleared on every build, or after a second load index 0 would still refer to an object of
        // the earlier scene.
        areas.clear();
        areas.push_back(&en.CreateObject("Area0")->transform());
        areas.push_back(&en.CreateObject("Area1")->transform());
        if (extra) extra(en);
    }

    // A list entry of kind `tag`: root with children 0 (TargetUI) to 5 (tick), placed at x.
    TargetUI* MakeEntry(engine::Engine& en, const std::string& tag, float x = 0) {
        // Needs content, which BuildScene has set by the time extra runs, so entries can be made
        // there.
        auto* root = en.CreateObject(tag + "Entry", content);
        root->MakeRect().SetAnchoredPosition({x, 0});
        // The order of creation gives the child index: 0 target, 1 count, 2 picture, 3 frame, 4
        // diamond, 5 tick. A further child belongs after the tick, or the later ones shift.
        auto* self = en.CreateObject(tag + "Target", root);
        self->MakeRect();
        // The tag sits on the TargetUI child, not on the root.
        self->SetTag(tag);
        auto* entry = self->AddComponent<TargetUI>();
        auto* text = en.CreateObject("Count", root);
        text->MakeRect();
        text->AddComponent<engine::Text>()->raycastTarget = false;
        en.CreateObject("Picture", root)->MakeRect();
        en.CreateObject("Frame", root)->MakeRect();
        en.CreateObject("Diamond", root)->AddComponent<engine::TrailRenderer>();
        auto* tick = en.CreateObject("Tick", root);
        tick->SetActive(false);
        return entry;
    }

    // A hidden item of kind `tag` under area `area`.
    TapAndCollectItems* MakeItem(engine::Engine& en, const std::string& name, const std::string& tag, Vec3 pos,
                                 int area = 0) {
        // BuildScene makes areas 0 and 1, and the index is not checked, so a higher one needs its
        // area appended first.
        auto* o = en.CreateObject(name, &areas[static_cast<std::size_t>(area)]->object());
        o->SetTag(tag);
        o->transform().SetPosition(pos);
        o->AddComponent<engine::SpriteRenderer>()->sprite = name + "Sprite";
        o->AddComponent<engine::TapArea>();
        auto* item = o->AddComponent<TapAndCollectItems>();
        // The same id for all items; a test that tells items apart by it must set its own.
        item->uniqueID = "#1";
        return item;
    }

    // Every object a list entry or item set-up would gather.
    std::vector<engine::Ref<Object>> Gathered() const {
        std::vector<engine::Ref<Object>> out;
        for (auto* i : e.FindObjectsOfType<TapAndCollectItems>(true)) out.emplace_back(&i->object());
        for (auto* t : e.FindObjectsOfType<TargetUI>(false)) out.emplace_back(&t->object());
        return out;
    }
    // The item set-up of a map start, done at once.
    void SetUpItems() {
        // Gathered once and passed to every item, and all items are initialised before the first
        // one does its target settings, so no item sets itself up while another is still bare.
        auto all = Gathered();
        for (auto* i : e.FindObjectsOfType<TapAndCollectItems>(true)) i->Initialize(all);
        for (auto* i : e.FindObjectsOfType<TapAndCollectItems>(true)) i->TargetUISettingsOnStart();
    }

    // The key is put together at each call, so it follows a suffix changed by the test; a key
    // never written reads as 0.
    float StoredCount() { return engine::Prefs::GetFloat("TotalItemCount" + record.prefNameForItems, 0); }
    void SetStoredCount(float v) { engine::Prefs::SetFloat("TotalItemCount" + record.prefNameForItems, v); }

    // One find through the controller, as the item tap does it.
    void Find() { gm->CollectableClicked("Item"); }

    engine::Vec2 ScreenOf(Vec3 world) { return cam->WorldToScreenPoint(world).xy(); }
    // Converts the world point with the scene's camera, so it needs a loaded scene and hits
    // whatever the current zoom and position put there.
    void Press(Vec3 world) { Tap(ScreenOf(world)); }

    // Declared before svc, so it is built earlier and destroyed later than the services.
    game::LevelDatasBase record;
    services::Services svc;
    // Null before the first Load; like the pointers below, it refers to the scene loaded last.
    GameManager* gm = nullptr;
    engine::Camera* cam = nullptr;
    engine::ScrollView* scroll = nullptr;
    game::SnapToScroll* snap = nullptr;
    Object* content = nullptr;
    Object* hudObj = nullptr;
    std::vector<engine::Transform*> areas;
};

} // namespace map_testing
