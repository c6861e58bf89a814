#pragma once
// The controller of a map scene: found-item and area counts, the progress bar, the lists of
// items still hidden in the open areas, the map screen's buttons and interface flags.
#include <string>
#include <vector>

#include "core/Managers/SceneController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Image;
class ParticleEffect;
class TapArea;
class Text;
} // namespace engine

namespace game {

class CheckInternet;
class ChestRewardManager;
class House2ItemSave;
class HouseUI;
class ItemTrailVFX;
class MoveMap;
class PanZoom;
class PurchasePanel;
class StoryManager;
class StoryMenuButtonSmall;
class TapAndCollectItems;
struct LevelDatasBase;

class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> Instance;

    float _totalItemCount = 0;
    int _areaCount = 0;
    float _numberOfItems = 0;

    std::vector<engine::Ref<TapAndCollectItems>> itemListAll;
    std::vector<engine::Ref<TapAndCollectItems>> itemList1, itemList2, itemList3, itemList4;

    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Text> _progressBarText;
    engine::Ref<engine::Text> _progressBarNextAreaText;
    engine::Ref<engine::Object> _newAreaPanel, _newAreaPanelBeach, _newAreaPanelBeach2;
    engine::Ref<engine::Object> _clouds;
    engine::Ref<engine::Object> _cloudsBeach, _cloudsBeach1;
    engine::Ref<engine::Animator> _cloudsAnimator, _cloudsAnimatorBeach;
    engine::Ref<engine::Transform> _cameraCloudPos, _beachPos;
    engine::Ref<engine::Object> onTopHouseUI;
    engine::Ref<StoryManager> storyManager;
    engine::Ref<StoryMenuButtonSmall> storyMenuButton;
    engine::Ref<engine::Object> homeButton, shopButton;
    engine::Ref<engine::Object> chestRewardedHolder;
    engine::Ref<ChestRewardManager> chestScript;
    engine::Ref<engine::Object> panelDownUpButton;
    engine::Ref<engine::Object> diamondHolderButton, plusSignDiamondHolder;
    engine::Ref<engine::Object> houseShine;
    engine::Ref<PurchasePanel> purchasePanel;
    engine::Ref<engine::Object> _compassNumbers;
    engine::Ref<engine::Object> compassPopup;
    engine::Ref<CheckInternet> checkInternetPanel;
    engine::Ref<PanZoom> _panZoom;
    engine::Ref<engine::Camera> _camera;

    bool canClickItems = false;             // true blocks item taps
    bool isMouseOverPurchasePanel = false;  // true blocks pan and zoom
    bool isMouseOverMapWhileMoving = false; // true blocks pan and zoom during camera moves
    bool canHouseClick = false;             // true blocks house taps
    bool canPopupDestroy = false;
    engine::Ref<engine::Object> _popUpItem;
    engine::Ref<engine::Object> _circleInstantiated;
    engine::Ref<engine::Object> _circleCompassInstantiated;

    engine::Ref<ItemTrailVFX> trailVFX; // template
    engine::Ref<engine::ParticleEffect> _confettiItem;
    engine::Ref<engine::AudioSource> itemClick;
    float speed = 0;
    engine::Ref<engine::AudioSource> specialMissionClick;
    engine::Ref<engine::AudioSource> _homeButtonSound;
    engine::Ref<engine::Object> nextMapPanel, nextMapExtremePanel;
    engine::Ref<engine::Object> cloudsOpening;

    bool house1Active = false, house2Active = false;
    bool houseOn = false;
    engine::Ref<HouseUI> houseUI;
    std::vector<engine::Ref<TapAndCollectItems>> houseItems, houseItems2;
    std::vector<engine::Ref<House2ItemSave>> house2SavedItems, house3SavedItems;
    std::vector<engine::Ref<House2ItemSave>> houseItemsRunTime, houseItems2RunTime;
    std::vector<engine::Ref<engine::Object>> allScrollContent, contentsThatCloseInHouse, contentsThatCloseInHouse2,
        tempList;
    engine::Ref<MoveMap> activeMoveMap;
    engine::Ref<engine::Object> houseTutorial, pinchTutorial;
    engine::Ref<engine::TapArea> ufoSpecialMission;

