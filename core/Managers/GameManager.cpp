// The map controller's creation and frames, its camera and purchase-panel buttons, and its fields.

#include "core/Managers/GameManager.h"

#include <cmath>

#include "core/Helpers/OptionalReference.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManagerParts.h"
#include "core/Managers/HouseUI.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "rewards/ChestRewardManager.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;
using namespace gm_internal;

// Collects the references that the other methods test before use, then puts the buttons in their
// starting state. A lookup that finds nothing leaves its reference empty, and creation carries on.
void GameManager::OnCreate() {
    engine::Engine& e = object().engine();
    e.targetFrameRate = 60;
    Instance.Reset(this);
    // The flag is static and outlives a scene, so leaving a map from inside a house would
    // otherwise carry the blocked state into the next one.
    SpecialMissionsClick::specialMissionCanClick = false; // no map starts inside a house

    checkInternetPanel.Reset(e.FindObjectOfType<CheckInternet>(true));
    purchasePanel.Reset(e.FindObjectOfType<PurchasePanel>(false));
    _camera.Reset(e.mainCamera());
    // The pan and zoom component is looked up on the main camera, so _camera has to be set first.
    // Without a camera the reference stays empty.
    _panZoom.Reset(_camera ? _camera->GetComponent<PanZoom>() : nullptr);
    // One lookup serves two references: chestRewardedHolder takes the object, which is shown and
    // hidden, and chestScript takes the component itself. Both stay empty when there is no chest.
    auto* chest = e.FindObjectOfType<ChestRewardManager>(true);
    chestRewardedHolder.Reset(chest ? &chest->object() : nullptr);
    auto* panelButton = e.FindObjectOfType<PanelCloseAndOpen>(true);
    panelDownUpButton.Reset(panelButton ? &panelButton->object() : nullptr);
    chestScript.Reset(chest);

    OpenClickAndButtons(false);

    if (SceneController::activeLevel() == Levels::VILLAGE && SceneController::AorB() == 0 && ufoSpecialMission)
        ufoSpecialMission->enabled = true;

    storyManager.Reset(e.FindObjectOfType<StoryManager>(false));
    // The tutorial step comes from the save, so a reloaded map resumes at the step the last
    // counted tap reached.
    tutorialNumber = Prefs::GetInt("TutorialNumber", 0);

    // With the flag unset the three buttons start hidden. FirstFrameRoutine shows them a second
    // later, except on the normal WORLDS map, where this choice stands.
    bool menuOpen = Prefs::GetInt("MainMenuOpen", 0) == 1;
    engine::SetActive(homeButton, menuOpen);
    engine::SetActive(shopButton, menuOpen);
    engine::SetActive(chestRewardedHolder, menuOpen);
}

void GameManager::OnFirstFrame() { StartRoutine(FirstFrameRoutine()); }

// Runs in two halves around a one-second wait: the first blocks item taps and sets up the camera
// and progress text, the second lifts the block and shows what the save says is open.
engine::Routine GameManager::FirstFrameRoutine() {
    // True means blocked here, so items ignore taps until the flag is cleared after the wait.
    canClickItems = true;
    // Runs on scene 1 until FirstTutComplete is stored. The setup event is raised first, so its
    // listeners have run before the tutorial routine starts.
    if (Prefs::GetInt("FirstTutComplete", 0) == 0 && SceneNumber() == 1) {
        EventManager::SpecialSkillsSetup.Raise();
        StartRoutine(FirstTutorial());
    }
    if (_camera) _camera->orthographicSize = 5;
    // Reading the count here also loads _totalItemCount from the save. The count's setter compares
    // that field with the map's total, so without a read it would still be judging by the initial
    // 0.
    WriteProgressText(TotalItemCount(), _numberOfItems);

    co_await engine::Wait{1.0};

    canClickItems = false;
    if (NormalScene() && RecordType() == Levels::WORLDS) {
        bool open = Prefs::GetInt("InteractableOpen", 0) == 1;
        engine::SetActive(interactables, open);
        // With the interactive items open, one already found (IsFoundedSelf() is 1) stays hidden
        // and the others appear. With them closed, every item is switched off whatever its found
        // state.
        for (auto& item : interactableItems) {
            if (!item) continue;
            item->object().SetActive(open ? item->IsFoundedSelf() != 1 : false);
        }
    } else {
        engine::SetActive(homeButton, true);
        engine::SetActive(chestRewardedHolder, true);
        engine::SetActive(shopButton, true);
    }
    // Until the flag is stored as 1, this routine leaves both objects as they are.
    if (Prefs::GetInt("DiamondHolderButton", 0) == 1) {
        engine::SetActive(diamondHolderButton, true);
        engine::SetActive(plusSignDiamondHolder, true);
    }
}

