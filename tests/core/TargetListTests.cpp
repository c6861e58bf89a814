// The target list: entry totals and counts, tick and bounce, the list scroll, the bottom bar.
#include <gtest/gtest.h>

#include "core/Managers/SFXManager.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "core/UI/PanelsDownWithScroll.h"
#include "platform/tween/Tweens.h"
#include "tests/core/MapTestScene.h"

namespace {

using namespace map_testing;
using engine::Prefs;

// Both entry and cups are filled by the lambda stored in `extra`, so a test must call LoadKind
// before it touches either of them.
class TargetList : public MapTest {
protected:
    TargetUI* entry = nullptr;
    std::vector<TapAndCollectItems*> cups;

    // A kind "Cup" with `n` items and its entry, set up as at a map start.
    void LoadKind(int n, int scene = 2) {
        // Some tests load more than once in a run; without this the vector would still hold
        // pointers from the previous load.
        cups.clear();
        // `n` is captured by value because the lambda is kept in a fixture member and must stay
        // valid after this function's parameters are gone.
        extra = [this, n](engine::Engine& en) {
            entry = MakeEntry(en, "Cup", 600);
            // The second entry sits after the Cup entry, so Cup does not start in last place and a
            // move to the end can be observed through Last().
            MakeEntry(en, "Pen", 0);
            MakeItem(en, "Pen0", "Pen", {-3, 1, 0});
            for (int i = 0; i < n; ++i)
                cups.push_back(MakeItem(en, "Cup" + std::to_string(i), "Cup", {float(i), 1, 0}));
        };
        Load(scene);
        SetUpItems();
    }
    // The entry's parent is what gets ordered, positioned and destroyed as a unit in the list, so
    // the tests work on it and not on the entry itself.
    engine::Object* Root() { return entry->object().parent(); }
    // Sibling indices start at zero: among two children the last one has index 1, which is
    // childCount() - 1.
    bool Last() { return Root()->GetSiblingIndex() == Root()->parent()->childCount() - 1; }
};

TEST_F(TargetList, TotalIsFrozenAtTheFirstMapStart) {
    LoadKind(7);
    // The fallback of -1 separates a key that was never written from a stored number.
    EXPECT_EQ(Prefs::GetInt("CupTargetTotal_w", -1), 7);
    Seconds(1.1);
    EXPECT_EQ(entry->myText->text, "0/7");
    EXPECT_FALSE(entry->tick->activeSelf());

    // A later start with more items of the kind keeps the first total.
    LoadKind(9);
    // The stored 7 wins over the nine items now on the map.
    EXPECT_EQ(entry->TotalCount(), 7);
}

TEST_F(TargetList, KindFoundInAnEarlierRunShowsCompleteWithTheTick) {
    // Writes Cup0#1 to Cup6#1 before the load, so that the seven items already count as found when
    // the entry makes its first count.
    for (int i = 0; i < 7; ++i) Prefs::SetInt("Cup" + std::to_string(i) + "#1", 1);
    LoadKind(7);
    // Guards the last check: the entry must not be at the end yet, or Last() below would prove
    // nothing about the move.
    ASSERT_FALSE(Last());
    Seconds(1.1);
    EXPECT_EQ(entry->myText->text, "7/7");
    EXPECT_TRUE(entry->tick->activeSelf());
    EXPECT_FALSE(entry->myText->object().activeSelf());
    EXPECT_TRUE(Last());
}

TEST_F(TargetList, CountsOneSecondLaterAndTicksOnlyAtAnExactMatch) {
    LoadKind(3);
    // Lets the opening count pass first, so that the waits below time the collection alone.
    Seconds(1.1);
    entry->OnMyObjectCollected();
    // 0.9 s and then 0.2 s more bracket the one-second delay: nothing is counted at 0.9, and the
    // item is in by 1.1.
    Seconds(0.9);
    EXPECT_EQ(entry->MyCount, 0);
    Seconds(0.2);
    EXPECT_EQ(entry->MyCount, 1);
    EXPECT_EQ(entry->myText->text, "1/3");
    EXPECT_FALSE(entry->tick->activeSelf());

    // Two quick collections each count after their own second.
    entry->OnMyObjectCollected();
    // The second collection comes 0.5 s after the first, so the counts fall due at 1.0 and 1.5 s.
    // The check at 1.1 s sees 2, the one at 1.6 s sees 3, which equals the total and brings the
    // tick.
    Seconds(0.5);
    entry->OnMyObjectCollected();
    Seconds(0.6);
    EXPECT_EQ(entry->MyCount, 2);
    EXPECT_FALSE(entry->tick->activeSelf());
    EXPECT_FALSE(Last());
    Seconds(0.5);
    EXPECT_EQ(entry->MyCount, 3);
    EXPECT_TRUE(entry->tick->activeSelf());
    EXPECT_FALSE(entry->myText->object().activeSelf());
    Seconds(0.4); // the tick's bounce (two halves of 0.15 s), then the move to the end
    EXPECT_TRUE(Last());

    // Past the total nothing ticks again.
    entry->tick->SetActive(false);
    entry->OnMyObjectCollected();
    Seconds(1.1);
    EXPECT_EQ(entry->MyCount, 4);
    EXPECT_FALSE(entry->tick->activeSelf());
}

TEST_F(TargetList, PendingCountEndsQuietlyWhenTheEntryIsGone) {
    LoadKind(1);
    entry->OnMyObjectCollected();
    // The entry goes while its one-second count is still pending; the wait below runs past the
    // moment it would have been due.
    engine::Destroy(Root());
    Frames(1);
    EXPECT_NO_FATAL_FAILURE(Seconds(1.2));
}

TEST_F(TargetList, BounceArrivingDuringABounceIsSkipped) {
    LoadKind(2);
    // The sound manager with the item-to-list clip at its place.
    engine::AudioClip toList;
    toList.name = "to-list";
    toList.length = 0.1f;
    auto* sounds = e.CreateObject("SoundManager");
    auto* source = sounds->AddComponent<engine::AudioSource>();
    auto* sfx = sounds->AddComponent<game::SFXManager>();
    sfx->SFXSource = source;
    // The same clip fills every slot, so the test does not depend on which index the bounce asks
    // for.
    sfx->SoundList.assign(game::SFXManager::kClipCount, &toList);
    auto plays = [] { return engine::AudioListener::playLog().size(); };
    // The log is shared by the whole listener, so it is emptied to make the counts below start
    // from zero.
    engine::AudioListener::ClearPlayLog();

    entry->ScaleAnim();
    EXPECT_TRUE(tween::IsTweening(entry->transform()));
    EXPECT_EQ(plays(), 1u);
    Vec3 base = {1, 1, 1};
    Frames(3);
    entry->ScaleAnim(); // still bouncing
    EXPECT_EQ(plays(), 1u) << "a skipped bounce makes no sound";
    // Long enough for both halves of 0.15 s, 0.3 s together, to finish.
    Seconds(0.4);
    EXPECT_FALSE(tween::IsTweening(entry->transform()));
    EXPECT_NEAR(entry->transform().localScale().x, base.x, 1e-4) << "one bounce, out and back";
    entry->ScaleAnim();
    EXPECT_TRUE(tween::IsTweening(entry->transform()));
    EXPECT_EQ(plays(), 2u);
    // The manager holds the address of the local clip, so it is destroyed before `toList` goes out
    // of scope.
    Destroy(sounds);
    Frames(1);
}

TEST_F(TargetList, ActivateTickCompletesTheEntry) {
    LoadKind(4);
    // Nothing waits after this call: tick, full text and the move to the end are checked at once,
    // unlike the counting path with its delay and bounce.
    entry->ActivateTick();
    EXPECT_TRUE(entry->tick->activeSelf());
    EXPECT_EQ(entry->myText->text, "4/4");
    EXPECT_TRUE(Last());
}

TEST_F(TargetList, ListScrollsToTheEntryWithinThePerMapClamps) {
    struct Case {
        Levels base;
        float entryX;
        // With content at 0, an entry at 600 gives 0 - 600 + 500 = -100, inside the limits. An
        // entry at 9000 gives -8500, which stops at -7077 on WORLDS and -3852 on CITY; one at
        // -9000 gives 9500, which stops at 7833.422 or 4652.339.
        float expected;
    };
    // x = content - entry + 500, in the scroll view's space; content starts at 0.
    const Case cases[] = {
        {Levels::WORLDS, 600, -100},        {Levels::WORLDS, 9000, -7077},  {Levels::VILLAGE, -9000, 7833.422f},
        {Levels::CITY, 9000, -3852},        {Levels::APOCALYPSE, -9000, 4652.339f},
        {Levels::CITY, 600, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base map " << int(c.base) << " entry at " << c.entryX);
        game::SceneController::activeLevel(c.base);
        LoadKind(1);
        content->rectTransform()->SetSizeDelta({30000, 200}); // never out of the view's bounds
        Root()->rectTransform()->SetAnchoredPosition({c.entryX, 0});
        snap->SnapTo(entry->object().rectTransform());
        // Elasticity is zero while the list slides and is back at 0.1 once the slide has ended.
        EXPECT_EQ(scroll->elasticity, 0.0f);
        Seconds(0.3);
        EXPECT_NEAR(content->rectTransform()->anchoredPosition().x, c.expected, 1e-2);
        EXPECT_EQ(scroll->elasticity, 0.1f);
    }
}

TEST_F(TargetList, ListListensOnlyWhileEnabled) {
    LoadKind(1);
    snap->SetEnabled(false);
    game::SnapToScroll::SnapToScrollBar.Raise(entry->object().rectTransform());
    Seconds(0.3);
    EXPECT_EQ(content->rectTransform()->anchoredPosition().x, 0.0f);
    snap->SetEnabled(true);
    // Enabling twice in a row must leave the listener working: the entry at 600 still brings the
    // content to -100.
    snap->SetEnabled(true);
    game::SnapToScroll::SnapToScrollBar.Raise(entry->object().rectTransform());
    Seconds(0.3);
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().x, -100, 1e-2);
}

class BottomBar : public MapTest {
protected:
    game::PanelCloseAndOpen* bar = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* follower = nullptr;
    engine::Object *up = nullptr, *down = nullptr;

