/*
 * Each test builds one scenery piece with its guarded item, taps it or lets frames pass, and
 * checks the stored counts, the item's tap area, positions, sounds or log lines. The build runs
 * inside Load, first calling dress and then addPiece, so preferences, pieceName and both hooks
 * have to be set before loading. Counts live in preferences that are new for each test but survive
 * a second Load within it, which is how an earlier use of a piece is simulated.
 */
#include <gtest/gtest.h>

#include "core/UI/House2ItemSave.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "scenery/CityInteractives/Balloon.h"
#include "scenery/CityInteractives/Banana.h"
#include "scenery/CityInteractives/Frog.h"
#include "scenery/CityInteractives/StopSign.h"
#include "scenery/FarmInteractives/DisableAnimatorEvent.h"
#include "scenery/FarmInteractives/DogAndPigs.h"
#include "scenery/FarmInteractives/LadyAlien.h"
#include "scenery/FarmInteractives/Sunflower.h"
#include "scenery/FindCase/Case1Items/Paint.h"
#include "tests/scenery/SceneryFixture.h"

namespace {

using engine::Object;
using engine::Prefs;
using engine::Vec3;
using P = engine::AnimatorParameterType;

class EdgeTest : public scenery_testing::SceneryTest {
protected:
    template <class T>
    T* LoadWith() {
        // Replaces whatever factory addPiece held, so a test that needs its own factory calls Load
        // directly. The cast below holds because this factory is what produced the piece.
        addPiece = [](Object* o) -> engine::Behaviour* { return o->AddComponent<T>(); };
        Load();
        return static_cast<T*>(piece);
    }
};

// The tap stores its count under the object's tag, not its name. The second Load keeps the tag and
// the factory but changes the name, so only the shared count can make the new balloon start as
// used. Build reassigns pieceObject and itemObject, so the last two checks read the second scene.
TEST_F(EdgeTest, BalloonsThatShareATagShareOneCounter) {
    auto* balloon = LoadWith<game::Balloon>();
    Seconds(0.1);
    gm->canClickItems = true; // the tutorial holds item taps
    balloon->Tap();
    EXPECT_FALSE(gm->canClickItems);
    EXPECT_EQ(Prefs::GetInt("PieceTag"), 1);
    // Another balloon of the same tag restores as used: it is gone and its item is tappable.
    pieceName = "OtherBalloon";
    Load();
    EXPECT_FALSE(pieceObject->activeSelf());
    EXPECT_TRUE(ItemTappable());
}

TEST_F(EdgeTest, ABananaTappedFiveTimesCountsFiveAndSoundsOnce) {
    auto* banana = LoadWith<game::Banana>();
    // All five taps land with no frame between them, so neither the count nor the single sound may
    // depend on time passing.
    for (int i = 0; i < 5; ++i) banana->Tap();
    EXPECT_EQ(Prefs::GetInt("Piece"), 5);
    EXPECT_EQ(FoundSounds(), 1);
    EXPECT_TRUE(banana->_openedBanana->activeSelf());
    EXPECT_FALSE(banana->_banana->activeSelf());
}

TEST_F(EdgeTest, AFrogCarriesItsItemUntilTappedInALaterRunAndThenRevealsSilently) {
    // A count of 1 stored before loading plays the part of the tap from an earlier run.
    Prefs::SetInt("PieceTag", 1);
    auto* frog = LoadWith<game::Frog>();
    Seconds(0.1);
    pieceObject->transform().SetPosition({2, 3, 0});
    Frames(1);
    EXPECT_EQ(itemObject->transform().position(), (Vec3{2, 3, 0}));
    frog->Tap();
    EXPECT_EQ(FoundSounds(), 0);
    EXPECT_FALSE(pieceObject->activeSelf());
}

TEST_F(EdgeTest, AStopSignRestoredAsUsedPutsItsItemAtTheLandingPoint) {
    Prefs::SetInt("Piece", 1);
    // The sign is added here because its landing point is an extra scene object. addPiece then
    // only fetches the same component, so that Build can still give it the item. No frame is
    // stepped before the checks, so the restore has to be finished when Load returns.
    dress = [this] {
        auto* landing = e.CreateObject("Landing");
        landing->transform().SetPosition({4, -1, 0});
        pieceObject->AddComponent<game::StopSign>()->_itemMovePos = &landing->transform();
    };
    addPiece = [](Object* o) -> engine::Behaviour* { return o->GetComponent<game::StopSign>(); };
    Load();
    EXPECT_EQ(itemObject->transform().position(), (Vec3{4, -1, 0}));
    EXPECT_TRUE(ItemTappable());
}

TEST_F(EdgeTest, TheDogsFirstPosComesFromTheSceneDataAndTheTapPutsTheItemThere) {
    const Vec3 spot{1.5f, -2, 0};
    engine::Vec3 read{};
    // Loading the scene data here works because dress runs before addPiece: read is filled from
    // the separate "Dog" object and then copied to the piece under test. Both lambdas capture
    // locals by reference, which stay alive through Load.
    dress = [&] {
        // A scene file that sets the field loads, and the piece holds the value.
        engine::SceneFile::Load(e, R"({"objects": [{"name": "Dog", "components": [
            {"type": "DogAndPigs", "fields": {"firstPos": [1.5, -2, 0]}}]}]})", "dog.json");
        read = e.FindObjectOfType<game::DogAndPigs>()->firstPos;
    };
    addPiece = [&](Object* o) -> engine::Behaviour* {
        auto* dog = o->AddComponent<game::DogAndPigs>();
        dog->firstPos = read;
        dog->_tapAndCollectItems = item;
        return dog;
    };
    Load();
    EXPECT_EQ(read, spot);
    // Moves the item away from the target first, so a match after the tap can only come from the
    // tap itself.
    itemObject->transform().SetLocalPosition({7, 7, 0});
    Seconds(0.1);
    static_cast<game::SceneryReveal*>(piece)->Tap();
    EXPECT_EQ(itemObject->transform().localPosition(), spot);
    EXPECT_TRUE(ItemTappable());
}