// Handles the press first, then the development zoom keys, the hint timers and the connection
// panel. The hint checks therefore already see a tutorial step advanced in the same frame.
void GameManager::OnFrame() {
    using engine::Input;
    using engine::Key;
    if (Input::GetMouseButtonDown(0)) {
        // Presses move steps 1 to 4 forward and save each move, so a press at 4 stores 5 and later
        // ones change nothing. Step 0 never advances here; something else has to set 1.
        if (tutorialNumber >= 1 && tutorialNumber <= 4) {
            ++tutorialNumber;
            Prefs::SetInt("TutorialNumber", tutorialNumber);
        }
        engine::SetActive(_circleInstantiated, false);
        // The flag is cleared before the popup is destroyed, so one permission destroys one popup
        // and the next popup needs the flag set again.
        if (canPopupDestroy && _popUpItem) {
            canPopupDestroy = false;
            engine::Destroy(_popUpItem.Get());
        }
    }

    if (DevelopmentMode() && _camera) {
        // Moves the camera size by 0.05 a frame while the key is held. A size within 0.05 of the
        // target snaps to it: 4.98 becomes 5 instead of overshooting to 5.03 and swinging back and
        // forth. Going from 2 to 5 takes about 60 frames, roughly a second at the target frame
        // rate. Each held frame also stores the ZoomTutorial flag.
        auto stepToward = [this](float target) {
            float& size = _camera->orthographicSize;
            if (std::fabs(size - target) <= 0.05f)
                size = target;
            else
                size += size < target ? 0.05f : -0.05f;
            Prefs::SetInt("ZoomTutorial", 1);
        };
        if (Input::GetKey(Key::Z)) stepToward(5.0f);
        if (Input::GetKey(Key::X)) stepToward(2.0f);
    }

    // The zoom and drag checks wait for step 3, so their hints cannot overlap the first steps.
    if (tutorialNumber > 2) {
        ZoomCheck();
        DragCheck();
    }

    if (checkInternetPanel) {
        auto& panel = checkInternetPanel->object();
        // While offline, the panel and the pan and zoom block are set again every frame, so
        // nothing else can lift them for longer than a frame.
        if (!object().engine().internetReachable) {
            panel.SetActive(true);
            isMouseOverPurchasePanel = true;
        } else if (panel.activeSelf()) {
            // The block is lifted only in the frame that finds the panel still open. Clearing it
            // on every online frame would also undo a block that other code set through the same
            // flag.
            isMouseOverPurchasePanel = false;
            panel.SetActive(false);
        }
    }
}

void GameManager::ZoomOut() {
    if (_camera) _camera->orthographicSize = 5;
}

void GameManager::ExitPurchasePanel() {
    if (purchasePanel) purchasePanel->ClosePurchasePanel();
    // The flag is cleared even when no panel was found, so pan and zoom cannot stay blocked for
    // lack of one.
    isMouseOverPurchasePanel = false;
}

void GameManager::OpenCompassClaimPopup() {
    if (compassPopup) compassPopup->SetActive(true);
}

void GameManager::CloseCompassPopup() {
    if (compassPopup) compassPopup->SetActive(false);
}

