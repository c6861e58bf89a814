#include "core/Managers/GameManager.h"
#include "core/Helpers/SaveValues.h"
#include "core/MapChain.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers/Cross.h"
#include "core/Helpers/OptionalReference.h"
#include "core/UI/House2ItemSave.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MainMenuManager.h"
#include "core/UI/PurchasePanel.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/ShopManager.h"
#include "core/Managers/HouseUI.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "platform/engine/UiButton.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/Review.h"

namespace game {

using engine::Prefs;
using Levels = SceneController::Levels;

namespace {

int SceneNumber() {
    auto* e = engine::Engine::TryCurrent();
    return e ? e->activeSceneNumber() : -1;
}

bool NormalScene() {
    int s = SceneNumber();
    return s >= 1 && s <= 4;
}

bool StoryScene() {
    int s = SceneNumber();
    return s >= 1 && s <= 3;
}

bool HardScene() {
    int s = SceneNumber();
    return s >= 5 && s <= 8;
}

void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

template <class C>
void ShowObjectOf(const engine::Ref<C>& c, bool on) {
    if (c) c->object().SetActive(on);
}

Levels RecordType() {
    auto* r = GameManager::Record();
    return r ? r->levelType : SceneController::activeLevel();
}

int RecordTotal() {
    auto* r = GameManager::Record();
    return r ? r->TotalItemCountOnScene : 0;
}

void SetCantClickSkills(bool value) {
    if (ShopManager::Instance) ShopManager::Instance->cantClickSkills = value;
}

void CloseCompassAndMGVisual() {
    if (ShopManager::Instance) ShopManager::Instance->CloseCompassAndMGVisual();
}

void ShowMagnifierCounter() {
    if (!ShopManager::Instance) return;
    auto& numbers = ShopManager::Instance->_mGlassNumbers;
    if (numbers && numbers->parent()) numbers->parent()->SetActive(true);
}

void SendCustomEvent(const std::string& name) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->CustomEvent(name);
}

} // namespace

// ---------------- record and keys ----------------

const LevelDatasBase* GameManager::Record() { return LevelDataManager::currentLevelData; }

std::string GameManager::Suffix() {
    auto* r = Record();
    return r ? r->prefNameForItems : std::string();
}

bool GameManager::DevelopmentMode() {
    auto* s = services::Services::TryCurrent();
    return s && s->developmentMode();
}

float GameManager::AreaThreshold(int index) const {
    auto* r = Record();
    if (!r || r->areaItemNumbers.empty()) {
        engine::Log::Warning("Level record has no area thresholds");
        return 0;
    }
    if (index < 0) index = 0;
    auto n = static_cast<int>(r->areaItemNumbers.size());
    if (index >= n) {
        engine::Log::Warning("Area threshold " + std::to_string(index) + " is past the level record's " +
                             std::to_string(n) + " entries; using the last one");
        index = n - 1;
    }
    return static_cast<float>(r->areaItemNumbers[static_cast<std::size_t>(index)]);
}

// ---------------- persisted counts ----------------

float GameManager::TotalItemCount() {
    _totalItemCount = Prefs::GetFloat("TotalItemCount" + Suffix(), 0.0f);
    return _totalItemCount;
}

void GameManager::TotalItemCount(float value) {
    float total = static_cast<float>(RecordTotal());
    if (_totalItemCount >= total) return;
    _totalItemCount = value;
    Prefs::SetFloat("TotalItemCount" + Suffix(), value);

    int scene = SceneNumber();
    if (value == 3.0f && StoryScene()) ShowObjectOf(storyMenuButton, true);
    if (StoryScene() && storyManager) storyManager->CheckStory(static_cast<int>(value));

    float t = AreaThreshold(AreaCount());
    WriteProgressText(value, t);

    Levels type = RecordType();
    if (value > 45 && type == Levels::WORLDS) MagnifierTutorial::resetMagnifierTutorial.Raise();
    if (value >= total - 5) MainMenuManager::OpenNextLevelLock(type);
    if (value >= total) EndLevel();
    if (Prefs::GetInt("InteractiveComplete", 0) == 0 && value == 15.0f) InteractiveTutorial(Levels::WORLDS);
    if (scene >= 1 && scene <= 4 && value != total && value == t) NextArea();
    ProgressCircle();
}

