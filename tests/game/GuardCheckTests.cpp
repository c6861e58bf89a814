// The check of the scenery that guards items: a guard that no tap can use, and an item that
// its used guard still leaves out of reach.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "core/UI/TapAndCollectItems.h"
#include "game/GuardCheck.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/CityInteractives/Frog.h"
#include "scenery/FarmInteractives/Borehole.h"
#include "tests/core/StartupFixture.h"

namespace {

using engine::Object;

// An item under its guard: the guard's box holds the item's and it draws in front of it.
class GuardCheck : public startup_testing::GameTest {
protected:
    // The builder fills item, guard and group while LoadSceneNow runs, so the three pointers hold
    // nothing usable before that call. With boxes centred on their objects, the item spans -0.4 to
    // 0.4 and the guard, moved 0.1 aside, -0.6 to 0.8. Order 15 puts the guard in front of the
    // item's 10. The tests below upset one of these relations at a time.
    void Load() {
        builders[1] = [this] {
            item = Tappable("Bell", {0, 0, 0}, 0.8f, 10);
            item->AddComponent<game::TapAndCollectItems>();
            e.CreateObject("Shine", item);
            // The guard gets a parent of its own so that a test can hide it together with other
            // pieces. The parent also shows in the reported path, "Scenery/Cow".
            group = e.CreateObject("Scenery");
            guard = Tappable("Cow", {0.1f, 0, 0}, 1.4f, 15, group);
            guard->AddComponent<game::CountryInteractives>()->_tapAndCollectItems.Reset(
                item->GetComponent<game::TapAndCollectItems>());
        };
        e.LoadSceneNow(1);
    }
    // Makes a square piece whose order decides what it covers. Without a parent it stands at the
    // root, and problems then name it without a path.
    Object* Tappable(const std::string& name, engine::Vec3 at, float size, int order, Object* parent = nullptr) {
        auto* o = e.CreateObject(name, parent);
        o->transform().SetPosition(at);
        o->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<engine::TapArea>()->size = {size, size};
        return o;
    }
    // Puts each problem on a line of its own, so an empty string means a sound scene and a failed
    // expectation prints the whole list.
    std::string Problems() {
        std::string out;
        for (auto& p : game::CheckGuards(e)) out += p + "\n";
        return out;
    }
    // Set anew by the builder on each load; a pointer kept from an earlier scene must not be used.
    Object* item = nullptr;
    Object* guard = nullptr;
    Object* group = nullptr;
};

TEST_F(GuardCheck, AGuardOverItsItemIsSound) {
    Load();
    EXPECT_EQ(Problems(), "");
}

TEST_F(GuardCheck, AGuardShownLaterIsCheckedWithWhatIsShownWithIt) {
    Load();
    // Hides the guard through its parent, so the check has to judge it as it would stand once the
    // group is shown.
    group->SetActive(false);
    // Hidden elsewhere: not in front of the guard when the guard shows.
    auto* hidden = Tappable("Hidden", {0, 0, 0}, 2, 30, e.CreateObject("Elsewhere"));
    // Switching off the parent leaves the piece hidden by a different ancestor than the guard. Its
    // box, -1 to 1 at order 30, would cover the guard if both were shown at once.
    hidden->parent()->SetActive(false);
    EXPECT_EQ(Problems(), "");
    // Hidden with the guard: in front of it.
    Tappable("Sign", {0, 0, 0}, 2, 30, group);
    EXPECT_NE(Problems().find("is covered by \"Scenery/Sign\""), std::string::npos) << Problems();
}

// Declared ahead because a Fault's function takes the fixture, while the fixture takes Fault as
// its parameter type.
class GuardFault;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The expected text is a regular expression searched for anywhere in the problems.
struct Fault {
    const char* name;
    std::function<void(GuardFault&)> spoil;
    const char* expected;
};

// The using lines make protected members public, since the spoil functions are plain lambdas
// outside the class and could not reach them otherwise.
class GuardFault : public GuardCheck, public testing::WithParamInterface<Fault> {
public:
    using GuardCheck::Frames;
    using GuardCheck::e;
    using GuardCheck::guard;
    using GuardCheck::item;
    using GuardCheck::Tappable;
};

TEST_P(GuardFault, IsReported) {
    Load();
    GetParam().spoil(*this);
    std::string problems = Problems();
    EXPECT_TRUE(std::regex_search(problems, std::regex(GetParam().expected))) << problems;
}

// The positions matter. The house spans -0.1 to 1.1 at order 20, over the cow's centre at 0.1 and
// in front of its 15. The fence spans -0.15 to 0.15 at order 12, between the item's 10 and the
// cow's 15, so it counts only once the cow is out of the way.
INSTANTIATE_TEST_SUITE_P(
    Faults, GuardFault,
    testing::Values(
        Fault{"GuardWithoutTapArea",
              [](GuardFault& f) {
                  f.e.Destroy(f.guard->GetComponent<engine::TapArea>());
                  // The destroyed component is still there until the frame ends, so the check must
                  // wait for one.
                  f.Frames(1);
              },
              "guard \"Scenery/Cow\" of item \"Bell\" has no tap area"},
        Fault{"GuardSwitchedOff",
              [](GuardFault& f) { f.guard->GetComponent<engine::TapArea>()->enabled = false; },
              "\"Scenery/Cow\" .* is switched off"},
        Fault{"HouseInFrontOfTheGuard",
              [](GuardFault& f) { f.Tappable("House", {0.5f, 0, 0}, 1.2f, 20); },
              "\"Scenery/Cow\" .* is covered by \"House\""},
        Fault{"ItemTapAreaOff",
              [](GuardFault& f) { f.item->GetComponent<engine::TapArea>()->enabled = false; },
              "item \"Bell\" stays hidden or switched off after its guard"},
        Fault{"ItemHiddenOnItsOwn", [](GuardFault& f) { f.item->SetActive(false); },
              "item \"Bell\" stays hidden"},
        Fault{"SecondPieceBehindTheGuardOverTheItem",
              [](GuardFault& f) { f.Tappable("Fence", {0, 0, 0}, 0.3f, 12); },
              "item \"Bell\" is still covered by \"Fence\" after its guard \"Scenery/Cow\" is used"}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A piece beside its item: the item waits switched off until the piece switches it on.
class PieceBeside : public GuardCheck {
protected:
    // The well spans 0.7 to 1.7 and the item ends at 0.4, so neither covers the other. The flag is
    // captured by value, as the builder is stored beyond this call.
    void LoadBeside(bool itemTappable = false) {
        builders[1] = [this, itemTappable] {
            item = Tappable("Bell", {0, 0, 0}, 0.8f, 10);
            item->AddComponent<game::TapAndCollectItems>();
            item->GetComponent<engine::TapArea>()->enabled = itemTappable;
            e.CreateObject("Shine", item);
            group = e.CreateObject("Scenery");
            guard = Tappable("Well", {1.2f, 0, 0}, 1.0f, 15, group);
            guard->AddComponent<game::Borehole>()->_tapAndCollectItems.Reset(item->GetComponent<game::TapAndCollectItems>());
        };
        e.LoadSceneNow(1);
    }
};

TEST_F(PieceBeside, ItsItemSwitchedOnIsReachedOrReportedCovered) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* expected; // "" for a sound layout
    };
    // The lambdas capture the fixture and read guard and item only when called, so they act on the
    // scene just loaded. At 0.2 the well spans -0.3 to 0.7 and lies over the item's centre.
    const Case cases[] = {
        {"beside and clear", [] {}, ""},
        {"switched off", [this] { guard->GetComponent<engine::TapArea>()->enabled = false; },
         "scenery \"Scenery/Well\" of item \"Bell\" is switched off"},
        {"over its item", [this] { guard->transform().SetPosition({0.2f, 0, 0}); },
         "item \"Bell\" is covered by \"Scenery/Well\" once its scenery \"Scenery/Well\" shows it"},
        {"something else over the item", [this] { Tappable("Fence", {0, 0, 0}, 0.3f, 12); },
         "item \"Bell\" is covered by \"Fence\""},
        {"resting used with its item found",
         [this] {
             // Alone this is the "switched off" fault above; with the item marked found on the
             // next line it is a proper resting state.
             guard->GetComponent<engine::TapArea>()->enabled = false;
             item->GetComponent<game::TapAndCollectItems>()->IsFoundedSelf(1);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads afresh, so that a moved well or an added fence does not carry over to
        // the next one.
        LoadBeside();
        c.spoil();
        std::string problems = Problems();
        // An empty expectation needs its own comparison: an empty regular expression matches every
        // text and would let problems pass.
        if (*c.expected == 0) EXPECT_EQ(problems, "");
        else EXPECT_TRUE(std::regex_search(problems, std::regex(c.expected))) << problems;
    }
}

// A piece that leaves when used (the frog jumps away) may carry its switched-off item under it;
// one that stays (the borehole) may not.
TEST_F(PieceBeside, OnlyAPieceThatLeavesWhenUsedMayStandOverItsSwitchedOffItem) {
    builders[1] = [this] {
        item = Tappable("Bell", {0, 0, 0}, 0.8f, 10);
        item->AddComponent<game::TapAndCollectItems>();
        item->GetComponent<engine::TapArea>()->enabled = false;
        e.CreateObject("Shine", item);
        group = e.CreateObject("Scenery");
        auto* pond = e.CreateObject("FrogPond", group);
        pond->AddComponent<engine::Animator>();
        // At 0.1 with size 1 the frog spans -0.4 to 0.6 and holds the whole item.
        guard = Tappable("Frog", {0.1f, 0, 0}, 1.0f, 15, pond);
        guard->AddComponent<game::Frog>()->_tapAndCollectItems.Reset(item->GetComponent<game::TapAndCollectItems>());
    };
    e.LoadSceneNow(1);
    EXPECT_EQ(Problems(), "");
    // Replaces the frog's scene with the well's, then moves the well to the frog's place. Size and
    // order are equal too, so the verdict turns on the kind of piece.
    LoadBeside();
    guard->transform().SetPosition({0.1f, 0, 0});
    EXPECT_TRUE(std::regex_search(Problems(), std::regex("item \"Bell\" is covered by \"Scenery/Well\""))) << Problems();
}

// An item that keeps its tap area waits under its piece, which switches its own off when used.
TEST_F(PieceBeside, ATappableItemUnderItsPieceIsSound) {
    // Same layout as the covered well in the test above, except that the item keeps its tap area;
    // that alone turns the verdict.
    LoadBeside(true);
    guard->transform().SetPosition({0.1f, 0, 0});
    EXPECT_EQ(Problems(), "");
}

} // namespace
