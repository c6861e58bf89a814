// The simulated player on the shipped mode scenes (item pairs, find-case, timer), entered as
// `--mode` enters them and played to their end through taps.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/lib/Options.h"
#include "core/UI/TargetUI.h"
#include "game/StartGame.h"
#include "missions/PairMode/PairManager.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/TimerMode/TimerModeManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "tests/app/ShippedPlayer.h"

namespace {

using engine::Prefs;
using testing_support::kFrame;

// Enters a mode scene on the shipped data and reads the scene's objects by path. Each test calls
// Enter first, then lets the player run with PlayUntil, and afterwards compares what was said,
// shown and stored.
class ModePlayer : public testing_support::ShippedPlayer {
protected:
    // As the job enters a mode: the start scene's first frame, then the mode's scene.
    void Enter(const std::string& mode) {
        // The scene number is dereferenced without a check, so the mode must be a name that
        // ModeScene knows. The step comes between the load and the check of the active scene.
        files = game::StartGame(e, svc, testing_support::ShippedDataDir());
        e.LoadScene(*app::ModeScene(mode));
        e.Step(kFrame);
        ASSERT_EQ(e.activeSceneNumber(), app::ModeScene(mode));
    }
    // The tests use this on switched-off objects too, so a null result means the object is gone,
    // while a hidden one is told by activeSelf().
    engine::Object* Find(const std::string& path) { return startup_testing::FindByPath(e, path); }
    // A missing object or text component gives a message holding the path, so a failed comparison
    // shows which path was wrong instead of crashing.
    std::string TextOf(const std::string& path) {
        engine::Object* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
};

// What one pop-up showed. The defaulted comparison supplies both the ordering that std::set needs
// and the equality used to compare whole sets.
struct SeenPopUp {
    std::string sprite, label, count;
    auto operator<=>(const SeenPopUp&) const = default;
};

TEST_F(ModePlayer, PairsArePlayedToTheEndOfTheSceneThroughTaps) {
    Enter("pairs");
    std::set<SeenPopUp> popUps;
    // Pop-up objects already read, by address. Each is read once, when first seen, however long it
    // stays on screen.
    std::set<const engine::Object*> counted;
    // The condition never returns true: it serves to look at the pop-up while the game runs. Play
    // ends when the player stops by itself or the limit of 120 is reached.
    PlayUntil(
        [&] {
            // Both the manager and its current pop-up may be absent, and then there is nothing to
            // record.
            auto* pm = game::PairManager::Instance.Get();
            engine::Object* p = pm ? pm->_popUpItem.Get() : nullptr;
            if (p && counted.insert(p).second)
                popUps.insert({p->GetChild(0)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sprite,
                               p->GetChild(1)->GetComponent<engine::Text>()->text,
                               p->GetChild(2)->GetComponent<engine::Text>()->text});
            return false;
        },
        120);
    // stopped() holds the player's reason for ending, so a run cut off by the limit fails here
    // rather than in the checks below.
    ASSERT_EQ(player->stopped(), std::optional<std::string>("every pair is found")) << AllSaid();
    EXPECT_TRUE(Said("mode started: pairs")) << AllSaid();
    for (const char* kind : {"Apple", "Pear", "Plum", "Lemon"})
        EXPECT_EQ(SaidStartingWith(std::string("pair found: ") + kind), 1) << kind << "\n" << AllSaid();
    EXPECT_EQ(said.back(), "mode finished");

    // One pop-up per pair, with the count the pair makes.
    EXPECT_EQ(popUps, (std::set<SeenPopUp>{{"Apple", "Apple", "2/2"}, {"Lemon", "Lemon", "2/2"},
                                           {"Pear", "Pear", "2/2"}, {"Plum", "Plum", "2/2"}}));
    // Every entry complete: its count, its tick, its diamond gone to the counter.
    for (const char* kind : {"Apple", "Pear", "Plum", "Lemon"}) {
        std::string entry = std::string("Canvas/List/") + kind + "Entry";
        EXPECT_EQ(TextOf(entry + "/Count"), "2/2") << kind;
        EXPECT_TRUE(Find(entry + "/Tick")->activeSelf()) << kind;
        EXPECT_FALSE(Find(entry + "/Diamond")) << kind;
    }
    // One diamond for each of the four pairs, in the save as well as on the counter.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 4);
    EXPECT_EQ(TextOf("Canvas/TopBar/DiamondHolder/Count"), "4");
    // The totals and the bar.
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 8);
    EXPECT_EQ(TextOf("Canvas/TopBar/ProgressText"), "8/8");
    EXPECT_FLOAT_EQ(Find("Canvas/TopBar/ProgressBar")->GetComponent<engine::Image>()->fillAmount(), 1);
    // Both later areas revealed through their panels, the compass shown by its pop-up.
    EXPECT_FALSE(Find("Clouds/Area1")->activeSelf());
    EXPECT_FALSE(Find("Clouds/Area2/Left")->activeSelf());
    EXPECT_FALSE(Find("Clouds/Area2/Right")->activeSelf());
    EXPECT_TRUE(Find("Canvas/ToolButtons/CompassButton")->activeSelf());
    // The first-run gift on the badges.
    EXPECT_EQ(TextOf("Canvas/ToolButtons/MagnifierButton/Numbers"), "2");
    EXPECT_EQ(TextOf("Canvas/ToolButtons/CompassButton/Numbers"), "1");
    EXPECT_TRUE(Find("Canvas/ToolButtons/MagnifierButton/Numbers")->activeSelf());
    EXPECT_FALSE(Find("Canvas/ToolButtons/MagnifierButton/PlusSign")->activeSelf());
    // Stored: each item found under its own id, each kind complete under its last item's name.
    int found = 0, kinds = 0;
    // Two keys are read per item: its own found key, such as "Apple1P01", and its object name,
    // such as "Apple2", which is set only for the item that completed its kind. Eight items in
    // four pairs therefore give 8 and 4.
    for (auto* item : e.FindObjectsOfType<game::PairTapAndCollect>(true)) {
        found += Prefs::GetInt(item->FoundKey()) == 1;
        kinds += Prefs::GetInt(item->object().name()) == 1;
    }
    EXPECT_EQ(found, 8);
    EXPECT_EQ(kinds, 4);
    EXPECT_EQ(Prefs::GetInt("TutorialNumber"), 5);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount"), 2);
    EXPECT_EQ(Prefs::GetInt("CompassCount"), 1);
    EXPECT_EQ(player->progress().found, 8);
    EXPECT_EQ(player->progress().total, 8);
}

TEST_F(ModePlayer, PairsResumeOnASaveThatHoldsSomeAndSayOnlyTheRest) {
    Enter("pairs");
    // Two items found means the first pair is tapped; the wait that follows lets it finish before
    // the visit is broken off.
    PlayUntil([] { return Prefs::GetFloat("TotalItemCount", 0) >= 2; }, 60);
    Seconds(3); // the first pair arrives
    // The old player and its lines are dropped before the scene is loaded again, so the counts
    // below cover the second visit only. The stored values stay and are what the new visit resumes
    // from.
    player.reset();
    said.clear();
    e.LoadSceneNow(*app::ModeScene("pairs"));
    PlayUntil([] { return false; }, 120);
    ASSERT_EQ(player->stopped(), std::optional<std::string>("every pair is found")) << AllSaid();
    EXPECT_EQ(SaidStartingWith("resuming with 2 of 8 items found"), 1) << AllSaid();
    // Four pairs less the one from the first visit. The diamond count still reaches 4 because the
    // first pair's diamond was stored.
    EXPECT_EQ(SaidStartingWith("pair found: "), 3) << AllSaid();
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 8);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 4);
}

