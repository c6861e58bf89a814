/*
 * Plays the find-case screen in a scene built by code, from tapping an item through its vanishing
 * to the progress bar, the back button and the stored item name. A tap is turned from a world
 * point into a screen point by the camera and fed to the mouse device, so it needs a loaded scene
 * and a frame to be noticed. Two fixtures differ only in the development flag handed to the
 * services, which decides whether the H key fills the bar.
 */
#include <gtest/gtest.h>

#include "core/UI/PanZoom.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "scenery/FindCase/FindCaseTapAndCollect.h"
#include "tests/core/MapTestScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Timing.h"

namespace {

using engine::Object;
using engine::Prefs;
using engine::Vec3;
using game::FindCaseManager;
using game::FindCaseTapAndCollect;

class FindCaseFixture : public testing_support::EngineTest {
protected:
    // The services take their settings when they are constructed, so the flag has to be chosen
    // here, before any test body runs. The engine they also take belongs to the base class and
    // already exists by then.
    explicit FindCaseFixture(bool development) : svc(Settings(development), e) {}

    static services::Settings Settings(bool development) {
        services::Settings s = map_testing::DevSettings();
        s.developmentModeRequested = development;
        return s;
    }

    void Load() {
        e.RegisterScene(2, [this](engine::Engine& en) {
            cam = MakeCamera(5);
            pan = cam->object().AddComponent<game::PanZoom>();
            auto* o = en.CreateObject("FindCase");
            manager = o->AddComponent<FindCaseManager>();
            manager->_detectiveXpBar = en.CreateObject("XpBar")->AddComponent<engine::Image>();
            manager->_detectiveXpBar->SetFillAmount(0);
            for (auto* field : {&manager->_imageBackground, &manager->_backButton, &manager->_diamondCount,
                                &manager->_magnifyingGlassButton, &manager->_compassButton})
                *field = en.CreateObject("Part");
            // A template isn't counted as a scene object, so Confettis starts at 0 and sees only
            // the copies.
            confetti = en.CreateTemplate("Confetti");
            auto* itemObject = en.CreateObject("CaseItem");
            itemObject->transform().SetPosition({1, 1, 0});
            itemObject->transform().SetLocalScale({2, 2, 1});
            itemObject->AddComponent<engine::SpriteRenderer>()->sprite = "Hat";
            itemObject->AddComponent<engine::TapArea>();
            item = itemObject->AddComponent<FindCaseTapAndCollect>();
            item->_confetti = confetti;
            // Read while the scene is being built, so a test must set hiddenItem before it calls
            // Load.
            if (!hiddenItem) return;
            auto* hidden = en.CreateObject("HiddenCaseItem");
            hidden->AddComponent<engine::TapArea>();
            hidden->AddComponent<FindCaseTapAndCollect>();
            hidden->SetActive(false);
        });
        e.LoadSceneNow(2);
    }

    // Runs one frame with the button down and then releases it without running another. The engine
    // sees the release only on the next frame, so let one pass before tapping again.
    void Tap(Vec3 world) {
        engine::Vec2 at = cam->WorldToScreenPoint(world).xy();
        e.device().SetMouse(at, true);
        Frames(1);
        e.device().SetMouse(at, false);
    }
    // The frame with the key up makes each round a new press instead of one long hold.
    void PressH(int times) {
        for (int i = 0; i < times; ++i) {
            e.device().SetKey(engine::Key::H, true);
            Frames(1);
            e.device().SetKey(engine::Key::H, false);
            Frames(1);
        }
    }
    int Confettis() {
        int n = 0;
        for (auto* o : e.FindObjectsWithTag("Untagged")) n += o->name() == "Confetti";
        return n;
    }

