/*
 * Builds a playable pair-mode scene from a short list of item specs and offers the taps, key
 * presses and counters that tests drive and read it with. A test changes the specs and switches
 * first and then calls Load, which registers the builder, loads the scene and collects the manager
 * and items from it. The builder makes an item for each spec and one list entry for each tag,
 * shared by the items of that tag. Totals and counts pass through the stored preferences, so
 * values that the scene should start with are written before Load.
 */
#pragma once
// A small scene of the item-pair mode: camera, pair controller, wallet, a list of entries
// and pair items, built in code.
#include <string>
#include <vector>

#include "game/GameStatics.h"
#include "game/GameTypes.h"
#include "core/Managers/DiamondManager.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/Scaler.h"
#include "core/UI/TargetUI.h"
#include "missions/PairMode/PairManager.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedHaptics.h"
#include "tests/core/MapTestScene.h"
#include "tests/support/EngineFixture.h"

namespace pair_testing {

using engine::Object;
using engine::Prefs;
using engine::Vec3;
using game::PairManager;
using game::PairTapAndCollect;
using game::TargetUI;

// Takes the map tests' development settings and overrides only the requested mode, so that a
// fixture can also run with it off.
inline services::Settings Settings(bool development) {
    services::Settings s = map_testing::DevSettings();
    s.developmentModeRequested = development;
    return s;
}

// Leaves the choice of mode to the derived class, so that tests with and without it can share the
// scene.
class PairFixture : public testing_support::EngineTest {
protected:
    // The services are built on the engine, which exists by then because it belongs to the base
    // class. The statics outlive a single test, so they are reset here, and StoryCanvas is listed
    // after Default so that it draws above it.
    explicit PairFixture(bool development) : svc(Settings(development), e) {
        game::ResetGameStatics();
        e.SetSortingLayers({"Default", "StoryCanvas"});
    }

    // The name tells the items apart and the tag gives their kind, so two specs may share a tag
    // but not a name.
    struct ItemSpec {
        std::string name, tag;
        Vec3 pos;
    };
    // Kinds and their items; every kind gets an entry whose total is its item count.
    std::vector<ItemSpec> specs = {
        {"Apple", "Apple", {-2, 1, 0}}, {"Pear", "Pear", {0, 1, 0}}, {"Plum", "Plum", {2, 1, 0}}};
    // Goes to the manager as it stands and is not derived from specs; a test that changes the list
    // has to set this too.
    float numberOfItems = 3;
    bool storeTotals = true; // false: only the items write their entries' totals

