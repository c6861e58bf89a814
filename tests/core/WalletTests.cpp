// Diamond wallet and tool purchase panel: affordability, purchases, the counter lag, the
// compass unlock, the development key and the counter refresher.
#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "core/Helpers/UIHandler.h"
#include "core/Managers/DiamondManager.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/PanZoom.h"
#include "core/UI/PurchasePanel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "tests/platform/services/ServicesFixture.h"

namespace {

using engine::Prefs;
using game::DiamondManager;
using game::GameManager;
using game::PurchasePanel;
using game::ShopManager;

// The mode is fixed here, before the services are constructed from the result.
services::Settings WalletSettings(bool development) {
    auto s = services_testing::TestSettings();
    s.developmentModeRequested = development;
    return s;
}

class WalletTest : public testing_support::EngineTest {
protected:
    // The engine e belongs to the base class and is therefore constructed before svc, which needs
    // it.
    explicit WalletTest(bool development = true) : svc(WalletSettings(development), e) {}

    void SetUp() override {
        // The reset comes first, so it cannot undo the level chosen below. The stored tutorial
        // values keep the first tutorial out of the wallet tests.
        game::ResetGameStatics();
        Prefs::SetInt("FirstTutComplete", 1);
        Prefs::SetInt("TutorialNumber", 5);
        game::SceneController::activeLevel(game::SceneController::Levels::VILLAGE);
        Load();
    }
    void Load() {
        // A test may call Load again to play the next map start. Build then refills the fixture's
        // pointers, so a pointer copied from the earlier scene must not be used afterwards, while
        // stored preferences carry over. The single frame lets the new components start.
        e.RegisterScene(2, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(2);
        Frames(1);
    }

    // The refresher finds these counters by tag and gets no reference to them, so the tag must
    // match exactly.
    engine::Text* TaggedText(engine::Engine& en, const char* name, const char* tag) {
        auto* o = en.CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<engine::Text>();
    }

    void Build(engine::Engine& en) {
        auto* camObject = en.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->AddComponent<engine::Camera>();
        camObject->AddComponent<game::PanZoom>();
        gm = en.CreateObject("GameManager")->AddComponent<GameManager>();
        auto* compassButton = en.CreateObject("CompassButton");
        // The numbers are a child of the button because the unlock shows and hides the button
        // through parent(). The shop is given the same object below.
        gm->_compassNumbers = en.CreateObject("CompassNumbers", compassButton);
        gm->compassPopup = en.CreateObject("CompassPopup");
        gm->compassPopup->SetActive(false);

        shop = en.CreateObject("Shop")->AddComponent<ShopManager>();
        shop->_compassNumbers = gm->_compassNumbers;
        shop->_compassPurchaseText = en.CreateObject("CompassPurchaseText")->AddComponent<engine::Text>();
        shop->_mGPurchaseText = en.CreateObject("MagnifierPurchaseText")->AddComponent<engine::Text>();

        // No transition uses this trigger, so once set it stays readable and a test can check it
        // with GetTrigger.
        walletAnimator.parameters.push_back({"Diamond", engine::AnimatorParameterType::Trigger});
        auto state = [](const char* name) {
            engine::AnimatorState s;
            s.name = name;
            return s;
        };
        walletAnimator.states.push_back(state("Idle"));
        panelAnimator.states.push_back(state("Idle"));
        panelAnimator.states.push_back(state("OpenPurchasePanel"));
        panelAnimator.states.push_back(state("ClosePurchasePanel"));

        auto* walletObject = en.CreateObject("Wallet");
        wallet = walletObject->AddComponent<DiamondManager>();
        wallet->diamondText = en.CreateObject("DiamondCounter")->AddComponent<engine::Text>();
        auto* icon = en.CreateObject("DiamondIcon");
        wallet->diamondImage = icon->AddComponent<engine::Animator>();
        wallet->diamondImage->controller = &walletAnimator;

        auto* panelObject = en.CreateObject("PurchasePanel");
        // The animator is added before the panel script. Build does not assign purchasePanelAnim,
        // so the panel has to find it on its own object.
        panelObject->AddComponent<engine::Animator>()->controller = &panelAnimator;
        panel = panelObject->AddComponent<PurchasePanel>();
        auto child = [&](const char* name) { return en.CreateObject(name, panelObject); };
        panel->MgOnly = child("MgOnly");
        panel->together = child("Together");
        panel->MgGreyButton1 = child("MgGrey1");
        panel->MgGreyButton2 = child("MgGrey2");
        panel->compassGreyButton = child("CompassGrey");
        panel->MgGreenButton1 = child("MgGreen1");
        panel->MgGreenButton2 = child("MgGreen2");
        panel->compassGreenButton = child("CompassGreen");
        panel->MgPurchaseButton1 = child("MgBuy1")->AddComponent<engine::Button>();
        panel->MgPurchaseButton2 = child("MgBuy2")->AddComponent<engine::Button>();
        panel->compassPurchaseButton = child("CompassBuy")->AddComponent<engine::Button>();

        en.CreateObject("UIHandler")->AddComponent<game::UIHandler>();
        magnifierText = TaggedText(en, "MagnifierCounter", "MagnifierText");
        compassText = TaggedText(en, "CompassCounter", "CompassText");
        diamondText = TaggedText(en, "DiamondCounter2", "DiamondText");
        // Shares its tag with the visible diamond counter but is switched off. The text "old"
        // survives only if a refresh passes over inactive objects.
        hiddenText = TaggedText(en, "HiddenCounter", "DiamondText");
        hiddenText->text = "old";
        hiddenText->object().SetActive(false);
    }

    // Writes the store directly and goes around the wallet, so this alone neither changes _diamond
    // nor schedules a counter refresh.
    void Balance(int diamonds) { Prefs::SetInt("Diamond", diamonds); }

    services::Services svc;
    engine::AnimatorController walletAnimator, panelAnimator;
    // These point into the current scene and are replaced at each Load.
    GameManager* gm = nullptr;
    ShopManager* shop = nullptr;
    DiamondManager* wallet = nullptr;
    PurchasePanel* panel = nullptr;
    engine::Text *magnifierText = nullptr, *compassText = nullptr, *diamondText = nullptr, *hiddenText = nullptr;
};

class WalletReleaseTest : public WalletTest {
protected:
    WalletReleaseTest() : WalletTest(false) {}
};

// ---- affordability ----

TEST_F(WalletTest, AffordabilityAtFourFiveNineAndTen) {
    struct Case {
        int diamonds;
        // The balances sit on both sides of the two prices, 5 for a magnifier and 10 for a
        // compass: 4 buys nothing, 5 and 9 only the magnifier, 10 either one.
        bool magnifier, compass;
    } cases[] = {{4, false, false}, {5, true, false}, {9, true, false}, {10, true, true}};
    for (auto c : cases) {
        Balance(c.diamonds);
        // The same panel is opened again for each balance without being closed, so each opening
        // has to set the buttons afresh. Going from 4 to 5 must turn the magnifier's grey buttons
        // off as well as its green ones on.
        panel->OpenPurchasePanel();
        SCOPED_TRACE(c.diamonds);
        EXPECT_EQ(panel->MgPurchaseButton1->interactable, c.magnifier);
        EXPECT_EQ(panel->MgPurchaseButton2->interactable, c.magnifier);
        EXPECT_EQ(panel->MgGreenButton1->activeSelf(), c.magnifier);
        EXPECT_EQ(panel->MgGreenButton2->activeSelf(), c.magnifier);
        EXPECT_EQ(panel->MgGreyButton1->activeSelf(), !c.magnifier);
        EXPECT_EQ(panel->MgGreyButton2->activeSelf(), !c.magnifier);
        EXPECT_EQ(panel->compassPurchaseButton->interactable, c.compass);
        EXPECT_EQ(panel->compassGreenButton->activeSelf(), c.compass);
        EXPECT_EQ(panel->compassGreyButton->activeSelf(), !c.compass);
    }
}

TEST_F(WalletTest, OpeningAndLeavingThePanel) {
    // Set by hand so that the later check proves that leaving the panel clears it.
    gm->isMouseOverPurchasePanel = true;
    panel->OpenPurchasePanel();
    // The animator needs a frame to reach the state that was asked for.
    Frames(1);
    EXPECT_TRUE(panel->purchasePanelAnim->IsInState("OpenPurchasePanel"));
    gm->ExitPurchasePanel();
    Frames(1);
    EXPECT_TRUE(panel->purchasePanelAnim->IsInState("ClosePurchasePanel"));
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
    gm->OpenCompassClaimPopup();
    EXPECT_TRUE(gm->compassPopup->activeSelf());
    gm->CloseCompassPopup();
    EXPECT_FALSE(gm->compassPopup->activeSelf());
}

// ---- purchases ----

TEST_F(WalletTest, NineDiamondsBuyAMagnifierButNotACompass) {
    Balance(9);
    panel->MagnifyingGlassPurchaseButtont();
    // 9 - 5 = 4, which no longer pays for another magnifier. The buttons turn grey as part of the
    // purchase, without the panel being opened again.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 4);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 1);
    EXPECT_FALSE(panel->MgPurchaseButton1->interactable);
    EXPECT_TRUE(panel->MgGreyButton1->activeSelf());
    EXPECT_TRUE(panel->MgGreyButton2->activeSelf());
    // The handlers are called directly, past the disabled buttons, so they must check the balance
    // themselves. With 4 left, both refuse and nothing changes.
    panel->CompassPurchaseButtont();
    panel->MagnifyingGlassPurchaseButtont();
    EXPECT_EQ(Prefs::GetInt("Diamond"), 4);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 0);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 1);
}

