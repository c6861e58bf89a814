// The map controller's tutorials and hint timers.

#include "core/Managers/GameManager.h"

#include "core/Helpers/Cross.h"
#include "core/Managers/GameManagerParts.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;
using namespace gm_internal;

// The pages wait for tutorialNumber, which is raised elsewhere: the first closes at 2, the second
// at 3, and a jump straight to 3 passes both waits. FirstTutComplete is stored after the last
// page, so a tutorial cut off earlier is not recorded as done.
engine::Routine GameManager::FirstTutorial() {
    co_await engine::Wait{2.5};
    canClickItems = false;
    engine::SetActive(_firstTutorial, true);
    if (Cross::Instance) Cross::Instance->crossCheckTutorial = true;
    // Named awaiters: a routine stopped while waiting must destroy each one once.
    engine::WaitUntil firstPage{[this] { return tutorialNumber > 1; }};
    co_await firstPage;
    engine::SetActive(_firstTutorial, false);
    engine::SetActive(_secondTutorial, true);
    engine::WaitUntil secondPage{[this] { return tutorialNumber > 2; }};
    co_await secondPage;
    for (auto& o : tutorials) engine::SetActive(o, true);
    engine::SetActive(_secondTutorial, false);
    if (_camera) tween::OrthographicSize(*_camera, 5.0f, 0.5f);
    Prefs::SetInt("FirstTutComplete", 1);
    ShowMagnifierCounter();
    if (_panZoom) _panZoom->isMouseOverUITutorial = false;
    if (Cross::Instance) Cross::Instance->crossCheckTutorial = false;
}

// Takes the frame time off dragTimer, so it has to be called once per frame. The flag is stored
// when the hint appears, which makes it show once and turns later calls into an early return.
void GameManager::DragCheck() {
    if (Prefs::GetInt("DragTutorial", 0) != 0) return;
    dragTimer -= engine::Time::deltaTime();
    if (dragTimer <= 0) {
        engine::SetActive(dragTutorial, true);
        Prefs::SetInt("DragTutorial", 1);
    }
}

void GameManager::ZoomCheck() {
    // The zoom countdown runs only while openDragTut is set; showing the hint clears it.
    if (!openDragTut || Prefs::GetInt("ZoomTutorial", 0) != 0) return;
    zoomTimer -= engine::Time::deltaTime();
    if (zoomTimer <= 0) {
        engine::SetActive(zoomTutorial, true);
        openDragTut = false;
        Prefs::SetInt("ZoomTutorial", 1);
    }
}

// On WORLDS the camera travels to the tutorial spot and CloseInteractive follows when it arrives.
// Other maps get the closed controls, clickable items and the stored flag, but no camera move and
// no panel.
void GameManager::InteractiveTutorial(Levels map) {
    Prefs::SetInt("InteractableOpen", 1);
    CloseClickAndButtons();
    canClickItems = true;
    CloseCompassAndMGVisual();
    if (map == Levels::WORLDS) {
        engine::SetActive(interactables, true);
        for (auto& item : interactableItems)
            if (item) item->object().SetActive(true);
        isMouseOverMapWhileMoving = true;
        if (_camera) {
            tween::OrthographicSize(*_camera, 2.64f, 1.0f);
            // Without a target the camera is sent to where it already is, so the move still ends
            // and CloseInteractive is still reached.
            engine::Vec3 to = interactiveTutorialPos ? interactiveTutorialPos->position()
                                                     : _camera->transform().position();
            // The callback holds a Ref instead of a bare this, because the controller may be
            // destroyed during the one-second move; the check then skips the call.
            engine::Ref<GameManager> self(this);
            tween::Move(_camera->transform(), to, 1.0f).WhenDone([self] {
                if (self) self->CloseInteractive();
            });
        } else {
            // No camera means no move to wait for, so the panel opens at once.
            CloseInteractive();
        }
    }
    if (PanZoom::Instance) PanZoom::Instance->crossCheck = false;
}

// Shows the panel, whatever the name suggests, and stores the flag by which CollectableClicked
// knows that the next find ends the tutorial.
void GameManager::CloseInteractive() {
    engine::SetActive(interactiveTutorial, true);
    Prefs::SetInt("InteractiveComplete", 1);
}

} // namespace game