// Registers the fields and methods by name, then lists the references that may be empty and when.
// The second part uses the same strings, so a renamed field must change in both. ActiveMoveMap has
// two overloads, so the cast is needed to pick the one taking an interior object.
void GameManager::Reflect(engine::TypeInfo<GameManager>& t) {
    t.Field("_progressBar", &GameManager::_progressBar)
        .Field("_progressBarText", &GameManager::_progressBarText)
        .Field("_progressBarNextAreaText", &GameManager::_progressBarNextAreaText)
        .Field("_newAreaPanel", &GameManager::_newAreaPanel)
        .Field("_newAreaPanelBeach", &GameManager::_newAreaPanelBeach)
        .Field("_newAreaPanelBeach2", &GameManager::_newAreaPanelBeach2)
        .Field("_clouds", &GameManager::_clouds)
        .Field("_cloudsBeach", &GameManager::_cloudsBeach)
        .Field("_cloudsBeach1", &GameManager::_cloudsBeach1)
        .Field("_cloudsAnimator", &GameManager::_cloudsAnimator)
        .Field("_cloudsAnimatorBeach", &GameManager::_cloudsAnimatorBeach)
        .Field("_cameraCloudPos", &GameManager::_cameraCloudPos)
        .Field("_beachPos", &GameManager::_beachPos)
        .Field("onTopHouseUI", &GameManager::onTopHouseUI)
        .Field("storyMenuButton", &GameManager::storyMenuButton)
        .Field("homeButton", &GameManager::homeButton)
        .Field("shopButton", &GameManager::shopButton)
        .Field("diamondHolderButton", &GameManager::diamondHolderButton)
        .Field("plusSignDiamondHolder", &GameManager::plusSignDiamondHolder)
        .Field("houseShine", &GameManager::houseShine)
        .Field("_compassNumbers", &GameManager::_compassNumbers)
        .Field("compassPopup", &GameManager::compassPopup)
        .Field("trailVFX", &GameManager::trailVFX)
        .Field("_confettiItem", &GameManager::_confettiItem)
        .Field("itemClick", &GameManager::itemClick)
        .Field("speed", &GameManager::speed)
        .Field("specialMissionClick", &GameManager::specialMissionClick)
        .Field("_homeButtonSound", &GameManager::_homeButtonSound)
        .Field("nextMapPanel", &GameManager::nextMapPanel)
        .Field("nextMapExtremePanel", &GameManager::nextMapExtremePanel)
        .Field("cloudsOpening", &GameManager::cloudsOpening)
        .Field("houseUI", &GameManager::houseUI)
        .Field("houseItems", &GameManager::houseItems)
        .Field("houseItems2", &GameManager::houseItems2)
        .Field("house2SavedItems", &GameManager::house2SavedItems)
        .Field("house3SavedItems", &GameManager::house3SavedItems)
        .Field("allScrollContent", &GameManager::allScrollContent)
        .Field("contentsThatCloseInHouse", &GameManager::contentsThatCloseInHouse)
        .Field("contentsThatCloseInHouse2", &GameManager::contentsThatCloseInHouse2)
        .Field("tempList", &GameManager::tempList)
        .Field("houseTutorial", &GameManager::houseTutorial)
        .Field("pinchTutorial", &GameManager::pinchTutorial)
        .Field("ufoSpecialMission", &GameManager::ufoSpecialMission)
        .Field("_firstTutorial", &GameManager::_firstTutorial)
        .Field("_secondTutorial", &GameManager::_secondTutorial)
        .Field("tutorials", &GameManager::tutorials)
        .Field("interactiveTutorial", &GameManager::interactiveTutorial)
        .Field("interactables", &GameManager::interactables)
        .Field("interactableItems", &GameManager::interactableItems)
        .Field("interactiveTutorialPos", &GameManager::interactiveTutorialPos)
        .Field("zoomTutorial", &GameManager::zoomTutorial)
        .Field("dragTutorial", &GameManager::dragTutorial)
        .Field("zoomTimer", &GameManager::zoomTimer)
        .Field("dragTimer", &GameManager::dragTimer)
        .Method("MoveToVillageScene", &GameManager::MoveToVillageScene)
        .Method("MovetoMainCor", &GameManager::MovetoMainCor)
        .Method("NextArea", &GameManager::NextArea)
        .Method("ProgressCircle", &GameManager::ProgressCircle)
        .Method("CloseClickAndButtons", &GameManager::CloseClickAndButtons)
        .Method("OpenClickAndButtons", &GameManager::OpenClickAndButtons)
        .Method("CloseInteractive", &GameManager::CloseInteractive)
        .Method("ZoomOut", &GameManager::ZoomOut)
        .Method("ExitPurchasePanel", &GameManager::ExitPurchasePanel)
        .Method("OpenCompassClaimPopup", &GameManager::OpenCompassClaimPopup)
        .Method("CloseCompassPopup", &GameManager::CloseCompassPopup)
        .Method("HouseIn", &GameManager::HouseIn)
        .Method("ActiveMoveMap", static_cast<void (GameManager::*)(engine::Object*)>(&GameManager::ActiveMoveMap))
        .Method("HouseOff", &GameManager::HouseOff)
        .Method("CloudsAndCameraMove", &GameManager::CloudsAndCameraMove)
        .Method("CloudsAndCameraMoveBeach", &GameManager::CloudsAndCameraMoveBeach)
        .Method("BeachComplete", &GameManager::BeachComplete);
    using GM = GameManager;
    // True only when all three references are empty. A map with _clouds set but _cloudsAnimator
    // missing gets false, so a half-wired reveal is not excused. The beach test below works the
    // same way over its four fields.
    auto noCloudReveal = [](const GM& g) { return !g._clouds && !g._cloudsAnimator && !g._cameraCloudPos; };
    auto noBeachReveal = [](const GM& g) {
        return !g._cloudsBeach && !g._cloudsBeach1 && !g._cloudsAnimatorBeach && !g._beachPos;
    };
    auto noHouse = [](const GM&) { return !scene_has::House(1); };
    // Asks only about a second house and does not itself prove there is a first one; noHouse
    // covers the fields of the first.
    auto oneHouse = [](const GM&) { return !scene_has::House(2); };
    auto notWorlds = [](const GM&) { return scene_has::Number() != 1; };
    // The unary plus turns each captureless lambda into a plain function pointer. A lambda that
    // captured something would not compile here.
    for (const char* f : {"_clouds", "_cloudsAnimator", "_cameraCloudPos"})
        OptionalReference(t, f, "a map whose first area opens without the cloud reveal leaves all three empty", +noCloudReveal);
    for (const char* f : {"_cloudsBeach", "_cloudsBeach1", "_cloudsAnimatorBeach", "_beachPos"})
        OptionalReference(t, f, "a map whose second area opens without the beach reveal leaves all four empty", +noBeachReveal);
    for (const char* f : {"houseUI", "houseTutorial", "houseShine", "pinchTutorial", "houseItems", "house2SavedItems",
                          "contentsThatCloseInHouse", "allScrollContent", "onTopHouseUI"})
        OptionalReference(t, f, "a map without houses", +noHouse);
    for (const char* f : {"houseItems2", "house3SavedItems", "contentsThatCloseInHouse2"})
        OptionalReference(t, f, "a map with one house", +oneHouse);
    for (const char* f : {"_firstTutorial", "_secondTutorial", "interactableItems", "interactiveTutorialPos"})
        OptionalReference(t, f, "the first and the interactive tutorial run on WORLDS only", +notWorlds);
    // These two pass no condition, so their reasons hold for every map. HouseIn overwrites
    // tempList on each entry, so a value set in the scene does not last.
    OptionalReference(t, "tutorials", "hints shown after the first tutorial; the maps show none besides its pages");
    OptionalReference(t, "tempList", "the code fills it with the contents a house hides when the house opens");
    OptionalReference(t, "ufoSpecialMission", "the ufo mission flies on VILLAGE only",
                      +[](const GM&) { return scene_has::Number() != 2; });
    OptionalReference(t, "storyMenuButton", "a map without stories has no cases button to show",
                      +[](const GM&) { return !scene_has::Stories(); });
    OptionalReference(t, "specialMissionClick", "only a story character's tap plays it",
                      +[](const GM&) { return !scene_has::StoryCharacters(); });
}

} // namespace game
