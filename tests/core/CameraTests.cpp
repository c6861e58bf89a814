// Map camera: pan, pinch, bounds, the L-shaped rule, tap-versus-drag and the freeze flags,
// all driven through injected touches and the real frame loop.
#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "core/Helpers/CameraOffset.h"
#include "core/Helpers/Cross.h"
#include "core/Helpers/MouseDownTest.h"
#include "core/Helpers/ShopPanZoomDeactivate.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/SceneController.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TargetMove.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiImage.h"
#include "tests/core/HouseInterior.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Prefs;
using engine::Vec2;
using engine::Vec3;
using game::GameManager;
using game::LevelDataManager;
using game::PanZoom;
using Levels = game::SceneController::Levels;

// These are for the 1080 by 1920 test screen at orthographic size 5, where the view is 10 units
// high. A 192 px drag is therefore one world unit, and half the view's width is 2.8125 units.
// After a zoom these constants no longer hold; use the camera's own worldPerPixel() and aspect().
constexpr Vec2 kCentre{540, 960};
constexpr float kWorldPerPixel = 10.0f / 1920.0f; // at size 5
constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;

// Each test gets a freshly loaded scene with one camera, one PanZoom and one GameManager. Derived
// fixtures add their own objects by overriding Build.
class CameraTest : public testing_support::EngineTest {
protected:
    // The saved values and the active level are set before the scene loads, so its components find
    // them when they start. CITY is chosen as the level because the L-shaped rule leaves its
    // bounds alone; on VILLAGE or WORLDS it could rewrite them in the middle of a test. Build is
    // reached through the scene's registration, so an override is run here too.
    void SetUp() override {
        game::ResetGameStatics();
        Prefs::SetInt("FirstTutComplete", 1);
        Prefs::SetInt("TutorialNumber", 5);
        game::SceneController::activeLevel(Levels::CITY);
        e.RegisterScene(2, [this](engine::Engine& en) { Build(en); });
        e.LoadSceneNow(2);
        Frames(1);
    }

    // The bounds of plus and minus 100 are far beyond what the drags reach, so clamping plays no
    // part unless a test narrows them. Expected positions elsewhere count on the camera starting
    // at (0, 0, -10).
    virtual void Build(engine::Engine& en) {
        auto* camObject = en.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        cam = camObject->AddComponent<engine::Camera>();
        pan = camObject->AddComponent<PanZoom>();
        pan->_cameraSavedPosition = {0, 0, -10};
        SetBounds(-100, 100, -100, 100);
        gm = en.CreateObject("GameManager")->AddComponent<GameManager>();
        zoomHint = en.CreateObject("ZoomHint");
        dragHint = en.CreateObject("DragHint");
        gm->zoomTutorial = zoomHint;
        gm->dragTutorial = dragHint;
    }

    void SetBounds(float minX, float maxX, float minY, float maxY) {
        pan->_mapMinX = minX;
        pan->_mapMaxX = maxX;
        pan->_mapMinY = minY;
        pan->_mapMaxY = maxY;
    }

    Vec3 CamPos() const { return cam->transform().position(); }

    // One finger (the mouse stands for it) pressed, moved in `steps` frames, held, released.
    void Drag(Vec2 from, Vec2 to, int steps = 6, bool release = true) {
        // The press gets a frame of its own at the start point, so the movement that follows is
        // measured from there and not from the first moved position.
        e.device().SetMouse(from, true);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            e.device().SetMouse(from + (to - from) * (float(i) / float(steps)), true);
            Frames(1);
        }
        // The finger rests at its end point before it lifts, so callers read a settled view. With
        // `release` false it stays down, and the caller has to release it.
        Frames(20);
        if (release) Release(to);
    }
    // The 0.3 s that pass here matter to a test that looks for something short-lived after the
    // release; such a test has to lift the finger itself.
    void Release(Vec2 at) {
        e.device().SetMouse(at, false);
        Seconds(0.3);
    }
    // Shows one frame of a two-finger touch. A pinch needs two calls in a row, because the zoom
    // comes from the change of the gap between frames.
    void Fingers(Vec2 a, Vec2 b) {
        e.device().SetTouches({{0, a}, {1, b}});
        Frames(1);
    }
    void Lift() {
        e.device().ClearTouches();
        Frames(2);
    }
    // Two fingers 200 px apart that spread (or close) by `change` px in the next frame.
    void Pinch(float change) {
        // The first frame only sets the starting gap; the second moves each finger by half of
        // `change`. Pinch(100) takes the gap from 200 to 300 px, and Pinch(0) is a pinch that
        // holds still. The fingers stay down afterwards, so call Lift before the next gesture.
        Fingers(kCentre - Vec2{100, 0}, kCentre + Vec2{100, 0});
        Fingers(kCentre - Vec2{100 + change / 2, 0}, kCentre + Vec2{100 + change / 2, 0});
    }

    // Build fills these in while the scene loads, so they are null until SetUp has loaded it.
    engine::Camera* cam = nullptr;
    PanZoom* pan = nullptr;
    GameManager* gm = nullptr;
    engine::Object* zoomHint = nullptr;
    engine::Object* dragHint = nullptr;
};