    // The bar is built while Load runs, so `bar`, `panel` and the arrows are valid only after this
    // returns.
    void LoadBar(int scene = 2) {
        extra = [this](engine::Engine& en) {
            auto* hud = hudObj;
            auto* o = en.CreateObject("BarButton", hud);
            o->MakeRect();
            bar = o->AddComponent<game::PanelCloseAndOpen>();
            up = en.CreateObject("Up", o);
            down = en.CreateObject("Down", o);
            up->SetActive(false);
            auto* p = en.CreateObject("Bar", hud);
            panel = &p->MakeRect();
            bar->panels.emplace_back(panel);
            bar->arrowUp = up;
            bar->arrowDown = down;
            bar->scroll = scroll->object().rectTransform();
            auto* f = en.CreateObject("Follower", hud);
            follower = &f->MakeRect();
            f->AddComponent<game::PanelsDownWithScroll>()->panels.emplace_back(follower);
            // The follower is switched off to show that the bar also reaches inactive followers.
            f->SetActive(false);
        };
        Load(scene);
    }
};

TEST_F(BottomBar, LowersAndRaisesWithTheFollowersAndIgnoresPressesWhileMoving) {
    LoadBar();
    Frames(1);
    // The scroll view's own start height is read first, because its move is checked as a
    // difference of 94 from there.
    float scrollY = bar->scroll->anchoredPosition().y;
    bar->PanelCloseAndOpenButton();
    Seconds(0.2);
    // Comes 0.2 s into the move. Had it counted, the bar would not rest at -200 with isPanelClosed
    // set.
    bar->PanelCloseAndOpenButton(); // ignored: still moving
    Seconds(0.4);
    EXPECT_NEAR(panel->anchoredPosition().y, -200, 1e-3);
    EXPECT_NEAR(bar->scroll->anchoredPosition().y, scrollY - 94, 1e-3);
    EXPECT_NEAR(follower->anchoredPosition().y, -225, 1e-3) << "found although inactive";
    EXPECT_TRUE(bar->isPanelClosed);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());