TEST_F(ModePlayer, ALonePartnerLeftByAnEarlierVisitIsCollectedWithOneTapBehindCloudsGoneAtTheLoad) {
    // Every item found but Lemon2: the visit ended between the last pair's two arrivals.
    const char* found[] = {"Apple1P01", "Apple2P02", "Pear1P03", "Pear2P04", "Plum1P05", "Plum2P06", "Lemon1P07"};
    // The save has to be in place before Enter, as the scene takes its state from it. Seven found
    // keys go with a total of 7, and three kinds are marked complete; Lemon has one item and no
    // mark.
    for (const char* key : found) Prefs::SetInt(key, 1);
    for (const char* kind : {"Apple2", "Pear2", "Plum2"}) Prefs::SetInt(kind, 1);
    Prefs::SetFloat("TotalItemCount", 7);
    Prefs::SetInt("TutorialNumber", 5);
    Enter("pairs");
    // A single frame is enough to show that the areas opened earlier are already clear and that
    // their panels do not come up again.
    Frames(1);
    EXPECT_FALSE(Find("Clouds/Area1")->activeSelf());
    EXPECT_FALSE(Find("Clouds/Area2/Left")->activeSelf());
    EXPECT_FALSE(Find("Canvas/NewAreaPanel")->activeSelf());
    EXPECT_FALSE(Find("Canvas/NewAreaPanelBeach")->activeSelf());
    PlayUntil([] { return false; }, 60);
    ASSERT_EQ(player->stopped(), std::optional<std::string>("every pair is found")) << AllSaid();
    EXPECT_TRUE(Said("resuming with 7 of 8 items found")) << AllSaid();
    EXPECT_EQ(Prefs::GetFloat("TotalItemCount", 0), 8);
    EXPECT_EQ(Prefs::GetInt("Lemon2P08"), 1);
    EXPECT_EQ(TextOf("Canvas/List/LemonEntry/Count"), "2/2");
    // No diamonds were put in the save, so the 1 comes from completing the Lemon pair alone.
    EXPECT_EQ(Prefs::GetInt("Diamond"), 1);
}