int GameManager::AreaCount() {
    // Areas 0 to the record's last threshold.
    auto* r = Record();
    int last = r && !r->areaItemNumbers.empty() ? static_cast<int>(r->areaItemNumbers.size()) - 1 : INT_MAX;
    _areaCount = SaveInt("AreaCount" + Suffix(), 0, 0, last);
    switch (SceneNumber()) {
    case 5:
    case 8:
        return 2;
    case 6:
    case 7:
        return 3;
    default:
        return _areaCount;
    }
}

void GameManager::AreaCount(int value) {
    _areaCount = value;
    Prefs::SetInt("AreaCount" + Suffix(), value);
}

// ---------------- creation and frames ----------------

void GameManager::OnCreate() {
    engine::Engine& e = object().engine();
    e.targetFrameRate = 60;
    Instance.Reset(this);
    SpecialMissionsClick::specialMissionCanClick = false; // no map starts inside a house

    checkInternetPanel.Reset(e.FindObjectOfType<CheckInternet>(true));
    purchasePanel.Reset(e.FindObjectOfType<PurchasePanel>(false));
    _camera.Reset(e.mainCamera());
    _panZoom.Reset(_camera ? _camera->GetComponent<PanZoom>() : nullptr);
    auto* chest = e.FindObjectOfType<ChestRewardManager>(true);
    chestRewardedHolder.Reset(chest ? &chest->object() : nullptr);
    auto* panelButton = e.FindObjectOfType<PanelCloseAndOpen>(true);
    panelDownUpButton.Reset(panelButton ? &panelButton->object() : nullptr);
    chestScript.Reset(chest);

    OpenClickAndButtons(false);

    if (SceneController::activeLevel() == Levels::VILLAGE && SceneController::AorB() == 0 && ufoSpecialMission)
        ufoSpecialMission->enabled = true;

    storyManager.Reset(e.FindObjectOfType<StoryManager>(false));
    tutorialNumber = Prefs::GetInt("TutorialNumber", 0);

    bool menuOpen = Prefs::GetInt("MainMenuOpen", 0) == 1;
    Show(homeButton, menuOpen);
    Show(shopButton, menuOpen);
    Show(chestRewardedHolder, menuOpen);
}

void GameManager::OnFirstFrame() { StartRoutine(FirstFrameRoutine()); }

engine::Routine GameManager::FirstFrameRoutine() {
    canClickItems = true;
    if (Prefs::GetInt("FirstTutComplete", 0) == 0 && SceneNumber() == 1) {
        EventManager::SpecialSkillsSetup.Raise();
        StartRoutine(FirstTutorial());
    }
    if (_camera) _camera->orthographicSize = 5;
    WriteProgressText(TotalItemCount(), _numberOfItems);

    co_await engine::Wait{1.0};

    canClickItems = false;
    if (NormalScene() && RecordType() == Levels::WORLDS) {
        bool open = Prefs::GetInt("InteractableOpen", 0) == 1;
        Show(interactables, open);
        for (auto& item : interactableItems) {
            if (!item) continue;
            item->object().SetActive(open ? item->IsFoundedSelf() != 1 : false);
        }
    } else {
        Show(homeButton, true);
        Show(chestRewardedHolder, true);
        Show(shopButton, true);
    }
    if (Prefs::GetInt("DiamondHolderButton", 0) == 1) {
        Show(diamondHolderButton, true);
        Show(plusSignDiamondHolder, true);
    }
}