TEST_F(WalletTest, TenDiamondsBuyACompassWhoseTextFollowsFifteenHundredMillisecondsLater) {
    Balance(10);
    // Puts a known "0" in the text first, so the check at 1.4 seconds compares against a real old
    // value.
    shop->UpdateSpecialSkillTexts();
    panel->CompassPurchaseButtont();
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
    EXPECT_FALSE(panel->compassPurchaseButton->interactable);
    // The count is stored at once, but the text follows after 1.5 seconds: still "0" at 1.4, then
    // "1" at 1.6.
    Seconds(1.4);
    EXPECT_EQ(shop->_compassPurchaseText->text, "0");
    Seconds(0.2);
    EXPECT_EQ(shop->_compassPurchaseText->text, "1");
    EXPECT_EQ(wallet->diamondText->text, "0");
}

TEST_F(WalletTest, WithNoShopListeningThePurchaseStillDeliversTheTool) {
    shop->SetEnabled(false); // clears the purchase events
    Balance(15);
    panel->MagnifyingGlassPurchaseButtont();
    panel->CompassPurchaseButtont();
    // 15 - 5 - 10 = 0. No time passes between the purchases and the checks, so the texts below
    // cannot come from the delayed refresh.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 1);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
    EXPECT_EQ(shop->_mGPurchaseText->text, "1"); // refreshed at once
    EXPECT_EQ(magnifierText->text, "1");
    EXPECT_EQ(compassText->text, "1");

    // A listener that adds nothing does not count as a delivery either.
    auto sub = game::EventManager::IncreaseMGCount.Subscribe([] {});
    // The listener is present but leaves the count at 1, so the purchase has to add the tool
    // itself. The result must be 2, paid for once: 5 - 5 = 0.
    Balance(5);
    panel->MagnifyingGlassPurchaseButtont();
    sub.Unsubscribe(); // the event is static: later tests must not see this listener
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 2);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 0);
}