TEST_F(EdgeTest, TheAlienMarksHerselfMetAndHerItemIsTappableOnlyHalfASecondAfterHerJump) {
    auto* alien = LoadWith<game::LadyAlien>();
    Seconds(0.1);
    EXPECT_FALSE(itemObject->GetComponent<engine::SpriteRenderer>()->enabled);
    gm->canClickItems = true;
    alien->Tap();
    EXPECT_EQ(Prefs::GetInt("LadyAlienCompp"), 1);
    EXPECT_FALSE(gm->canClickItems);
    EXPECT_FALSE(ItemTappable());
    alien->TapToMakeVisibleAlien();
    // 0.3 s falls short of the half second and 0.3 + 0.4 = 0.7 s is past it. The 0.2 s margin on
    // either side keeps the 1/60 s frame size from deciding the result.
    Seconds(0.3);
    EXPECT_FALSE(ItemTappable());
    Seconds(0.4);
    EXPECT_TRUE(ItemTappable());
    EXPECT_EQ(itemObject->transform().localPosition(), (Vec3{12.26f, 11.01f, 0}));
}

TEST_F(EdgeTest, TheAliensWaitEndsWithoutEffectWhenSheIsGone) {
    auto* alien = LoadWith<game::LadyAlien>();
    alien->TapToMakeVisibleAlien();
    // Destroys the alien while her wait is still pending. The item is a separate object, so its
    // tap area can still be read once the wait's time is over.
    e.Destroy(pieceObject);
    Seconds(0.7);
    EXPECT_FALSE(ItemTappable());
}