void GameManager::OnFrame() {
    using engine::Input;
    using engine::Key;
    if (Input::GetMouseButtonDown(0)) {
        if (tutorialNumber >= 1 && tutorialNumber <= 4) {
            ++tutorialNumber;
            Prefs::SetInt("TutorialNumber", tutorialNumber);
        }
        Show(_circleInstantiated, false);
        if (canPopupDestroy && _popUpItem) {
            canPopupDestroy = false;
            engine::Destroy(_popUpItem.Get());
        }
    }

    if (DevelopmentMode() && _camera) {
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

    if (tutorialNumber > 2) {
        ZoomCheck();
        DragCheck();
    }

    if (checkInternetPanel) {
        auto& panel = checkInternetPanel->object();
        if (!object().engine().internetReachable) {
            panel.SetActive(true);
            isMouseOverPurchasePanel = true;
        } else if (panel.activeSelf()) {
            isMouseOverPurchasePanel = false;
            panel.SetActive(false);
        }
    }
}

// ---------------- lists and areas ----------------

void GameManager::FillItemLists(const std::vector<engine::Ref<engine::Transform>>& areaParents) {
    auto fill = [](const engine::Ref<engine::Transform>& parent, std::vector<engine::Ref<TapAndCollectItems>>& list,
                   bool includeInactive) {
        if (!parent) return;
        for (auto* item : parent->object().GetComponentsInChildren<TapAndCollectItems>(includeInactive))
            if (item->IsFoundedSelf() != 1) list.emplace_back(item);
    };
    if (areaParents.empty()) return;
    fill(areaParents[0], itemList1, false);
    if (HardScene()) return;
    if (areaParents.size() > 1) fill(areaParents[1], itemList2, true);
    if (areaParents.size() > 2) fill(areaParents[2], itemList3, true);
    if (areaParents.size() == 4) fill(areaParents[3], itemList4, true);
}

void GameManager::JoinUnfound(std::vector<engine::Ref<TapAndCollectItems>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const engine::Ref<TapAndCollectItems>& i) { return !i || i->IsFoundedSelf() == 1; }),
               list.end());
    itemListAll.insert(itemListAll.end(), list.begin(), list.end());
}

void GameManager::AreaSettingsOnStart() {
    Levels type = RecordType();
    auto join = [this](std::vector<engine::Ref<TapAndCollectItems>>& l) {
        itemListAll.insert(itemListAll.end(), l.begin(), l.end());
    };
    auto hideIfActive = [](const engine::Ref<engine::Object>& o) {
        if (o && o->activeSelf()) o->SetActive(false);
    };
    int area = AreaCount();
    switch (area) {
    case 0:
        join(itemList1);
        _numberOfItems = AreaThreshold(0);
        break;
    case 1:
        join(itemList1);
        join(itemList2);
        _numberOfItems = AreaThreshold(1);
        Show(_clouds, false);
        break;
    case 2:
        join(itemList1);
        join(itemList2);
        join(itemList3);
        _numberOfItems = AreaThreshold(2);
        Show(onTopHouseUI, true);
        Show(_cloudsBeach, false);
        Show(_cloudsBeach1, false);
        hideIfActive(_clouds);
        if (type == Levels::CITY && _progressBarNextAreaText) _progressBarNextAreaText->text = "Next Map";
        break;
    case 3:
        join(itemList1);
        join(itemList2);
        join(itemList3);
        join(itemList4);
        _numberOfItems = AreaThreshold(3);
        Show(_cloudsBeach, false);
        Show(_cloudsBeach1, false);
        hideIfActive(_clouds);
        if ((type == Levels::VILLAGE || type == Levels::WORLDS) && _progressBarNextAreaText)
            _progressBarNextAreaText->text = "Next Map";
        break;
    default:
        break;
    }

    WriteProgressText(TotalItemCount(), _numberOfItems);
    LevelDataManager::CameraClampValue(AreaCount());
    ProgressCircle();
    ShowObjectOf(storyMenuButton, TotalItemCount() >= 3);

    for (auto& marker : house2SavedItems)
        if (marker && marker->Found() != 1) houseItemsRunTime.push_back(marker);
    if (type == Levels::VILLAGE)
        for (auto& marker : house3SavedItems)
            if (marker && marker->Found() != 1) houseItems2RunTime.push_back(marker);

    if (NormalScene() && houseUI) houseUI->Initialize();

    if (type == Levels::VILLAGE && TotalItemCount() >= 45 && Prefs::GetInt("LadyAlienCompp", 0) == 0 &&
        ufoSpecialMission)
        ufoSpecialMission->enabled = true;

    if (HardScene()) WriteProgressText(_totalItemCount, static_cast<float>(RecordTotal()));
}

void GameManager::CollectableClicked(const std::string& /*tag*/) {
    if (Prefs::GetInt("InteractiveComplete", 0) == 1 && Prefs::GetInt("justOnceForInterTut", 0) == 0) {
        ShowObjectOf(storyMenuButton, true);
        isMouseOverPurchasePanel = false;
        isMouseOverMapWhileMoving = false;
        SetCantClickSkills(false);
        ShowMagnifierCounter();
        Show(interactiveTutorial, false);
        Prefs::SetInt("justOnceForInterTut", 1);
    }
    // The count rises whether or not this scene has an analytics sender.
    if (AnalyticsManager::instance) AnalyticsManager::instance->LevelComplete();
    TotalItemCount(TotalItemCount() + 1);
    if (AnalyticsManager::instance) AnalyticsManager::instance->LevelStart();
}

