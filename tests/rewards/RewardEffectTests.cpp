// Reward effects: the holders that answer a grant of their kind, the effect's icons and
// their flights to the counters, the effect hiding itself, the self-closing pop-up.
#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "game/GameTypes.h"
#include "core/Managers/DiamondManager.h"
#include "core/Managers/ShopManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/TrailRenderer.h"
#include "rewards/CloseSelfPopup.h"
#include "rewards/SingleRewarded.h"
#include "rewards/UIItemsManager.h"
#include "rewards/UIItemsMovement.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;
using engine::Vec3;
using game::SingleRewarded;
using game::UIItemsManager;
using game::UIItemsMovement;
using Kind = UIItemsManager::UIType;

// The three counters stand at different points, so an icon that flew to the wrong counter fails a
// position check instead of passing by chance.
const Vec3 kDiamondCounter{0, 8, 0};
const Vec3 kCompassCounter{6, 8, 0};
const Vec3 kMagnifierCounter{-6, 8, 0};

// Each test gets a fresh scene with three effects, one per kind, all hidden. Build fills the
// `Effect` members while the scene loads, so they are null before SetUp has loaded it.
class RewardEffects : public testing_support::EngineTest {
protected:
    struct Effect {
        SingleRewarded* holder = nullptr;
        UIItemsManager* manager = nullptr;
        std::vector<UIItemsMovement*> icons;
    };