// ---- the wallet ----

TEST_F(WalletTest, TheCounterShowsTheStoredBalanceFifteenHundredMillisecondsAfterAWrite) {
    // The stored value and _diamond change at once; only the text lags behind.
    wallet->Diamond(42);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 42);
    EXPECT_EQ(wallet->_diamond, 42);
    Seconds(0.5);
    wallet->Diamond(43); // quick writes: each refresh shows the stored value of its moment
    // 0.5 + 0.9 = 1.4 seconds after the first write, so neither refresh is due yet. At 1.6 the
    // first one has run and shows 43, the value stored by then, although the write of 42 scheduled
    // it. The second is due only at 2.0.
    Seconds(0.9);
    EXPECT_NE(wallet->diamondText->text, "42");
    Seconds(0.2);
    EXPECT_EQ(wallet->diamondText->text, "43");
    wallet->AddDiamond();
    EXPECT_EQ(wallet->Diamond(), 44);
    wallet->AddDiamondWithAnimation();
    EXPECT_TRUE(wallet->diamondImage->GetTrigger("Diamond"));
}

TEST_F(WalletTest, AtSceneStartTheCounterShowsTheBalanceAfterFifteenHundredMilliseconds) {
    Balance(7);
    // The balance is stored before the scene is built again, so the new wallet reads 7 when it
    // starts, and its text waits the same 1.5 seconds as after a write.
    Load();
    Seconds(1.4);
    EXPECT_NE(wallet->diamondText->text, "7");
    Seconds(0.2);
    EXPECT_EQ(wallet->diamondText->text, "7");
}