// ---- pan ----

TEST_F(CameraTest, DragMovesTheViewAgainstTheFingerAndKeepsThePressedPointUnderIt) {
    // Screen y grows upwards: the finger goes 216 px left and 96 px up, so the view goes 1.125
    // units right and 0.5 down.
    Drag(kCentre, kCentre + Vec2{-216, 96});
    EXPECT_NEAR(CamPos().x, 216 * kWorldPerPixel, 1e-3);
    EXPECT_NEAR(CamPos().y, -96 * kWorldPerPixel, 1e-3);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
}

TEST_F(CameraTest, DragStopsAtTheBounds) {
    SetBounds(-6, 6, -8, 8);
    // Unbounded, this drag would carry the camera about 5.2 units left and 8.3 up. The limits
    // apply to the view's edges, so the centre stops half a view inside them, at x -3.1875 and y
    // 3.
    Drag({40, 1800}, {1040, 200}); // the finger goes right and down: the view goes left and up
    EXPECT_NEAR(CamPos().x, -6 + kHalfWidth, 1e-4);
    EXPECT_NEAR(CamPos().y, 8 - 5, 1e-4);
}

TEST_F(CameraTest, LowerLimitWinsWhenTheViewIsLargerThanTheBounds) {
    SetBounds(-1, 1, -2, 2); // narrower and lower than the view
    // With bounds this tight the two limits cross: the centre's lowest allowed x is -1 + 2.8125 =
    // 1.8125 and its highest is 1 - 2.8125 = -1.8125. The lower one has to win whatever the target
    // is, or the view would jump between two positions.
    for (Vec3 target : {Vec3{-50, -50, -10}, Vec3{50, 50, -10}, Vec3{0, 0, -10}}) {
        Vec3 c = pan->ClampCamera(target);
        EXPECT_FLOAT_EQ(c.x, -1 + kHalfWidth);
        EXPECT_FLOAT_EQ(c.y, -2 + 5);
        EXPECT_FLOAT_EQ(c.z, -10);
    }
    Drag(kCentre, kCentre + Vec2{300, 300});
    EXPECT_NEAR(CamPos().x, -1 + kHalfWidth, 1e-4);
    EXPECT_NEAR(CamPos().y, 3, 1e-4);
}

// ---- pinch ----

TEST_F(CameraTest, PinchZoomsByFivePerThousandPixelsSmoothedByEightyPercent) {
    // The target is the size minus 0.005 per pixel of spread, clamped to 2..5, and one frame
    // covers 80 % of the way there. From 5, a spread of 100 px gives target 4.5 and size 5 - 0.8 *
    // 0.5 = 4.6. In the last case the raw target is -2.5, which becomes 2, so 2.5 goes to 2.1.
    struct Case {
        float start, change, expected;
    } cases[] = {
        {5, 100, 4.6f},    // target 4.5
        {5, -100, 5.0f},   // target 5.5 clamped to 5
        {3, -100, 3.4f},   // target 3.5
        {2.5f, 1000, 2.1f} // target 2
    };
    for (auto c : cases) {
        cam->orthographicSize = c.start;
        Pinch(c.change);
        EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-4) << c.start << " " << c.change;
        // Without lifting, the first frame of the next case would count as a change from this
        // case's last gap and alter the size it has just set.
        Lift();
    }
}