    int tutorialNumber = 0;
    engine::Ref<engine::Object> _firstTutorial, _secondTutorial;
    std::vector<engine::Ref<engine::Object>> tutorials;
    engine::Ref<engine::Object> interactiveTutorial, interactables;
    std::vector<engine::Ref<TapAndCollectItems>> interactableItems;
    engine::Ref<engine::Transform> interactiveTutorialPos;
    engine::Ref<engine::Object> zoomTutorial, dragTutorial;
    float zoomTimer = 45;
    float dragTimer = 30;
    bool openDragTut = false;

    // "TotalItemCount" + suffix. Every read refreshes _totalItemCount.
    float TotalItemCount();
    void TotalItemCount(float value);
    // "AreaCount" + suffix on scenes 1 to 4; fixed on the hard scenes.
    int AreaCount();
    void AreaCount(int value);

    void FillItemLists(const std::vector<engine::Ref<engine::Transform>>& areaParents);
    void AreaSettingsOnStart();
    void CollectableClicked(const std::string& tag);
    void RemoveItemFromLists(TapAndCollectItems* item);
    void NextArea();
    void ProgressCircle();
    void CloseClickAndButtons();
    void OpenClickAndButtons(bool onlyCloud);

    // Level end and the way on to the next map.
    void EndLevel();
    // The level-end panels' button: marks this map all-clear and enters the next one.
    void MoveToVillageScene();
    // The home button: back to the start scene.
    void MovetoMainCor();

    // All-clear flags (1: the map was left through its level-end panel), over the chain table's keys.
    static int worldsAllClear();
    static void worldsAllClear(int value);
    static int villageAllClear();
    static void villageAllClear(int value);
    static int cityAllClear();
    static void cityAllClear(int value);
    static int apocalypseAllClear();
    static void apocalypseAllClear(int value);
    static int alphabetAllClear();
    static void alphabetAllClear(int value);
    static int ballonsAllClear();
    static void ballonsAllClear(int value);
    static int peopleAllClear();
    static void peopleAllClear(int value);
    static int barrelsAllClear();
    static void barrelsAllClear(int value);
    static int cityHardAllClear();
    static void cityHardAllClear(int value);
    static int villageHardAllClear();
    static void villageHardAllClear(int value);
    static int worldsHardAllClear();
    static void worldsHardAllClear(int value);
    static int apocalypseHardAllClear();
    static void apocalypseHardAllClear(int value);

    // Houses: enter house 1 (0) or house 2 (any other number), leave, the interior the
    // magnifier centres (scene data names the interior object carrying the MoveMap).
    void HouseIn(int houseCount);
    void ActiveMoveMap(MoveMap* movemap);
    void ActiveMoveMap(engine::Object* interior);
    void HouseOff();
    // House 1 entered with the house tutorial shown and the map's buttons hidden.
    void EnterHouseWithTutorial();

    // Area reveals: the first extra area's clouds, the second's (beach), and what ends the
    // beach reveal on WORLDS.
    void CloudsAndCameraMove();
    void CloudsAndCameraMoveBeach();
    void BeachComplete();

    // Camera and purchase panel.
    void ZoomOut();
    void ExitPurchasePanel();
    void OpenCompassClaimPopup();
    void CloseCompassPopup();

    // Tutorials and hint timers.
    engine::Routine FirstTutorial();
    void ZoomCheck();
    void DragCheck();
    void InteractiveTutorial(SceneController::Levels map);
    void CloseInteractive();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<GameManager>& t);

    // The loaded map's record and its key suffix (empty without a record).
    static const LevelDatasBase* Record();
    static std::string Suffix();
    // Development keys act only while this is on.
    static bool DevelopmentMode();

private:
    engine::Routine FirstFrameRoutine();
    engine::Routine CloudReveal();
    engine::Routine BeachReveal();
    // Camera to `target` (when set) over 2 s, map frozen, hint buttons shown.
    void StartRevealMove(const engine::Ref<engine::Transform>& target);
    engine::Async ClearAllInLevel();
    engine::Routine MoveToNextScene();
    engine::Routine MovetoMain();
    void WriteProgressText(float count, float threshold);
    // areaItemNumbers[index]; past the record's end the last entry (logged).
    float AreaThreshold(int index) const;
    void JoinUnfound(std::vector<engine::Ref<TapAndCollectItems>>& list);
};

// Marks the no-internet panel; the controller finds it by type.
class CheckInternet : public engine::Behaviour {};

} // namespace game