TEST_F(ModePlayer, FindCaseIsOpenedPlayedAndClosedThroughTaps) {
    Enter("find-case");
    PlayUntil([] { return false; }, 60);
    ASSERT_EQ(player->stopped(), std::optional<std::string>("the case is solved")) << AllSaid();
    // The whole list is compared, so an extra, missing or reordered line fails the test. The bar
    // is reported full only after the third item, and the screen closes after that.
    EXPECT_EQ(said, (std::vector<std::string>{"mode started: find-case", "find-case screen opened",
                                              "case item found (1/3)", "case item found (2/3)",
                                              "case item found (3/3)", "detective bar full",
                                              "find-case screen closed", "mode finished"}));
    EXPECT_FALSE(Find("Canvas/FindCase/CasePopUp")->activeSelf());
    EXPECT_FALSE(Find("Canvas/FindCase/Background")->activeSelf());
    EXPECT_FLOAT_EQ(Find("Canvas/FindCase/Background/DetectiveBar")->GetComponent<engine::Image>()->fillAmount(), 1);
    for (const char* item : {"Hat", "Pipe", "Letter"}) EXPECT_FALSE(Find(std::string("FindCaseItems/") + item)->activeSelf());
    EXPECT_TRUE(Find("Canvas/ToolButtons/MagnifierButton")->activeSelf());
    EXPECT_TRUE(Find("Canvas/TopBar/DiamondCount")->activeSelf());
    // The screen keeps no score.
    EXPECT_FALSE(Prefs::HasKey("WhichItem"));
    EXPECT_EQ(player->progress().found, 3);
    EXPECT_EQ(player->progress().total, 3);
}

TEST_F(ModePlayer, TimerIsWatchedUntilItPassesZero) {
    Enter("timer");
    // The clock starts just under ten minutes, about 600 seconds, so a limit of 700 leaves the
    // player room to stop by itself.
    PlayUntil([] { return false; }, 700);
    ASSERT_EQ(player->stopped(), std::optional<std::string>("the clock passed zero")) << AllSaid();
    // Guards the indexed reads below, which would run past the end of a shorter list.
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "mode started: timer");
    EXPECT_EQ(said[1], "clock: 09:59");
    // 09:59 is one line and 09:00 down to 00:00 are ten more, which makes 11. The closing line
    // starts with other words and is not counted.
    EXPECT_EQ(SaidStartingWith("clock: "), 11) << AllSaid(); // the start and every full minute
    EXPECT_TRUE(Said("clock: 00:00"));
    EXPECT_EQ(said.back(), "time is up (-01:-01)");
    // Stopped in the frame after the clock's first time below zero.
    auto* clock = e.FindObjectOfType<game::TimerModeManager>();
    ASSERT_TRUE(clock);
    EXPECT_LT(clock->timer, 0);
    // The lower bound allows for the frame that crosses zero and the one in which the player
    // notices, with half a frame to spare.
    EXPECT_GT(clock->timer, -2.5 * kFrame);
    // There is nothing to collect in this mode, so both numbers stay at zero.
    EXPECT_EQ(player->progress().found, 0);
    EXPECT_EQ(player->progress().total, 0);
}

} // namespace