TEST_F(CameraTest, PinchApproachesTheZoomLimitsWithoutPassingThem) {
    Fingers(kCentre - Vec2{10, 0}, kCentre + Vec2{10, 0});
    float previous = cam->orthographicSize;
    // The first six frames each take 0.48 off, from 5 down to 2.12. After that the target is
    // clamped to 2, which gives 2.024 and then 2.0048. The size keeps shrinking yet stays above 2,
    // and eight frames are enough for the 0.01 tolerance below.
    for (int i = 1; i <= 8; ++i) {
        float gap = 10 + 60.0f * i; // spreads 120 px a frame: increment 0.6
        Fingers(kCentre - Vec2{gap, 0}, kCentre + Vec2{gap, 0});
        float s = cam->orthographicSize;
        EXPECT_GE(s, 2.0f);
        EXPECT_LT(s, previous);
        previous = s;
    }
    EXPECT_NEAR(cam->orthographicSize, 2.0f, 0.01f);
    Lift();
    // Closing from far in: each frame covers 80 % of what is left to 5.
    cam->orthographicSize = 4.0f;
    Fingers(kCentre - Vec2{500, 0}, kCentre + Vec2{500, 0});
    Fingers(kCentre - Vec2{100, 0}, kCentre + Vec2{100, 0}); // closes 800 px: target 8, clamped to 5
    EXPECT_NEAR(cam->orthographicSize, 4.8f, 1e-4);
    // Closing another 180 px asks for 4.8 + 0.9 = 5.7, clamped to 5, so 80 % of the remaining 0.2
    // is added.
    Fingers(kCentre - Vec2{10, 0}, kCentre + Vec2{10, 0});
    EXPECT_NEAR(cam->orthographicSize, 4.96f, 1e-4);
}

TEST_F(CameraTest, PinchReclampsThePositionWithTheNewSize) {
    SetBounds(-10, 10, -10, 10);
    cam->orthographicSize = 2;
    cam->transform().SetPosition({9, 0, -10}); // fits at size 2, not at size 5
    Pinch(-1000);
    float h = cam->orthographicSize * cam->aspect();
    EXPECT_NEAR(CamPos().x, 10 - h, 1e-4);
}

TEST_F(CameraTest, APinchBlocksDraggingUntilEveryFingerIsUp) {
    Pinch(40);
    Vec3 before = CamPos();
    // The remaining finger stays exactly where Pinch(40) left it, 120 px left of the centre, so
    // lifting the other one adds no movement of its own. The loop then drags it 300 px, far more
    // than a drag needs, and the view must not follow.
    e.device().SetTouches({{0, kCentre - Vec2{120, 0}}}); // one finger lifts
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        e.device().SetTouches({{0, kCentre - Vec2{120.0f + 30 * i, 0}}});
        Frames(1);
    }
    Seconds(0.3);
    EXPECT_EQ(CamPos(), before);
    Lift();
    Drag(kCentre, kCentre + Vec2{-192, 0});
    // The pinch has changed the size, so the expected distance uses the camera's current scale and
    // not kWorldPerPixel.
    EXPECT_NEAR(CamPos().x - before.x, 192 * cam->worldPerPixel(), 1e-3);
}

TEST_F(CameraTest, TwoFingersWhileCanZoomNeitherZoomNorDrag) {
    // Despite its name, a true value here turns the two-finger gesture off.
    pan->canZoom = true;
    Pinch(200);
    // Both fingers slide left together, 20 px a frame with a 600 px gap, which would pan the view
    // if two fingers were able to drag it.
    for (int i = 1; i <= 5; ++i) Fingers(kCentre + Vec2{-300.0f - 20 * i, 0}, kCentre + Vec2{300.0f - 20 * i, 0});
    Seconds(0.3);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_EQ(CamPos(), (Vec3{0, 0, -10}));
}

// ---- tutorials ----