TEST_F(WalletTest, KeyPAddsFiveHundredInDevelopmentMode) {
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    Balance(3);
    e.device().SetKey(engine::Key::P, true);
    Frames(1);
    // 3 + 500 = 503. The key then stays down for five more frames without adding again, so the
    // bonus answers the press and not the held state.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 503);
    Frames(5); // held, not pressed again
    e.device().SetKey(engine::Key::P, false);
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 503);
    // Longer than the 1.5 second lag, so the counter has caught up with the bonus.
    Seconds(1.6);
    EXPECT_EQ(wallet->diamondText->text, "503");
}

TEST_F(WalletReleaseTest, KeyPDoesNothingOutsideDevelopmentMode) {
    Balance(3);
    e.device().SetKey(engine::Key::P, true);
    // Same key and same start as in the development test, so the mode is the only difference; the
    // balance stays at 3.
    Frames(2);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 3);
}

// ---- compass unlock ----

TEST_F(WalletTest, BeforeTheUnlockOnlyTheMagnifierLayoutAndNoCompassButton) {
    EXPECT_TRUE(panel->MgOnly->activeSelf());
    EXPECT_FALSE(panel->together->activeSelf());
    EXPECT_FALSE(gm->_compassNumbers->parent()->activeSelf());
    // One call stores the unlock, swaps the two layouts and shows the compass button, with no
    // frame in between.
    panel->SwitchToTogether();
    EXPECT_EQ(Prefs::GetInt("CompassOpened"), 1);
    EXPECT_FALSE(panel->MgOnly->activeSelf());
    EXPECT_TRUE(panel->together->activeSelf());
    EXPECT_TRUE(gm->_compassNumbers->parent()->activeSelf());
    // Build creates both layouts active and knows nothing of the unlock, so the state found after
    // this has to come from the stored CompassOpened.
    Load(); // the next map start keeps it
    EXPECT_TRUE(panel->together->activeSelf());
    EXPECT_FALSE(panel->MgOnly->activeSelf());
    EXPECT_TRUE(gm->_compassNumbers->parent()->activeSelf());
}

// ---- counter refresher ----

TEST_F(WalletTest, UpdateTextWritesEveryActiveTaggedCounter) {
    // Shows that the counters are filled when the scene starts, before a test asks for a refresh.
    EXPECT_EQ(magnifierText->text, "0"); // at start
    Prefs::SetInt("MagnifyingGlassCount", 4);
    Prefs::SetInt("CompassCount", 2);
    // All three values go straight into the store, so only the UpdateText call below can bring
    // them to the texts.
    Balance(31);
    e.FindObjectOfType<game::UIHandler>()->UpdateText();
    EXPECT_EQ(magnifierText->text, "4");
    EXPECT_EQ(compassText->text, "2");
    EXPECT_EQ(diamondText->text, "31");
    EXPECT_EQ(hiddenText->text, "old");
}

} // namespace