void GameManager::RemoveItemFromLists(TapAndCollectItems* item) {
    itemListAll.erase(std::remove_if(itemListAll.begin(), itemListAll.end(),
                                     [item](const engine::Ref<TapAndCollectItems>& i) { return i.Get() == item; }),
                      itemListAll.end());
    EventManager::UpdateCompassItem.Raise();
}

void GameManager::NextArea() {
    CloseClickAndButtons();
    AreaCount(engine::SaturatingAdd(AreaCount(), 1));
    CloseCompassAndMGVisual();

    Levels type = RecordType();
    if (type == Levels::WORLDS || type == Levels::VILLAGE) {
        std::string key = "CloudSave" + Suffix();
        Prefs::IncrementInt(key);
    }

    int area = AreaCount();
    switch (area) {
    case 1:
        SendCustomEvent("Area1_Unlocked");
        Prefs::SetInt("MainMenuOpen", 1);
        if (purchasePanel) purchasePanel->SwitchToTogether();
        Show(_newAreaPanel, true);
        JoinUnfound(itemList2);
        _numberOfItems = AreaThreshold(1);
        WriteProgressText(TotalItemCount(), _numberOfItems);
        Show(diamondHolderButton, true);
        Prefs::SetInt("DiamondHolderButton", 1);
        break;
    case 2:
        SendCustomEvent("Area2_Unlocked");
        Show(_newAreaPanelBeach, true);
        JoinUnfound(itemList3);
        _numberOfItems = AreaThreshold(2);
        WriteProgressText(TotalItemCount(), _numberOfItems);
        if (auto* review = object().engine().FindObjectOfType<Review>()) review->Request();
        if (type == Levels::CITY) {
            Show(onTopHouseUI, true);
            if (_progressBarNextAreaText) _progressBarNextAreaText->text = "Next Map";
        }
        break;
    case 3:
        SendCustomEvent("Area3_Unlocked");
        Show(_newAreaPanelBeach2, true);
        JoinUnfound(itemList4);
        _numberOfItems = AreaThreshold(3);
        WriteProgressText(TotalItemCount(), _numberOfItems);
        if (type == Levels::VILLAGE && _progressBarNextAreaText) _progressBarNextAreaText->text = "Next Map";
        break;
    default:
        LevelDataManager::CameraClampValue(area);
        return;
    }
    CloseCompassAndMGVisual();
    LevelDataManager::CameraClampValue(AreaCount());
}

void GameManager::ProgressCircle() {
    if (!_progressBar) return;
    float count = TotalItemCount();
    if (_numberOfItems == 0)
        _progressBar->SetFillAmount(0);
    else if (count == _numberOfItems)
        _progressBar->SetFillAmount(1);
    else
        _progressBar->SetFillAmount(count / _numberOfItems);
}

void GameManager::WriteProgressText(float count, float threshold) {
    if (!_progressBarText) return;
    _progressBarText->text = std::to_string(engine::ClampToInt(count)) + "/" + std::to_string(engine::ClampToInt(threshold));
}

void GameManager::CloseClickAndButtons() {
    Show(homeButton, false);
    Show(chestRewardedHolder, false);
    Show(shopButton, false);
    ShowObjectOf(storyMenuButton, false);
    isMouseOverPurchasePanel = true;
    SetCantClickSkills(true);
    Show(plusSignDiamondHolder, false);
    Show(diamondHolderButton, false);
    Show(panelDownUpButton, false);
}

void GameManager::OpenClickAndButtons(bool onlyCloud) {
    isMouseOverMapWhileMoving = false;
    bool keepHidden = onlyCloud && AreaCount() == 2 && RecordType() == Levels::VILLAGE;
    if (!keepHidden) {
        Show(shopButton, true);
        Show(homeButton, true);
        Show(chestRewardedHolder, true);
        ShowObjectOf(storyMenuButton, true);
    }
    Show(panelDownUpButton, true);
    Show(houseShine, true);
    isMouseOverPurchasePanel = false;
    SetCantClickSkills(false);
}