    bar->PanelCloseAndOpenButton();
    Seconds(0.6);
    EXPECT_NEAR(panel->anchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(follower->anchoredPosition().y, 0, 1e-3);
    EXPECT_FALSE(bar->isPanelClosed);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
}

TEST_F(BottomBar, PanelOpenMarksTheBarLoweredAndRaisesIt) {
    LoadBar();
    Frames(1);
    ASSERT_FALSE(bar->isPanelClosed);
    bar->PanelOpen(true);
    Seconds(0.6);
    // Raising adds 200 to the current height. This bar was never lowered, so it ends at 200 and
    // not at 0, which shows that the move is relative.
    EXPECT_NEAR(panel->anchoredPosition().y, 200, 1e-3);
    EXPECT_FALSE(bar->isPanelClosed);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
}

TEST_F(BottomBar, WithoutAScrollSetTheButtonMovesChildFiveOfItsParent) {
    engine::RectTransform* list = nullptr;
    extra = [&](engine::Engine& en) {
        auto* holder = en.CreateObject("BarHolder", hudObj);
        holder->MakeRect();
        auto* o = en.CreateObject("BarButton", holder);
        o->MakeRect();
        bar = o->AddComponent<game::PanelCloseAndOpen>();
        // BarButton is child 0 and the fillers take 1 to 4, which puts ListView at index 5;
        // Filler6 follows, so the list is not simply the last child.
        for (int i = 1; i < 5; ++i) en.CreateObject("Filler" + std::to_string(i), holder)->MakeRect();
        list = &en.CreateObject("ListView", holder)->MakeRect();
        en.CreateObject("Filler6", holder)->MakeRect();
    };
    Load(2);
    EXPECT_EQ(bar->scroll.Get(), list);
    Frames(1);
    bar->PanelCloseAndOpenButton();
    Seconds(0.6);
    EXPECT_NEAR(list->anchoredPosition().y, -94, 1e-3);
}

TEST_F(BottomBar, HidingTheButtonDuringAMoveDoesNotLockIt) {
    LoadBar();
    Frames(1);
    bar->PanelCloseAndOpenButton();
    // Hides the button while its move is still running; `clickable` must come back all the same,
    // or later presses would be ignored.
    gm->CloseClickAndButtons();
    EXPECT_FALSE(bar->object().activeSelf());
    Seconds(0.6);
    gm->OpenClickAndButtons(false);
    EXPECT_TRUE(bar->clickable);
}

TEST_F(BottomBar, OnWorldsBelow35TheButtonSwitchesItselfOff) {
    struct Case {
        Levels type;
        float count;
        bool stays;
    };
    // 34 and 35 are the two sides of the limit. The VILLAGE row with 0 shows that a low count
    // matters on WORLDS but not there.
    for (Case c : {Case{Levels::WORLDS, 34, false}, Case{Levels::WORLDS, 35, true}, Case{Levels::VILLAGE, 0, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.count);
        record.levelType = c.type;
        SetStoredCount(c.count);
        LoadBar(int(c.type));
        Frames(1);
        EXPECT_EQ(bar->object().activeSelf(), c.stays);
    }
}

} // namespace