TEST_F(CameraTest, AStillPinchMarksTheZoomTutorialAndHidesItsHint) {
    // Two frames with the same gap: the tutorial counts the gesture itself, not a change of size,
    // so the size stays at 5.
    Fingers(kCentre - Vec2{100, 0}, kCentre + Vec2{100, 0});
    Fingers(kCentre - Vec2{100, 0}, kCentre + Vec2{100, 0});
    EXPECT_EQ(Prefs::GetInt("ZoomTutorial"), 1);
    EXPECT_FALSE(zoomHint->activeSelf());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST_F(CameraTest, WithoutAZoomHintAMarkedPinchFrameEndsTheMove) {
    // Two fingers going down are also a press; the press step clears crossCheck unless the
    // pinch step ended the frame first.
    struct Case {
        const char* name;
        bool hint;
        bool crossCheckAfter;
    } cases[] = {{"with a zoom hint", true, false}, {"without a zoom hint", false, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        gm->zoomTutorial = c.hint ? zoomHint : nullptr;
        // Starting from false, a true value after the frame can only have been set during it. With
        // a hint the press step still runs and clears the flag; without one the frame ends before
        // that step.
        pan->crossCheck = false;
        Fingers(kCentre - Vec2{100, 0}, kCentre + Vec2{100, 0});
        EXPECT_EQ(Prefs::GetInt("ZoomTutorial"), 1);
        EXPECT_EQ(pan->crossCheck, c.crossCheckAfter);
        Lift();
    }
}

TEST_F(CameraTest, TheFirstDragPastPointTwoMarksTheDragTutorialOncePerScene) {
    Drag(kCentre, kCentre + Vec2{30, 0}); // 0.16 world units
    EXPECT_FALSE(Prefs::HasKey("DragTutorial"));
    EXPECT_TRUE(dragHint->activeSelf());
    EXPECT_FALSE(gm->openDragTut);

    Drag(kCentre, kCentre + Vec2{60, 0}); // 0.31
    EXPECT_EQ(Prefs::GetInt("DragTutorial"), 1);
    EXPECT_FALSE(dragHint->activeSelf());
    EXPECT_TRUE(gm->openDragTut);

    // With the key gone, this drag of 0.52 units would be enough to mark the tutorial again. It
    // does not, so the memory of having marked it lies outside the saved key and lasts for the
    // scene.
    Prefs::DeleteKey("DragTutorial");
    Drag(kCentre, kCentre + Vec2{100, 0});
    EXPECT_FALSE(Prefs::HasKey("DragTutorial"));
}

// ---- tap or drag ----

TEST_F(CameraTest, CrossCheckIsClearedByAPressAndSetByADragOrAPinch) {
    pan->crossCheck = true;
    e.device().SetMouse(kCentre, true);
    Frames(1);
    EXPECT_FALSE(pan->crossCheck);
    // Movement this small still counts as a tap, while the 2 px drag below counts as a drag, so
    // the threshold lies between 0.0026 and 0.0104 world units.
    e.device().SetMouse(kCentre + Vec2{0.5f, 0}, true); // 0.0026 world units
    Frames(3);
    EXPECT_FALSE(pan->crossCheck);
    Release(kCentre + Vec2{0.5f, 0});
    EXPECT_FALSE(pan->crossCheck);

    Drag(kCentre, kCentre + Vec2{2, 0}); // 0.0104
    EXPECT_TRUE(pan->crossCheck);
    e.device().SetMouse(kCentre, true);
    Frames(1);
    EXPECT_FALSE(pan->crossCheck);
    Release(kCentre);

    // The fingers go down and hold still, and even so the flag is set: a pinch needs no change of
    // gap to stop being a tap.
    Pinch(0);
    EXPECT_TRUE(pan->crossCheck);
}

// ---- freezing ----

TEST_F(CameraTest, EachFreezeFlagStopsPanAndZoom) {
    // The flags belong to two components, the camera's PanZoom and the GameManager, so they are
    // reached through pointers. Each is switched on alone and off again before the next, which
    // shows that any one of them is enough to freeze the view.
    struct Flag {
        const char* name;
        bool* flag;
    } flags[] = {{"isMouseOverUI", &pan->isMouseOverUI},
                 {"isMouseOverUITutorial", &pan->isMouseOverUITutorial},
                 {"isMouseOverPurchasePanel", &gm->isMouseOverPurchasePanel},
                 {"isMouseOverMapWhileMoving", &gm->isMouseOverMapWhileMoving}};
    for (auto f : flags) {
        *f.flag = true;
        Drag(kCentre, kCentre + Vec2{300, 200});
        Pinch(300);
        Lift();
        EXPECT_EQ(CamPos(), (Vec3{0, 0, -10})) << f.name;
        EXPECT_FLOAT_EQ(cam->orthographicSize, 5) << f.name;
        EXPECT_FALSE(pan->crossCheck) << f.name;
        *f.flag = false;
    }
    // OpenPan has to lift the freeze left by this flag; the 192 px drag that follows then moves
    // the view by one unit.
    pan->isMouseOverUI = true;
    pan->OpenPan();
    Drag(kCentre, kCentre + Vec2{-192, 0});
    EXPECT_NEAR(CamPos().x, 1, 1e-3);
}

TEST_F(CameraTest, InsideAHouseTheDragCountsButTheCameraStays) {
    // onlyZoom holds back the camera's movement but not the bookkeeping of the drag: crossCheck is
    // still set, so the gesture is not taken for a tap, and the tutorial is still marked. Pinching
    // works as usual.
    pan->onlyZoom = true;
    Drag(kCentre, kCentre + Vec2{200, 0});
    EXPECT_EQ(CamPos(), (Vec3{0, 0, -10}));
    EXPECT_TRUE(pan->crossCheck);
    EXPECT_EQ(Prefs::GetInt("DragTutorial"), 1);
    Pinch(100);
    EXPECT_NEAR(cam->orthographicSize, 4.6f, 1e-4);
}

TEST_F(CameraTest, PanelsFreezeTheCameraWhileOpen) {
    auto* panel = e.CreateObject("Panel")->AddComponent<game::ShopPanZoomDeactivate>();
    // The panel is given no reference to the camera or the manager; opening and closing it has to
    // set and clear the GameManager's flag by itself.
    panel->PanelOpen();
    EXPECT_TRUE(gm->isMouseOverPurchasePanel);
    Drag(kCentre, kCentre + Vec2{200, 0});
    EXPECT_EQ(CamPos(), (Vec3{0, 0, -10}));
    panel->PanelClose();
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
    Drag(kCentre, kCentre + Vec2{-192, 0});
    EXPECT_NEAR(CamPos().x, 1, 1e-3);
}

TEST_F(CameraTest, PressingAnInterfaceElementFreezesTheCameraUntilRelease) {
    auto* canvasObject = e.CreateObject("Canvas");
    canvasObject->MakeRect();
    canvasObject->AddComponent<engine::Canvas>();
    auto* button = e.CreateObject("Button", canvasObject);
    button->MakeRect().SetSizeDelta({200, 200});
    button->AddComponent<engine::Image>();
    button->AddComponent<game::MouseDownTest>()->_panZoom = pan;

    // The finger is left down so that the flag can be read in the middle of the press. It stays
    // set although the finger has moved 300 px from where it went down.
    Drag(kCentre, kCentre + Vec2{300, 0}, 6, false);
    EXPECT_TRUE(pan->isMouseOverUI);
    EXPECT_EQ(CamPos(), (Vec3{0, 0, -10}));
    Release(kCentre + Vec2{300, 0});
    EXPECT_FALSE(pan->isMouseOverUI);
    // This drag starts 500 px above the centre, clear of the button, so it pans normally.
    Drag(kCentre + Vec2{0, 500}, kCentre + Vec2{-192, 500});
    EXPECT_NEAR(CamPos().x, 1, 1e-3);
}

// ---- bounds ----

TEST_F(CameraTest, BoundsTableByMapAndAreaCount) {
    // Each row gives the bounds for a map and its area count. On VILLAGE, for example, count 1
    // moves the right limit from 7.5 to 22.43, count 2 lowers the bottom from -5.46 to -20.2, and
    // count 3 changes nothing more.
    struct Row {
        Levels level;
        int area;
        float minX, maxX, minY, maxY;
    } rows[] = {
        {Levels::WORLDS, 0, -9.45f, 7.5f, -5.46f, 12.51f},      {Levels::WORLDS, 1, -9.45f, 23.52f, -5.46f, 12.51f},
        {Levels::WORLDS, 2, -9.45f, 23.52f, -21.3f, 12.51f},    {Levels::WORLDS, 3, -9.45f, 23.52f, -21.3f, 12.51f},
        {Levels::VILLAGE, 0, -9.45f, 7.5f, -5.46f, 12.51f},     {Levels::VILLAGE, 1, -9.45f, 22.43f, -5.46f, 12.51f},
        {Levels::VILLAGE, 2, -9.45f, 22.43f, -20.2f, 12.51f},   {Levels::VILLAGE, 3, -9.45f, 22.43f, -20.2f, 12.51f},
        {Levels::CITY, 0, -10.78f, 4.32f, -6.75f, 8.33f},       {Levels::CITY, 1, -10.78f, 15.56f, -6.75f, 8.33f},
        {Levels::CITY, 2, -10.78f, 15.56f, -21.55f, 8.33f},     {Levels::APOCALYPSE, 0, -10.78f, 2.32f, -6.75f, 8.33f},
        {Levels::APOCALYPSE, 1, -10.78f, 15.56f, -6.75f, 8.33f}, {Levels::APOCALYPSE, 2, -10.78f, 15.56f, -21.55f, 8.33f},
        // outside the table: the bounds stay
        {Levels::CITY, 3, 1, 2, 3, 4},                          {Levels::APOCALYPSE, 3, 1, 2, 3, 4},
        {Levels::WORLDS, 4, 1, 2, 3, 4},                        {Levels::VILLAGE, -1, 1, 2, 3, 4},
        {Levels::CITYHARD, 0, 1, 2, 3, 4},
    };
    // CameraClampValue is static and writes through this pointer, so it has to be set before the
    // first call.
    LevelDataManager::panzoom = pan;
    for (const auto& r : rows) {
        game::SceneController::activeLevel(r.level);
        // These values occur in no map's row, so a combination outside the table shows up as
        // bounds left untouched.
        SetBounds(1, 2, 3, 4);
        LevelDataManager::CameraClampValue(r.area);
        SCOPED_TRACE(testing::Message() << int(r.level) << " area " << r.area);
        EXPECT_FLOAT_EQ(pan->_mapMinX, r.minX);
        EXPECT_FLOAT_EQ(pan->_mapMaxX, r.maxX);
        EXPECT_FLOAT_EQ(pan->_mapMinY, r.minY);
        EXPECT_FLOAT_EQ(pan->_mapMaxY, r.maxY);
    }
    // The captured log is emptied first, so the message found below comes from the call with area
    // 7 and not from the rows above.
    engine::Log::ClearCaptured();
    game::SceneController::activeLevel(Levels::APOCALYPSE);
    LevelDataManager::CameraClampValue(7);
    EXPECT_TRUE(engine::Log::Contains("APOCALYPSE"));
}

TEST_F(CameraTest, LShapedRuleWithThreeOpenAreas) {
    // With three areas open the map lacks its lower right corner, and the limits depend on where
    // the view is. Its right edge is x + 2.8125, so x 4.6875 puts it exactly on 7.5. High up and
    // past 7.5, the bottom limit rises to -5.46; low down and left of 7.5, the right limit drops
    // to 7.5. Either way the view cannot slide into the missing corner. On 7.5 itself the upper
    // band still counts as left, while below it no rule applies.
    struct Case {
        Levels level;
        int areas;
        Vec2 camera;
        float maxX, minY; // 100 and -100: unchanged
    } cases[] = {
        {Levels::VILLAGE, 2, {0, 5}, 22.43f, -20.2f},      // upper band, right edge left of 7.5
        {Levels::VILLAGE, 2, {4.6875f, 5}, 22.43f, -20.2f}, // right edge exactly 7.5
        {Levels::VILLAGE, 2, {6, 5}, 22.43f, -5.46f},       // upper band, right edge past 7.5
        {Levels::VILLAGE, 2, {0, -10}, 7.5f, -20.2f},       // left column
        {Levels::VILLAGE, 2, {4.6875f, -10}, 100, -100},    // below, right edge at 7.5: nothing
        {Levels::VILLAGE, 2, {6, -10}, 100, -100},
        {Levels::WORLDS, 2, {0, 5}, 23.52f, -21.3f},
        {Levels::WORLDS, 2, {6, 5}, 23.52f, -5.46f},
        {Levels::WORLDS, 2, {0, -10}, 7.5f, -21.3f},
        {Levels::VILLAGE, 3, {0, 5}, 100, -100},
        {Levels::VILLAGE, 1, {0, 5}, 100, -100},
        {Levels::CITY, 2, {0, 5}, 100, -100},
    };
    for (const auto& c : cases) {
        game::SceneController::activeLevel(c.level);
        Prefs::SetInt("AreaCount", c.areas);
        // The bounds are reset for each case because the rule leaves them alone where it does not
        // apply, and the last case's values would otherwise remain.
        SetBounds(-100, 100, -100, 100);
        cam->transform().SetPosition({c.camera.x, c.camera.y, -10});
        Frames(1);
        SCOPED_TRACE(testing::Message() << int(c.level) << " areas " << c.areas << " at " << c.camera.x << ","
                                        << c.camera.y);
        EXPECT_FLOAT_EQ(pan->_mapMaxX, c.maxX);
        EXPECT_FLOAT_EQ(pan->_mapMinY, c.minY);
    }
}

TEST_F(CameraTest, OnTheVillageADraggedCameraInTheLeftColumnCannotPassSevenAndAHalf) {
    game::SceneController::activeLevel(Levels::VILLAGE);
    Prefs::SetInt("AreaCount", 2);
    LevelDataManager::panzoom = pan;
    LevelDataManager::CameraClampValue(2);
    cam->transform().SetPosition({0, 5, -10});
    Frames(1);
    // Each drag moves the view down 9.375 units, so two take the centre from y 5 to -13.75. The
    // view's bottom is then at -18.75, deep in the left column and still above the limit of -20.2.
    Drag({540, 100}, {540, 1900}); // down by 9.4
    Drag({540, 100}, {540, 1900});
    EXPECT_LT(CamPos().y - 5, -5.46f);
    // The right edge starts at 2.8125, so the first drag alone would bring it to 7.8125, just past
    // the limit. The second checks that pushing on from there gains nothing.
    Drag({1000, 960}, {40, 960}); // right by 5
    Drag({1000, 960}, {40, 960});
    EXPECT_NEAR(CamPos().x + kHalfWidth, 7.5f, 1e-3);
}

// ---- companions ----

TEST_F(CameraTest, ZoomOutAndCameraOffset) {
    auto* follower = e.CreateObject("Follower");
    // The follower starts at z 3 so that the 0 checked at the end shows that CameraOffset sets its
    // depth as well.
    follower->transform().SetPosition({0, 0, 3});
    follower->AddComponent<game::CameraOffset>();
    cam->orthographicSize = 2.3f;
    gm->ZoomOut();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    Drag(kCentre, kCentre + Vec2{-192, 0});
    Frames(1);
    EXPECT_NEAR(follower->transform().position().x, CamPos().x, 1e-5);
    EXPECT_FLOAT_EQ(follower->transform().position().z, 0);
}

TEST_F(CameraTest, TargetMoveFollowsByItsSpeedWithoutBoundsAndNoTutorial) {
    // The freeze flag stops PanZoom but not TargetMove, so the camera stands still and the offset
    // from the pressed point remains one unit. The target therefore moves by the same 0.5 in each
    // frame: 0.5 after one, 2.0 after four.
    pan->isMouseOverUI = true; // only the variant moves
    auto* other = e.CreateObject("Target");
    auto* mover = other->AddComponent<game::TargetMove>();
    mover->cameraSpeed = 0.5f;
    Frames(1);
    e.device().SetMouse(kCentre, true);
    Frames(1);
    e.device().SetMouse(kCentre - Vec2{192, 0}, true); // direction: one world unit right
    Frames(1);
    EXPECT_NEAR(other->transform().position().x, 0.5f, 1e-4);
    Frames(3);
    EXPECT_NEAR(other->transform().position().x, 2.0f, 1e-4);
    EXPECT_TRUE(mover->crossCheck);
    EXPECT_FALSE(Prefs::HasKey("DragTutorial"));
    Release(kCentre);

    // Its L-shaped rule is the village's alone.
    Prefs::SetInt("AreaCount", 2);
    // 100 and -100 mark bounds the rule has not touched: WORLDS must leave them, although
    // PanZoom's own rule covers that map, and VILLAGE must replace them.
    mover->_mapMaxX = 100;
    mover->_mapMinY = -100;
    game::SceneController::activeLevel(Levels::WORLDS);
    Frames(1);
    EXPECT_FLOAT_EQ(mover->_mapMaxX, 100);
    game::SceneController::activeLevel(Levels::VILLAGE);
    Frames(1);
    EXPECT_FLOAT_EQ(mover->_mapMaxX, 22.43f);
    EXPECT_FLOAT_EQ(mover->_mapMinY, -20.2f);
}

TEST_F(CameraTest, TargetMovePinchesTheMainCameraWithoutATutorial) {
    pan->isMouseOverUI = true; // only the variant moves
    auto* mover = e.CreateObject("Target")->AddComponent<game::TargetMove>();
    Frames(1);
    Pinch(100);
    // 4.6 is the result of a single pinch step, so TargetMove alone has resized the main camera
    // while PanZoom was frozen.
    EXPECT_NEAR(cam->orthographicSize, 4.6f, 1e-4);
    EXPECT_TRUE(mover->crossCheck);
    EXPECT_FALSE(Prefs::HasKey("ZoomTutorial"));
    EXPECT_TRUE(zoomHint->activeSelf());
}

// ---- house interiors ----

class HouseCameraTest : public CameraTest {
protected:
    // The base scene comes first because it creates `pan`, which the interior is attached to. The
    // four distances differ, so a mix-up of directions would show in the test. Leaving moveMap2
    // empty checks that start-up copes with a missing interior.
    void Build(engine::Engine& en) override {
        CameraTest::Build(en);
        auto house = testing_support::MakeHouseInterior(en, 8, 7, 6, 5);
        interior = house.object;
        pan->moveMap = house.moveMap; // moveMap2 left empty
    }
    engine::Object* interior = nullptr;
};

TEST_F(HouseCameraTest, TheCameraSetsUpOnlyTheInteriorsItHas) {
    auto* mm = pan->moveMap.Get();
    EXPECT_EQ(mm->_camera.Get(), cam);
    EXPECT_FLOAT_EQ(mm->distRight, 8);
    EXPECT_FLOAT_EQ(mm->distLeft, 7);
    EXPECT_FLOAT_EQ(mm->distUp, 6);
    EXPECT_FLOAT_EQ(mm->distBottom, 5);
    EXPECT_FALSE(pan->moveMap2);
}

// ---- the miss-tap cross ----

class CrossTest : public CameraTest {
protected:
    // The cross starts inactive, so seeing it active means a tap has shown it. The background's
    // tap area covers the whole view, and the item lies at z -1, nearer to the camera at z -10, so
    // a tap on the item reaches it before the background.
    void Build(engine::Engine& en) override {
        CameraTest::Build(en);
        controller.parameters.push_back({"Cross", engine::AnimatorParameterType::Bool});
        engine::AnimatorState idle;
        idle.name = "Idle";
        controller.states.push_back(idle);
        crossObject = en.CreateObject("Cross");
        crossObject->AddComponent<engine::Animator>()->controller = &controller;
        crossObject->SetActive(false);
        auto* background = en.CreateObject("Background");
        background->AddComponent<engine::TapArea>()->size = {100, 100};
        cross = background->AddComponent<game::Cross>();
        cross->_cross = crossObject;
        auto* item = en.CreateObject("Item");
        item->transform().SetPosition({2, 1, -1});
        item->AddComponent<engine::TapArea>();
        itemHits = item->AddComponent<Hits>();
    }
    // Counts the presses that reach the item, which tells a tap that hit it from one that went
    // nowhere.
    struct Hits : engine::Behaviour, engine::PointerDownHandler {
        int downs = 0;
        void OnPointerDown(engine::PointerEvent*) override { ++downs; }
    };
    // Uses the camera as it is at the time of the call, so take the point again after a pan or a
    // zoom.
    Vec2 ScreenOf(Vec3 world) const {
        Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The Animator keeps a pointer to this controller, so it is a member of the fixture and not a
    // local of Build, where it would be gone once the scene had loaded.
    engine::AnimatorController controller;
    engine::Object* crossObject = nullptr;
    game::Cross* cross = nullptr;
    Hits* itemHits = nullptr;
};

TEST_F(CrossTest, ATapThatMissesEveryItemShowsTheCrossForPointThreeSeconds) {
    EXPECT_EQ(game::Cross::Instance.Get(), cross);
    Tap(ScreenOf({-3, 2, 0}));
    ASSERT_TRUE(crossObject->activeSelf());
    Vec3 at = crossObject->transform().position();
    EXPECT_NEAR(at.x, -3, 1e-4);
    EXPECT_NEAR(at.y, 2, 1e-4);
    // The cross is placed at the tapped point but 5 units in front of the camera, not at the depth
    // of the background.
    EXPECT_NEAR(at.z, -10 + 5, 1e-4);
    EXPECT_TRUE(crossObject->GetComponent<engine::Animator>()->GetBool("Cross"));
    Seconds(0.35);
    EXPECT_FALSE(crossObject->activeSelf());
    EXPECT_FALSE(crossObject->GetComponent<engine::Animator>()->GetBool("Cross"));
}

TEST_F(CrossTest, APressOnTheBackgroundClearsCrossCheckAlsoWhileTheCameraIsFrozen) {
    pan->isMouseOverUI = true; // the camera's own press step does not run
    // The flag starts set, as a drag leaves it, so finding it false afterwards means that the
    // background's press cleared it.
    pan->crossCheck = true;
    Tap(ScreenOf({-3, 2, 0}));
    EXPECT_FALSE(pan->crossCheck);
    EXPECT_TRUE(crossObject->activeSelf());
}

TEST_F(CrossTest, NoCrossOnAnItemOnADragOrDuringATutorial) {
    Tap(ScreenOf({2, 1, 0}));
    EXPECT_EQ(itemHits->downs, 1);
    EXPECT_FALSE(crossObject->activeSelf());

    Drag(ScreenOf({-3, 2, 0}), ScreenOf({-2, 2, 0}), 6, false);
    // The finger is lifted by hand and checked one frame later. Release would let 0.3 s pass,
    // about as long as a cross stays visible, so one shown by mistake could be gone before the
    // check.
    e.device().SetMouse(ScreenOf({-2, 2, 0}), false);
    Frames(1);
    EXPECT_FALSE(crossObject->activeSelf());
    Seconds(0.3);

    cross->crossCheckTutorial = true;
    Tap(ScreenOf({-3, -2, 0}));
    EXPECT_FALSE(crossObject->activeSelf());
    cross->crossCheckTutorial = false;
    // The same tap with the tutorial flag off does show the cross, so it was the flag, and not the
    // place of the tap, that held it back above.
    Tap(ScreenOf({-3, -2, 0}));
    EXPECT_TRUE(crossObject->activeSelf());
}

} // namespace