// ---------------- level end ----------------

#define GAME_ALL_CLEAR_FLAG(property, map)                                                \
    int GameManager::property() { return chain::AllClear(chain::Of(chain::Id::map)); } \
    void GameManager::property(int value) { chain::SetAllClear(chain::Of(chain::Id::map), value); }

GAME_ALL_CLEAR_FLAG(worldsAllClear, Worlds)
GAME_ALL_CLEAR_FLAG(villageAllClear, Village)
GAME_ALL_CLEAR_FLAG(cityAllClear, City)
GAME_ALL_CLEAR_FLAG(apocalypseAllClear, Apocalypse)
GAME_ALL_CLEAR_FLAG(alphabetAllClear, Alphabet)
GAME_ALL_CLEAR_FLAG(ballonsAllClear, Balloon)
GAME_ALL_CLEAR_FLAG(peopleAllClear, People)
GAME_ALL_CLEAR_FLAG(barrelsAllClear, Barrels)
GAME_ALL_CLEAR_FLAG(cityHardAllClear, CityHard)
GAME_ALL_CLEAR_FLAG(villageHardAllClear, VillageHard)
GAME_ALL_CLEAR_FLAG(worldsHardAllClear, WorldsHard)
GAME_ALL_CLEAR_FLAG(apocalypseHardAllClear, ApocalypseHard)

#undef GAME_ALL_CLEAR_FLAG

void GameManager::EndLevel() {
    // The last map of the chain ends with no panel.
    const chain::Map* map = chain::Played(static_cast<int>(RecordType()), SceneController::extremeModeActive);
    if (!map || chain::Next(*map)) ClearAllInLevel();
}

engine::Async GameManager::ClearAllInLevel() {
    engine::Ref<GameManager> self(this);
    if (SFXManager::instance) SFXManager::instance->LevelCompleted();
    if (ShopManager::Instance) ShopManager::Instance->CloseCompass();
    // The extreme maps and the map that leads to the first of them show the extreme panel.
    const chain::Map* map = chain::Played(SceneNumber(), SceneController::extremeModeActive);
    const chain::Map* next = map ? chain::Next(*map) : nullptr;
    if (SceneController::extremeModeActive || (next && next->isExtreme()))
        Show(nextMapExtremePanel, true);
    else
        Show(nextMapPanel, true);
    CloseClickAndButtons();

    co_await engine::Delay{200};
    if (!self) co_return;
    co_await engine::Delay{200};
    if (!self) co_return;
    StoryCanvasManager::confettiPlay.Raise();
    if (auto* houses = HouseUI::Instance.Get()) { // an open interior closes
        if (houses->house1BackButton) houses->house1BackButton->onClick.Invoke();
        if (houses->house2BackButton) houses->house2BackButton->onClick.Invoke();
    }
}

void GameManager::MoveToVillageScene() { StartRoutine(MoveToNextScene()); }

engine::Routine GameManager::MoveToNextScene() {
    Show(cloudsOpening, true);
    co_await engine::Wait{0.5};
    int scene = SceneNumber();
    const chain::Map* map = chain::Played(scene, SceneController::extremeModeActive);
    if (!map) {
        engine::Log::Warning("level end: scene " + std::to_string(scene) + " has no next map");
        co_return;
    }
    chain::SetAllClear(*map, 1);
    if (const chain::Map* next = chain::Next(*map))
        SceneController::LoadLevel(next->level, next->isHard(), next->isExtreme());
    else
        engine::Log::Info("the last map of the chain is clear");
}

void GameManager::MovetoMainCor() {
    if (_homeButtonSound) _homeButtonSound->Play();
    StartRoutine(MovetoMain());
}

engine::Routine GameManager::MovetoMain() {
    Show(cloudsOpening, true);
    co_await engine::Wait{0.5};
    if (SFXManager::instance)
        SFXManager::instance->StopBGMusic();
    else
        engine::Log::Warning("home button: there is no sound manager");
    // Straight to the start scene: the current map and the hard and extreme flags stay.
    object().engine().LoadScene(0);
}

// ---------------- houses ----------------