TEST_F(EdgeTest, ASunflowerClosesOnTheFrameAfterItsItemIsCollected) {
    dress = [this] {
        // The controller only supplies the two parameters that the checks read; with no start
        // condition it has no transition.
        PieceAnimator().controller = Controller({{"Action", P::Bool}, {"ActionReverse", P::Bool}});
    };
    auto* flower = LoadWith<game::Sunflower>();
    flower->Tap();
    Frames(2);
    EXPECT_FALSE(PieceAnimator().GetBool("ActionReverse"));
    // Only writes the item's preference and calls nothing on the flower, so the flower has to
    // notice the change during the next frame.
    CollectItem();
    Frames(1);
    EXPECT_TRUE(PieceAnimator().GetBool("ActionReverse"));
    EXPECT_FALSE(PieceAnimator().GetBool("Action"));
}

TEST_F(EdgeTest, DisableAnimatorEventFreezesTheAnimationWhereTheTapLands) {
    auto* freezer = LoadWith<game::DisableAnimatorEvent>();
    // Passes no event data, so the handler has to work without it.
    freezer->OnPointerDown(nullptr);
    EXPECT_FALSE(PieceAnimator().enabled());
}

// ---------------- missing parts ----------------

TEST_F(EdgeTest, AMissingChildIsLoggedOnceAndTheStepSkipped) {
    // Build creates the four parts before calling this. Each detach shrinks the child list, so the
    // loop takes index 0 until none are left.
    addPiece = [](Object* o) -> engine::Behaviour* {
        // Children gone before the banana is created.
        while (o->childCount() > 0) o->GetChild(0)->SetParent(nullptr);
        return o->AddComponent<game::Banana>();
    };
    Load();
    auto* banana = static_cast<game::Banana*>(piece);
    banana->Tap();
    banana->Tap();
    EXPECT_EQ(LogLines("Banana on \"Piece\": no child 0"), 1);
    EXPECT_EQ(LogLines("Banana on \"Piece\": no child 1"), 1);
    EXPECT_TRUE(ItemTappable());
}

TEST_F(EdgeTest, APieceWithoutAnItemLogsOnceAndTapsWithoutCrashing) {
    auto* banana = LoadWith<game::Banana>();
    // Both references are cleared after Load, because Build assigns _item once the piece exists.
    // The two taps still count to 2, while the log line appears once.
    banana->_item.Reset();
    banana->_tapAndCollectItems.Reset();
    banana->Tap();
    banana->Tap();
    EXPECT_EQ(LogLines("no item;"), 1);
    EXPECT_EQ(Prefs::GetInt("Piece"), 2);
}

// The fixture leaves myHouseItem unset. Unlike a missing child, this case is passed over without a
// log line, and the item still becomes tappable.
TEST_F(EdgeTest, AMarkerMoveOnAnItemWithoutAHouseMarkerIsSkipped) {
    auto* paint = LoadWith<game::Paint>();
    paint->Tap();
    EXPECT_TRUE(ItemTappable());
    EXPECT_EQ(LogLines("step skipped"), 0);
}

TEST_F(EdgeTest, AMarkerMoveLaysTheMarkerOnTheItemInItsParentsPlane) {
    game::House2ItemSave* marker = nullptr;
    // The room at z 5 tells the two planes apart: the marker takes x 3 and y 2 from the item but
    // not its z of -1, and ends at local z 0, in the room's plane.
    dress = [&] {
        auto* room = e.CreateObject("Room");
        room->transform().SetPosition({0, 0, 5});
        marker = e.CreateObject("Marker", room)->AddComponent<game::House2ItemSave>();
        item->myHouseItem = marker;
        itemObject->transform().SetPosition({3, 2, -1});
    };
    auto* paint = LoadWith<game::Paint>();
    paint->Tap();
    EXPECT_EQ(marker->transform().position().x, 3);
    EXPECT_EQ(marker->transform().position().y, 2);
    EXPECT_EQ(marker->transform().localPosition().z, 0);
}

} // namespace