    void SetUp() override {
        game::RegisterGameTypes(); // clip events call operations by name
        // Comes before the scene load, because Build then assigns the static `Instance` pointers
        // of the wallet and the shop.
        game::ResetGameStatics();
        // The effect's clip starts the flights half a second in.
        engine::AnimatorState play;
        play.name = "Play";
        play.length = 1;
        // The event names the manager's operation as text, so the name must match a registered
        // one. At 0.5 s it lies between the 0.4 s and 0.6 s checks of the clip test.
        play.events.push_back({0.5f, "DiamondMove", {}});
        effectClip.states.push_back(play);
        engine::AnimatorState idle;
        idle.name = "Idle";
        counterClip.states.push_back(idle);

        e.RegisterScene(1, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(1);
        Frames(1);
    }

    void Build(engine::Engine& en) {
        // Inactive holders of the wallet and the shop: only their counters matter here.
        auto* walletObject = en.CreateObject("Wallet");
        // Deactivated before the component is added, so the manager does not come alive in the
        // scene. That is why `Instance` is set by hand below.
        walletObject->SetActive(false);
        auto* wallet = walletObject->AddComponent<game::DiamondManager>();
        auto* diamondIcon = en.CreateObject("DiamondIcon");
        diamondIcon->transform().SetPosition(kDiamondCounter);
        wallet->diamondImage = diamondIcon->AddComponent<engine::Animator>();
        wallet->diamondImage->controller = &counterClip;
        game::DiamondManager::Instance = wallet;

        auto* shopObject = en.CreateObject("Shop");
        shopObject->SetActive(false);
        auto* shop = shopObject->AddComponent<game::ShopManager>();
        // The shop's fields hold the numbers objects, not the icons. A flight has to get from the
        // numbers to their sibling icon, which is the object standing at the counter position.
        shop->_compassNumbers = ToolButton(en, "Compass", kCompassCounter);
        shop->_mGlassNumbers = ToolButton(en, "Magnifier", kMagnifierCounter);
        game::ShopManager::Instance = shop;

        diamond = MakeEffect(en, Kind::DIAMOND);
        compass = MakeEffect(en, Kind::COMPASS);
        magnifier = MakeEffect(en, Kind::MAGNIFIER);
    }

    // A tool button: numbers, plus sign, then the counter icon (child 2).
    Object* ToolButton(engine::Engine& en, const std::string& name, Vec3 at) {
        auto* button = en.CreateObject(name + "Button");
        // Creation order fixes the child indices: numbers 0, plus 1, icon 2. Only the icon is
        // moved to `at`, so a target taken from another child would not be at the counter.
        auto* numbers = en.CreateObject(name + "Numbers", button);
        en.CreateObject(name + "Plus", button);
        en.CreateObject(name + "Icon", button)->transform().SetPosition(at);
        return numbers;
    }

    // A holder and its hidden effect with three icons of `kind`.
    Effect MakeEffect(engine::Engine& en, Kind kind) {
        Effect fx;
        std::string name = std::to_string(static_cast<int>(kind));
        auto* holderObject = en.CreateObject("Holder" + name);
        fx.holder = holderObject->AddComponent<SingleRewarded>();
        fx.holder->uIType = kind;
        auto* root = en.CreateObject("Effect" + name);
        // Hidden before any component is added, so the clip and the manager first run when a grant
        // shows the root.
        root->SetActive(false);
        root->AddComponent<engine::Animator>()->controller = &effectClip;
        fx.manager = root->AddComponent<UIItemsManager>();
        fx.holder->rewardEffect = root;
        for (int i = 0; i < 3; ++i) {
            auto* icon = en.CreateObject("Icon" + std::to_string(i), root);
            // The icons sit at x = 0, 1 and 2, and their order under the root is the order in
            // `fx.icons`. The speed and arrival checks rely on those two orders agreeing.
            icon->transform().SetLocalPosition({float(i), 0, 0});
            icon->AddComponent<engine::TrailRenderer>();
            auto* move = icon->AddComponent<UIItemsMovement>();
            move->uIType = kind;
            fx.icons.push_back(move);
        }
        return fx;
    }

    static bool Shown(const Effect& fx) { return fx.manager->object().activeSelf(); }
    // The action is static and shared, so all three holders hear every raise and each must compare
    // the kind with its own.
    static void Raise(const Effect& fx) { SingleRewarded::rewardAction.Raise(fx.holder->uIType); }
    // Shown, and its first frame past, so its icons take physics steps.
    void Show(const Effect& fx) {
        Raise(fx);
        Frames(1);
    }

    // The animators get pointers to these controllers, so they are members that last as long as
    // the fixture rather than locals of SetUp.
    engine::AnimatorController effectClip, counterClip;
    Effect diamond, compass, magnifier;
};

TEST_F(RewardEffects, AGrantShowsOnlyTheHoldersOfItsKind) {
    struct Case {
        Kind kind;
        bool diamondShown, compassShown, magnifierShown;
    };
    for (Case c : {Case{Kind::COMPASS, false, true, false}, Case{Kind::MAGNIFIER, false, false, true},
                   Case{Kind::DIAMOND, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Hides what the previous case showed; otherwise the compass effect from the first case
        // would still be up in the second.
        for (auto* fx : {&diamond, &compass, &magnifier}) fx->manager->object().SetActive(false);
        // No frame runs between the raise and the checks, so the holder has to show its effect
        // inside the call.
        SingleRewarded::rewardAction.Raise(c.kind);
        EXPECT_EQ(Shown(diamond), c.diamondShown);
        EXPECT_EQ(Shown(compass), c.compassShown);
        EXPECT_EQ(Shown(magnifier), c.magnifierShown);
    }
}

TEST_F(RewardEffects, ADisabledHolderShowsNothing) {
    compass.holder->object().SetActive(false);
    SingleRewarded::rewardAction.Raise(Kind::COMPASS);
    EXPECT_FALSE(Shown(compass));
    // Switching the holder back on is enough for it to answer again; the grant raised while it was
    // off is not made up for.
    compass.holder->object().SetActive(true);
    SingleRewarded::rewardAction.Raise(Kind::COMPASS);
    EXPECT_TRUE(Shown(compass));
}

TEST_F(RewardEffects, DiamondMoveGivesEachIconAHigherSpeedSoTheFirstArrivesLast) {
    Show(compass);
    EXPECT_EQ(compass.manager->uIItems.size(), 3u);
    for (auto* icon : compass.icons) EXPECT_FALSE(icon->itemCanMove);
    // Called by hand after a single frame, well before the clip's own event at 0.5 s, so the
    // speeds come from exactly one call.
    compass.manager->DiamondMove();
    // Each icon gets 0.3 more than the one before it, so icon 2 is three times as fast as icon 0.
    const float speeds[] = {0.3f, 0.6f, 0.9f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(compass.icons[i]->speed, speeds[i], 1e-5);
        EXPECT_TRUE(compass.icons[i]->itemCanMove);
    }
    EXPECT_FALSE(compass.manager->myAnimm->enabled());

    std::vector<int> arrivals;
    // The cap ends the loop if an icon never hides. Icons that hide in the same frame are recorded
    // in rising index order, so {2, 1, 0} also proves that they arrive in different frames.
    for (int frame = 0; frame < 150 && arrivals.size() < 3; ++frame) {
        Frames(1);
        for (int i = 0; i < 3; ++i)
            if (!compass.icons[i]->object().activeSelf() &&
                std::find(arrivals.begin(), arrivals.end(), i) == arrivals.end())
                arrivals.push_back(i);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{2, 1, 0}));
    Seconds(1.1); // the turn and shrink run on after the icons hid
    for (auto* icon : compass.icons) {
        EXPECT_LE(Vec3::Distance(icon->transform().position(), kCompassCounter), UIItemsMovement::kArriveDistance);
        EXPECT_NEAR(icon->transform().localScale().x, 0.357f, 1e-4) << "shrunk on the way";
    }
}

// The reach includes its edge: a gap of exactly 0.1 stops the icon, 0.11 does not.
TEST_F(RewardEffects, AnIconStopsOnTheStepItIsWithinReachOfItsCounter) {
    struct Case {
        float gap;
        bool stopsAtOnce;
    };
    for (Case c : {Case{0.05f, true}, Case{0.1f, true}, Case{0.11f, false}}) {
        SCOPED_TRACE(c.gap);
        Show(magnifier);
        auto* icon = magnifier.icons[0];
        // This moves the shop's real magnifier icon, which all three magnifier icons fly to, and
        // it is set again for each case.
        icon->target->SetPosition({0, 0, 0}); // so that the gap is exact
        Vec3 start{c.gap, 0, 0};
        icon->transform().SetPosition(start);
        icon->MoveItem();
        e.Step(0.02); // one physics step
        EXPECT_EQ(icon->object().activeSelf(), !c.stopsAtOnce);
        EXPECT_EQ(icon->itemCanMove, !c.stopsAtOnce);
        if (c.stopsAtOnce) EXPECT_EQ(icon->transform().position(), start) << "it hides where it is";
        else EXPECT_LT(Vec3::Distance(icon->transform().position(), Vec3{}), c.gap);
        // Readies the next case: a hidden root can be shown anew by the next grant, and the icon
        // that may have hidden itself is switched back on.
        magnifier.manager->object().SetActive(false);
        icon->object().SetActive(true);
    }
}

TEST_F(RewardEffects, EachStepCoversAGrowingShareOfTheWay) {
    Show(diamond);
    auto* icon = diamond.icons[0];
    // Set by hand because DiamondMove, which deals out the speeds, is not called here.
    icon->speed = 1;
    icon->MoveItem();
    Vec3 from = icon->transform().position();
    e.Step(0.02);
    Vec3 after1 = icon->transform().position();
    e.Step(0.02);
    Vec3 after2 = icon->transform().position();
    // At speed 1 the share grows by 0.02 a step and is taken from the distance still left: 2% on
    // the first step, 4% on the second. A gap of 8 becomes 7.84, then 7.5264.
    EXPECT_NEAR(Vec3::Distance(after1, kDiamondCounter), Vec3::Distance(from, kDiamondCounter) * 0.98f, 1e-3);
    EXPECT_NEAR(Vec3::Distance(after2, kDiamondCounter), Vec3::Distance(after1, kDiamondCounter) * 0.96f, 1e-3);
}

TEST_F(RewardEffects, DiamondIconsFlyToTheWalletsDiamondCounter) {
    Show(diamond);
    EXPECT_EQ(diamond.icons[0]->target.Get(), &game::DiamondManager::Instance->diamondImage->transform());
    // The target is looked up when the effect is shown, not when the scene is built.
    EXPECT_EQ(compass.icons[0]->target.Get(), nullptr) << "not shown yet";
    Show(compass);
    EXPECT_EQ(compass.icons[0]->target->position(), kCompassCounter);
}

TEST_F(RewardEffects, TheClipStartsTheFlightsAndTheEffectHidesRewoundAfterThreeSeconds) {
    // Raised without the extra frame of Show, so the waits below add up from the moment of
    // showing: checks at 0.4, 0.6, 2.9 and 3.1 s.
    Raise(compass);
    Seconds(0.4);
    for (auto* icon : compass.icons) EXPECT_FALSE(icon->itemCanMove);
    Seconds(0.2);
    for (auto* icon : compass.icons) EXPECT_TRUE(icon->itemCanMove) << "DiamondMove from the clip";
    Seconds(2.3);
    EXPECT_TRUE(Shown(compass));
    Seconds(0.2);
    EXPECT_FALSE(Shown(compass));
    EXPECT_FLOAT_EQ(compass.manager->myAnimm->stateTime(), 0) << "rewound";
}

TEST_F(RewardEffects, ShowingAgainWhileShownChangesNothing) {
    Raise(compass);
    Seconds(2);
    // Raised 2 s in. A restart would keep the effect up until 5 s, so finding it hidden at 3.1 s
    // shows that the first countdown went on.
    Raise(compass);
    Seconds(1.1);
    EXPECT_FALSE(Shown(compass)) << "3 s after it was first shown";
}

TEST_F(RewardEffects, AShownAgainEffectStartsOverFromItsIcons) {
    Show(magnifier);
    auto* icon = magnifier.icons[1];
    Vec3 first = icon->transform().localPosition();
    auto* trail = icon->object().GetComponent<engine::TrailRenderer>();
    EXPECT_FALSE(trail->enabled) << "trail off until the flight";
    icon->MoveItem();
    EXPECT_TRUE(trail->enabled);
    // The effect as a whole is still shown at 2 s, so a hidden icon here has hidden itself. The
    // further 1.1 s pass the 3 s at which the root hides.
    Seconds(2);
    EXPECT_FALSE(icon->object().activeSelf()) << "arrived and hid";
    Seconds(1.1);
    ASSERT_FALSE(Shown(magnifier));
    Show(magnifier);
    EXPECT_TRUE(icon->object().activeSelf()) << "every icon plays again";
    EXPECT_EQ(icon->transform().localPosition(), first);
    EXPECT_FALSE(trail->enabled);
    EXPECT_FALSE(icon->itemCanMove);
    EXPECT_FLOAT_EQ(icon->lerpScaler, 0);
    EXPECT_FLOAT_EQ(magnifier.manager->mainSpeed, 0);
}

TEST_F(RewardEffects, AnIconWithoutACounterStaysPut) {
    // Has to come before Show, since showing is when the icons look for their counter. Without a
    // target a started icon neither moves nor counts as arrived.
    game::ShopManager::Instance.Reset();
    Show(compass);
    auto* icon = compass.icons[0];
    Vec3 at = icon->transform().position();
    icon->MoveItem();
    Frames(10);
    EXPECT_EQ(icon->transform().position(), at);
    EXPECT_TRUE(icon->object().activeSelf());
}

class SelfClosingPopup : public testing_support::EngineTest {};

TEST_F(SelfClosingPopup, IsDestroyedFiveSecondsAfterItStarts) {
    e.RegisterScene(0, [](engine::Engine&) {});
    e.LoadSceneNow(0);
    auto* popup = e.CreateObject("Popup");
    popup->AddComponent<game::CloseSelfPopup>();
    // The reference turns false once the object is destroyed, whereas the plain `popup` pointer
    // could not be tested after that.
    engine::Ref<Object> ref(popup);
    Seconds(4.9);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

} // namespace