void GameManager::HouseIn(int houseCount) {
    houseOn = true;
    SpecialMissionsClick::specialMissionCanClick = true; // story characters ignore taps inside
    if (_camera) _camera->orthographicSize = 5;
    house2Active = houseCount != 0;
    house1Active = houseCount == 0;
    if (PanZoom::Instance) PanZoom::Instance->onlyZoom = true;
    TapAndCollectItems::IsHouseOn.Raise();
    if (ShopManager::Instance) {
        ShopManager::Instance->CloseCompass();
        ShopManager::Instance->DisableCompass();
    }
    tempList = houseCount == 1 ? contentsThatCloseInHouse2 : contentsThatCloseInHouse;
    for (auto& o : allScrollContent) Show(o, false);
    for (auto& o : tempList) Show(o, true);
}

void GameManager::ActiveMoveMap(MoveMap* movemap) { activeMoveMap.Reset(movemap); }

void GameManager::ActiveMoveMap(engine::Object* interior) {
    ActiveMoveMap(interior ? interior->GetComponent<MoveMap>() : nullptr);
}

void GameManager::HouseOff() {
    if (_camera) _camera->orthographicSize = 5;
    house1Active = house2Active = false;
    Show(chestRewardedHolder, true);
    activeMoveMap.Reset();
    houseOn = false;
    SpecialMissionsClick::specialMissionCanClick = false;
    isMouseOverPurchasePanel = false;
    if (PanZoom::Instance) PanZoom::Instance->onlyZoom = false;
    TapAndCollectItems::IsHouseOff.Raise();
    if (ShopManager::Instance) ShopManager::Instance->EnableCompass();
    Show(plusSignDiamondHolder, true);
    Show(diamondHolderButton, true);
    Show(panelDownUpButton, true);
    for (auto& o : allScrollContent) Show(o, true);
    if (_camera) _camera->orthographicSize = 5;
}

void GameManager::EnterHouseWithTutorial() {
    Show(houseTutorial, true);
    HouseIn(0);
    Show(homeButton, false);
    Show(chestRewardedHolder, false);
    ShowObjectOf(storyMenuButton, false);
    Show(shopButton, false);
}

// ---------------- area reveals ----------------

void GameManager::StartRevealMove(const engine::Ref<engine::Transform>& target) {
    if (ShopManager::Instance) ShopManager::Instance->OpenCompassAndMGVisual();
    isMouseOverMapWhileMoving = true;
    if (PanZoom::Instance) PanZoom::Instance->crossCheck = false;
    if (!_camera) return;
    _camera->orthographicSize = 5;
    if (target) tween::Move(_camera->transform(), target->position(), 2.0f);
}

void GameManager::CloudsAndCameraMove() {
    Show(_newAreaPanel, false);
    StartRoutine(CloudReveal());
}

engine::Routine GameManager::CloudReveal() {
    StartRevealMove(_cameraCloudPos);
    co_await engine::Wait{1.5};
    if (_cloudsAnimator) _cloudsAnimator->SetBool("CloudsOpen", true);
    isMouseOverMapWhileMoving = false;
    co_await engine::Wait{0.5};
    OpenClickAndButtons(false);
    if (auto* toggle = object().engine().FindObjectOfType<PanelCloseAndOpen>(true)) toggle->object().SetActive(true);
    co_await engine::Wait{4.8};
    Show(_clouds, false);
}

void GameManager::CloudsAndCameraMoveBeach() {
    canHouseClick = true;
    Show(_newAreaPanelBeach, false);
    StartRoutine(BeachReveal());
}

engine::Routine GameManager::BeachReveal() {
    StartRevealMove(_beachPos);
    co_await engine::Wait{1.5};
    if (_cloudsAnimatorBeach) _cloudsAnimatorBeach->SetBool("CloudsOpenBeach", true);
    co_await engine::Wait{0.5};
    isMouseOverMapWhileMoving = false;
    canHouseClick = false;
    isMouseOverPurchasePanel = false;
    SetCantClickSkills(false);
    if (SceneNumber() != 1) OpenClickAndButtons(false);
    co_await engine::Wait{2.8};
    Show(_cloudsBeach, false);
    Show(_cloudsBeach1, false);
}

void GameManager::BeachComplete() {
    EnterHouseWithTutorial();
    Show(houseShine, true);
    isMouseOverMapWhileMoving = false;
    isMouseOverPurchasePanel = false;
    SetCantClickSkills(false);
}

// ---------------- tutorials ----------------