    // The builder reads the members when the scene loads, so changes to specs made afterwards have
    // no effect. Inactive items are collected as well. The pointers in pm and items last until the
    // next load.
    void Load(int number = 9) {
        e.RegisterScene(number, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(number);
        pm = PairManager::Instance.Get();
        items.clear();
        for (auto* i : e.FindObjectsOfType<PairTapAndCollect>(true)) items.push_back(i);
    }

    void Build(engine::Engine& en) {
        cam = MakeCamera(5);
        cam->object().AddComponent<game::Scaler>();
        auto* o = en.CreateObject("PairManager");
        auto* m = o->AddComponent<PairManager>();
        m->speed = 20;
        m->_numberOfItems = numberOfItems;
        m->itemClick = en.CreateObject("ItemClick")->AddComponent<engine::AudioSource>();
        auto* trail = en.CreateTemplate("Trail");
        trail->AddComponent<engine::TrailRenderer>();
        m->trailVFX = trail->AddComponent<game::ItemTrailVFX>();
        m->_confettiItem = en.CreateObject("Confetti")->AddComponent<engine::ParticleEffect>();
        // Keeps the effect from starting by itself, so that it plays only when asked to.
        m->_confettiItem->playOnActivation = false;
        m->_progressBar = en.CreateObject("Bar")->AddComponent<engine::Image>();
        m->_progressBarText = en.CreateObject("BarText")->AddComponent<engine::Text>();
        auto* mgBadge = en.CreateObject("MgBadge");
        m->_mGlassNumbers = en.CreateObject("MgNumbers", mgBadge);
        auto* compassBadge = en.CreateObject("CompassBadge");
        m->_compassNumbers = en.CreateObject("CompassNumbers", compassBadge);

        auto* wallet = en.CreateObject("Wallet")->AddComponent<game::DiamondManager>();
        wallet->diamondHolder = en.CreateObject("DiamondHolder");
        auto* image = en.CreateObject("DiamondImage");
        image->transform().SetPosition({4, 4, 0});
        wallet->diamondImage = image->AddComponent<engine::Animator>();

        // Steps on for every item, even one whose entry exists already: tags Apple, Apple, Pear
        // would put the entries at -3 and 0, with a gap at -1.5.
        float x = -3;
        for (auto& s : specs) {
            TargetUI* entry = EntryOf(en, s.tag, x);
            x += 1.5f;
            auto* item = en.CreateObject(s.name);
            item->SetTag(s.tag);
            item->transform().SetPosition(s.pos);
            item->AddComponent<engine::SpriteRenderer>()->sprite = s.name + "Sprite";
            item->AddComponent<engine::TapArea>();
            auto* p = item->AddComponent<PairTapAndCollect>();
            p->targetUI = entry;
            // Built from the item's name and not its tag, so that two items of one kind keep
            // separate identities.
            p->uniqueID = "#" + s.name;
            p->_whiteCircle = en.CreateObject(s.name + "Circle");
            p->_whiteCircle->SetActive(false);
        }
    }

    // The list entry of `tag` (made once): root with the count at child 1, the diamond at 4, the tick at 5.
    TargetUI* EntryOf(engine::Engine& en, const std::string& tag, float x) {
        // A later item of the same kind gets the entry already made; its x is ignored.
        if (auto* found = en.FindByName(tag + "Target")) return found->GetComponent<TargetUI>();
        int total = 0;
        // Adds one for each spec with this tag, so three different kinds give a total of 1 each.
        for (auto& s : specs) total += s.tag == tag;
        auto* root = en.CreateObject(tag + "Entry");
        root->transform().SetPosition({x, -4, 0});
        auto* self = en.CreateObject(tag + "Target", root);
        self->SetTag(tag);
        auto* entry = self->AddComponent<TargetUI>();
        // The key joins the entry object's name and "Total", as in "AppleTargetTotal".
        if (storeTotals) Prefs::SetInt(tag + "Target" + "Total", total);
        // The order of creation fixes the child indexes: the target is 0, then count 1, picture 2,
        // frame 3, diamond 4 and tick 5. A new child must go after the tick, or the indexes shift.
        en.CreateObject("Count", root)->AddComponent<engine::Text>();
        en.CreateObject("Picture", root);
        en.CreateObject("Frame", root);
        auto* diamond = en.CreateObject("Diamond", root)->AddComponent<engine::TrailRenderer>();
        diamond->enabled = false;
        en.CreateObject("Tick", root)->SetActive(false);
        return entry;
    }

    // A pop-up: the picture at child 0's child 0, the label at child 1, the count at child 2.
    Object* PopUpTemplate() {
        auto* popUp = e.CreateTemplate("PopUp");
        auto* picture = e.CreateObject("Picture", popUp);
        e.CreateObject("Sprite", picture)->AddComponent<engine::SpriteRenderer>();
        e.CreateObject("Label", popUp)->AddComponent<engine::Text>();
        e.CreateObject("Count", popUp)->AddComponent<engine::Text>();
        return popUp;
    }

    // Gives null for an unknown name. Tap uses the result without a test, so its name must be that
    // of a loaded item.
    PairTapAndCollect* Item(const std::string& name) {
        for (auto* i : items)
            if (i->object().name() == name) return i;
        return nullptr;
    }

    void Tap(const std::string& name) { Tap(Item(name)); }
    using EngineTest::Tap;
    // Turns the item's place in the world into a screen point, so the tap takes the same way as a
    // player's and depends on where the camera stands.
    void Tap(PairTapAndCollect* item) { Tap(cam->WorldToScreenPoint(item->transform().position()).xy()); }

    // One frame long enough for a physics step, with Q down.
    void PressQ() {
        e.device().SetKey(engine::Key::Q, true);
        e.Step(0.03);
        e.device().SetKey(engine::Key::Q, false);
        // A further frame with the key up lets the release register, so that a second call counts
        // as a new press.
        e.Step(testing_support::kFrame);
    }

    float Count() { return Prefs::GetFloat("TotalItemCount", 0); }
    // Counts the captured log lines that read exactly "yea"; the comparison adds 0 or 1 for each.
    int Yeas() {
        int n = 0;
        for (auto& l : engine::Log::Captured()) n += l.text == "yea";
        return n;
    }
    std::size_t Haptics() { return svc.simulatedHaptics()->played().size(); }

    services::Services svc;
    PairManager* pm = nullptr;
    engine::Camera* cam = nullptr;
    std::vector<PairTapAndCollect*> items;
};

// The variant with development mode on, which the tests that use the Q key as their signal need.
class PairModeTest : public PairFixture {
protected:
    PairModeTest() : PairFixture(true) {}
};

} // namespace pair_testing