    bool hiddenItem = false; // a second item, switched off
    services::Services svc;
    engine::Camera* cam = nullptr;
    game::PanZoom* pan = nullptr;
    FindCaseManager* manager = nullptr;
    FindCaseTapAndCollect* item = nullptr;
    Object* confetti = nullptr;
};

class FindCaseTest : public FindCaseFixture {
protected:
    FindCaseTest() : FindCaseFixture(true) {}
};

class FindCaseReleaseTest : public FindCaseFixture {
protected:
    FindCaseReleaseTest() : FindCaseFixture(false) {}
};

TEST_F(FindCaseTest, TappedItemShrinksGrowsVanishesInConfettiAndSwitchesOff) {
    Load();
    Frames(1);
    Tap({1, 1, 0});
    EXPECT_FALSE(item->_boxCollider->enabled);

    // At 0.15 seconds the item is still shrinking with its sprite on; by 0.35 the sprite is
    // cleared and the confetti is out.
    Seconds(0.15);
    EXPECT_LT(item->transform().localScale().x, 2);
    EXPECT_EQ(item->_spriteRenderer->sprite, "Hat");
    EXPECT_EQ(Confettis(), 0);
    Seconds(0.2);
    EXPECT_EQ(item->_spriteRenderer->sprite, "");
    EXPECT_EQ(Confettis(), 1);
    EXPECT_EQ(e.FindByName("Confetti")->transform().position(), item->transform().position());
    // Half size, then up by five eighths: 0.8125 of the start, with z flattened.
    EXPECT_NEAR(item->transform().localScale().x, 2 * 0.8125, 1e-3);
    EXPECT_NEAR(item->transform().localScale().y, 2 * 0.8125, 1e-3);
    EXPECT_EQ(item->transform().localScale().z, 0);
    EXPECT_TRUE(item->object().activeSelf());
    Seconds(2);
    EXPECT_FALSE(item->object().activeSelf());
    // The confetti is not tied to the item and stays after the item has switched off.
    EXPECT_EQ(Confettis(), 1);
}

TEST_F(FindCaseTest, TheItemSwitchesOffTwoSecondsAfterItsConfetti) {
    Load();
    Frames(1);
    Tap({1, 1, 0});
    // The two seconds are counted from where this wait stops, so the test can't go on if the
    // confetti never came.
    ASSERT_TRUE(testing_support::SecondsUntil(e, [&] { return Confettis() == 1; }, 1));
    EXPECT_TRUE(testing_support::FirstHeldAt(
        testing_support::SecondsUntil(e, [&] { return !item->object().activeSelf(); }), 2));
}

TEST_F(FindCaseTest, ASecondTapDuringTheSequenceDoesNothing) {
    Load();
    Frames(1);
    Tap({1, 1, 0});
    Frames(2);
    Tap({1, 1, 0});
    // Long enough for a whole second sequence to play out, which would leave two confettis.
    Seconds(3);
    EXPECT_EQ(Confettis(), 1);
}

TEST_F(FindCaseTest, EachItemFillsTheBarByItsShareOnceHiddenItemsCountedToo) {
    hiddenItem = true;
    Load();
    Frames(1);
    // The switched-off item counts as well, so one find is worth 1 / 2 = 0.5 of the bar.
    EXPECT_EQ(manager->items(), 2);
    Tap({1, 1, 0});
    EXPECT_FLOAT_EQ(manager->_detectiveXpBar->fillAmount(), 0.5f);
    item->OnPointerDown(nullptr); // a call with no tap behind it
    EXPECT_EQ(manager->found(), 1);
    EXPECT_FLOAT_EQ(manager->_detectiveXpBar->fillAmount(), 0.5f);
}

TEST_F(FindCaseTest, BackButtonGivesTheMapItsCameraAndButtonsBack) {
    Load();
    // The state is first set opposite to what BackButton must leave, so each check below proves a
    // change.
    pan->isMouseOverUI = true;
    manager->_magnifyingGlassButton->SetActive(false);
    manager->_compassButton->SetActive(false);
    // Already shown stays shown.
    manager->_diamondCount->SetActive(true);
    manager->BackButton();
    EXPECT_FALSE(pan->isMouseOverUI);
    EXPECT_TRUE(manager->_magnifyingGlassButton->activeSelf());
    EXPECT_TRUE(manager->_compassButton->activeSelf());
    EXPECT_TRUE(manager->_diamondCount->activeSelf());
    EXPECT_FALSE(manager->_backButton->activeSelf());
    EXPECT_FALSE(manager->_imageBackground->activeSelf());
}

TEST_F(FindCaseTest, KeyHFillsTheBarByATenthUpToFull) {
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    Load();
    PressH(3);
    EXPECT_NEAR(manager->_detectiveXpBar->fillAmount(), 0.3f, 1e-5);
    // Ten steps of a tenth may miss 1 by a rounding error, hence the tolerance. The two further
    // presses run into the cap, where the value must be exactly 1.
    PressH(7);
    EXPECT_NEAR(manager->_detectiveXpBar->fillAmount(), 1, 1e-5);
    PressH(2);
    EXPECT_EQ(manager->_detectiveXpBar->fillAmount(), 1);
}

TEST_F(FindCaseReleaseTest, KeyHDoesNothingOutsideDevelopmentMode) {
    Load();
    PressH(3);
    EXPECT_EQ(manager->_detectiveXpBar->fillAmount(), 0);
}

TEST_F(FindCaseTest, SelectedItemReadsItsDefaultWithoutStoringIt) {
    Load();
    EXPECT_EQ(manager->WhichItemName(), "Level1/MagnifyingGlass");
    EXPECT_EQ(manager->whichItemName, "Level1/MagnifyingGlass");
    // Reading the default fills the manager's field but must not create the key.
    EXPECT_FALSE(Prefs::HasKey("WhichItem"));
    manager->WhichItemName("Level2/Compass");
    EXPECT_EQ(Prefs::GetString("WhichItem"), "Level2/Compass");
    // Written behind the manager's back: the getter has to read the store again and not return the
    // Level2/Compass it was given before.
    Prefs::SetString("WhichItem", "Level3/Key");
    EXPECT_EQ(manager->WhichItemName(), "Level3/Key");
}

} // namespace