engine::Routine GameManager::FirstTutorial() {
    co_await engine::Wait{2.5};
    canClickItems = false;
    Show(_firstTutorial, true);
    if (Cross::Instance) Cross::Instance->crossCheckTutorial = true;
    // Named awaiters: a routine stopped while waiting must destroy each one once.
    engine::WaitUntil firstPage{[this] { return tutorialNumber > 1; }};
    co_await firstPage;
    Show(_firstTutorial, false);
    Show(_secondTutorial, true);
    engine::WaitUntil secondPage{[this] { return tutorialNumber > 2; }};
    co_await secondPage;
    for (auto& o : tutorials) Show(o, true);
    Show(_secondTutorial, false);
    if (_camera) {
        engine::Ref<engine::Camera> cam = _camera;
        tween::Value([cam] { return cam ? cam->orthographicSize : 5.0f; },
                     [cam](float v) {
                         if (cam) cam->orthographicSize = v;
                     },
                     5.0f, 0.5f)
            .Target(*_camera);
    }
    Prefs::SetInt("FirstTutComplete", 1);
    ShowMagnifierCounter();
    if (_panZoom) _panZoom->isMouseOverUITutorial = false;
    if (Cross::Instance) Cross::Instance->crossCheckTutorial = false;
}

void GameManager::DragCheck() {
    if (Prefs::GetInt("DragTutorial", 0) != 0) return;
    dragTimer -= engine::Time::deltaTime();
    if (dragTimer <= 0) {
        Show(dragTutorial, true);
        Prefs::SetInt("DragTutorial", 1);
    }
}

void GameManager::ZoomCheck() {
    if (!openDragTut || Prefs::GetInt("ZoomTutorial", 0) != 0) return;
    zoomTimer -= engine::Time::deltaTime();
    if (zoomTimer <= 0) {
        Show(zoomTutorial, true);
        openDragTut = false;
        Prefs::SetInt("ZoomTutorial", 1);
    }
}

void GameManager::InteractiveTutorial(Levels map) {
    Prefs::SetInt("InteractableOpen", 1);
    CloseClickAndButtons();
    canClickItems = true;
    CloseCompassAndMGVisual();
    if (map == Levels::WORLDS) {
        Show(interactables, true);
        for (auto& item : interactableItems)
            if (item) item->object().SetActive(true);
        isMouseOverMapWhileMoving = true;
        if (_camera) {
            engine::Ref<engine::Camera> cam = _camera;
            tween::Value([cam] { return cam ? cam->orthographicSize : 0.0f; },
                         [cam](float v) {
                             if (cam) cam->orthographicSize = v;
                         },
                         2.64f, 1.0f)
                .Target(*_camera);
            engine::Vec3 to = interactiveTutorialPos ? interactiveTutorialPos->position()
                                                     : _camera->transform().position();
            engine::Ref<GameManager> self(this);
            tween::Move(_camera->transform(), to, 1.0f).WhenDone([self] {
                if (self) self->CloseInteractive();
            });
        } else {
            CloseInteractive();
        }
    }
    if (PanZoom::Instance) PanZoom::Instance->crossCheck = false;
}

void GameManager::CloseInteractive() {
    Show(interactiveTutorial, true);
    Prefs::SetInt("InteractiveComplete", 1);
}

// ---------------- scene data ----------------

void GameManager::ZoomOut() {
    if (_camera) _camera->orthographicSize = 5;
}

void GameManager::ExitPurchasePanel() {
    if (purchasePanel) purchasePanel->ClosePurchasePanel();
    isMouseOverPurchasePanel = false;
}

void GameManager::OpenCompassClaimPopup() {
    if (compassPopup) compassPopup->SetActive(true);
}

void GameManager::CloseCompassPopup() {
    if (compassPopup) compassPopup->SetActive(false);
}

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
    auto noCloudReveal = [](const GM& g) { return !g._clouds && !g._cloudsAnimator && !g._cameraCloudPos; };
    auto noBeachReveal = [](const GM& g) {
        return !g._cloudsBeach && !g._cloudsBeach1 && !g._cloudsAnimatorBeach && !g._beachPos;
    };
    auto noHouse = [](const GM&) { return !scene_has::House(1); };
    auto oneHouse = [](const GM&) { return !scene_has::House(2); };
    auto notWorlds = [](const GM&) { return scene_has::Number() != 1; };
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
