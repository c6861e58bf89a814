/*
 * Prepares a map scene and keeps the camera inside the opened part of it. At creation it adds the
 * hard-mode items, picks the level record of the scene and corrects the stored found count from
 * the items' own flags. A routine started on the first frame then hands the areas to the
 * GameManager and, after a pause, has it apply the current area. Thresholds and the found count
 * depend on the picked record, so the record has to come first. In development mode, holding F
 * taps through the scene's items.
 */
#include "core/Managers/LevelDataManager.h"
#include "core/Helpers/OptionalReference.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/Managers/CollectableManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/SceneController.h"
#include "core/MapChain.h"
#include "core/UI/PanZoom.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiScrollView.h"
#include "platform/services/Services.h"

namespace game {

namespace {

// Counts as off when no services object exists, so the item walk then stays disabled.
bool DevelopmentMode() {
    auto* s = services::Services::TryCurrent();
    return s && s->developmentMode();
}

} // namespace

// Logs an index outside the record and answers with the nearest end. With thresholds 10, 25 and
// 40, index 5 gives 40 and index -1 gives 10; a missing or empty record gives 0.
int LevelDataManager::ItemNumbersOnAreas(int areaIndex) {
    const LevelDatasBase* record = currentLevelData;
    if (!record || record->areaItemNumbers.empty()) {
        engine::Log::Error("ItemNumbersOnAreas: no level record with area thresholds");
        return 0;
    }
    const auto& numbers = record->areaItemNumbers;
    if (areaIndex < 0 || areaIndex >= static_cast<int>(numbers.size())) {
        engine::Log::Error("ItemNumbersOnAreas: area " + std::to_string(areaIndex) + " is past the thresholds of " +
                           record->prefNameForItems);
        return areaIndex < 0 ? numbers.front() : numbers.back();
    }
    return numbers[areaIndex];
}

// Gives the pan control the limits of the open areas; GameManager calls it at start-up and after
// each unlock. An unknown level, an index outside the range or a missing pan control leaves the
// old limits in force.
void LevelDataManager::CameraClampValue(int areaIndex) {
    using L = SceneController::Levels;
    L level = SceneController::activeLevel();
    engine::Log::Info(SceneController::LevelName(level));

    struct Bounds {
        float minX, maxX, minY, maxY;
    };
    // Rows by area index; the last row of WORLDS and VILLAGE also serves index 3.
    static constexpr Bounds kWorlds[] = {
        {-9.45f, 7.5f, -5.46f, 12.51f}, {-9.45f, 23.52f, -5.46f, 12.51f}, {-9.45f, 23.52f, -21.3f, 12.51f}};
    static constexpr Bounds kVillage[] = {
        {-9.45f, 7.5f, -5.46f, 12.51f}, {-9.45f, 22.43f, -5.46f, 12.51f}, {-9.45f, 22.43f, -20.2f, 12.51f}};
    static constexpr Bounds kCity[] = {
        {-10.78f, 4.32f, -6.75f, 8.33f}, {-10.78f, 15.56f, -6.75f, 8.33f}, {-10.78f, 15.56f, -21.55f, 8.33f}};
    static constexpr Bounds kApocalypse[] = {
        {-10.78f, 2.32f, -6.75f, 8.33f}, {-10.78f, 15.56f, -6.75f, 8.33f}, {-10.78f, 15.56f, -21.55f, 8.33f}};

    const Bounds* rows = nullptr;
    // The highest index accepted, 2 unless the level raises it to 3. It may exceed the last row of
    // the table, which the lookup below allows for.
    int last = 2;
    switch (level) {
    case L::WORLDS: rows = kWorlds; last = 3; break;
    case L::VILLAGE: rows = kVillage; last = 3; break;
    case L::CITY: rows = kCity; break;
    case L::APOCALYPSE: rows = kApocalypse; break;
    default: return;
    }
    if (areaIndex < 0 || areaIndex > last || !panzoom) return;
    // Index 3 is brought down to row 2, because the tables have three rows and rows[3] would read
    // past the end.
    const Bounds& b = rows[std::min(areaIndex, 2)];
    panzoom->_mapMinX = b.minX;
    panzoom->_mapMaxX = b.maxX;
    panzoom->_mapMinY = b.minY;
    panzoom->_mapMaxY = b.maxY;
}

// The order counts: the hard items must exist before MatchFoundCount searches the scene, and the
// record must be picked before it, as the record names the stored key.
void LevelDataManager::OnCreate() {
    if (SceneController::hardModeActive) AddHardItems();
    for (auto& c : clouds)
        if (auto* o = c.Get()) o->SetActive(true);
    auto& e = engine::Engine::Current();
    _gameManager = e.FindObjectOfType<GameManager>();
    panzoom = e.FindObjectOfType<PanZoom>();
    // PickRecord indexes this list with the map's position in the chain, so the folder must
    // deliver its records in chain order.
    serializableLevelDatas = engine::AssetsInFolder<LevelDatasBase>(kRecordFolder);
    PickRecord();
    MatchFoundCount();
    if (auto* collectables = e.FindObjectOfType<CollectableManager>()) collectables->Init();
}

// Adds the item set of the chosen difficulty and points the item strip at the matching UI.
void LevelDataManager::AddHardItems() {
    bool extreme = SceneController::extremeModeActive;
    engine::Object* items = (extreme ? hardMapExtremeItems : hardMapNormalItems).Get();
    engine::Object* parent = hardMapsItemsParent ? &hardMapsItemsParent->object() : nullptr;
    if (items) {
        engine::Object* copy = engine::Instantiate(*items, parent);
        // On a hard scene FillItemLists reads the first entry alone, so this copy is used only if
        // the list was empty before.
        currentLevelAreas.emplace_back(&copy->transform());
    }
    // The two choices mirror each other: in extreme mode the hard UI is hidden and the extreme UI
    // taken, otherwise the reverse.
    engine::Object* hidden = (extreme ? hardItemsUI : extremeItemsUI).Get();
    engine::Object* taken = (extreme ? extremeItemsUI : hardItemsUI).Get();
    if (hidden) hidden->SetActive(false);
    // The scroll view and the snapping must share one content panel, or snapping would act on a
    // panel that is not being scrolled. Without a UI object both are set to null.
    engine::RectTransform* content = taken ? taken->rectTransform() : nullptr;
    if (auto* s = scroll.Get()) s->content = content;
    if (auto* snap = snapToScroll.Get()) snap->contentPanel = content;
}

// Looks up the map played in this scene and uses its chain index to pick the record. Both failures
// set the record to null, which MatchFoundCount and ItemNumbersOnAreas check for.
void LevelDataManager::PickRecord() {
    int scene = engine::Engine::Current().activeSceneNumber();
    // A hard scene entered without the hard flag takes its extreme map's record.
    bool hard = SceneController::hardModeActive && !SceneController::extremeModeActive;
    const chain::Map* map = chain::Played(scene, !hard);
    if (!map) { // a scene outside the chain may have none
        engine::Log::Info("scene " + std::to_string(scene) + " has no level record: it is no map of the chain");
        currentLevelData = nullptr;
        return;
    }
    int index = chain::IndexOf(*map);
    // The size is tested first, so the null test never reads past the list.
    if (index >= static_cast<int>(serializableLevelDatas.size()) || !serializableLevelDatas[index]) {
        engine::Log::Error("scene " + std::to_string(scene) + " has no level record at index " + std::to_string(index) +
                           " of \"" + kRecordFolder + "\" (" + std::to_string(serializableLevelDatas.size()) +
                           " records)");
        currentLevelData = nullptr;
        return;
    }
    currentLevelData = serializableLevelDatas[index];
}

// Treats the items' found flags as the truth and the stored total as a copy: with 17 stored but 15
// flags set, the total becomes 15.
void LevelDataManager::MatchFoundCount() {
    if (!currentLevelData) return;
    int flags = 0;
    // Passing true includes inactive items; finds under switched-off objects would otherwise be
    // missed and the total set too low.
    for (auto* item : engine::Engine::Current().FindObjectsOfType<TapAndCollectItems>(true))
        if (item->IsFoundedSelf() == 1) ++flags;
    const std::string key = "TotalItemCount" + currentLevelData->prefNameForItems;
    const float stored = engine::Prefs::GetFloat(key, 0);
    // Whole numbers of this size are exact in a float, so a plain comparison needs no tolerance.
    if (stored == static_cast<float>(flags)) return;
    char was[32];
    // With %g a stored 17 is logged as "17", and a fractional value would still be visible.
    std::snprintf(was, sizeof was, "%g", static_cast<double>(stored));
    engine::Log::Warning("the found count \"" + key + "\" was " + was + " but the map's found flags say " +
                         std::to_string(flags) + "; the count is set to " + std::to_string(flags));
    engine::Prefs::SetFloat(key, static_cast<float>(flags));
}

void LevelDataManager::OnFirstFrame() { StartRoutine(SetUpSequence()); }

// The lists must be filled before AreaSettingsOnStart joins them. The GameManager is fetched from
// its Ref again after the wait, since it may have gone in between. The houses are hidden 1.5 s
// after the start, so they remain active while the areas are set up.
engine::Routine LevelDataManager::SetUpSequence() {
    if (auto* gm = _gameManager.Get()) gm->FillItemLists(currentLevelAreas);
    co_await engine::Wait{0.5};
    if (auto* gm = _gameManager.Get()) gm->AreaSettingsOnStart();
    co_await engine::Wait{1};
    for (auto& h : houses)
        if (auto* o = h.Get()) o->SetActive(false);
}

// Holding F in development mode taps one item of the list about every 0.1 s; a fresh press
// restarts the interval.
void LevelDataManager::OnFrame() {
    if (!DevelopmentMode()) return;
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::F)) timer = 0;
    if (!Input::GetKey(Key::F)) return;
    auto* gm = _gameManager.Get();
    int entries = static_cast<int>(allClickableObjectsOnScene.size());
    // Stops once the found count is larger than the list, and leaves early on an empty list, for
    // which the clamp below would have no valid range.
    if (!gm || entries == 0 || gm->TotalItemCount() > static_cast<float>(entries)) return;
    timer += engine::Time::deltaTime();
    if (timer < 0.1f) return;
    // The counter keeps rising past the end, so it is clamped: with 50 entries, a counter of 60
    // picks entry 49 again.
    auto* item = allClickableObjectsOnScene[std::clamp(listCounter, 0, entries - 1)].Get();
    // An item already found is not tapped, yet it still uses up its turn, because the timer and
    // the counter move on regardless.
    if (item && item->IsFoundedSelf() != 1) item->OnPointerDown(nullptr);
    timer = 0;
    ++listCounter;
}

void LevelDataManager::Reflect(engine::TypeInfo<LevelDataManager>& t) {
    t.Field("currentLevelAreas", &LevelDataManager::currentLevelAreas)
        .Field("clouds", &LevelDataManager::clouds)
        .Field("houses", &LevelDataManager::houses)
        .Field("hardMapsItemsParent", &LevelDataManager::hardMapsItemsParent)
        .Field("hardMapNormalItems", &LevelDataManager::hardMapNormalItems)
        .Field("hardMapExtremeItems", &LevelDataManager::hardMapExtremeItems)
        .Field("hardItemsUI", &LevelDataManager::hardItemsUI)
        .Field("extremeItemsUI", &LevelDataManager::extremeItemsUI)
        .Field("scroll", &LevelDataManager::scroll)
        .Field("snapToScroll", &LevelDataManager::snapToScroll)
        .Field("_currentGameModeEnum", &LevelDataManager::_currentGameModeEnum)
        .Field("allClickableObjectsOnScene", &LevelDataManager::allClickableObjectsOnScene);
    // These fields may stay empty on a map without hard sets, since AddHardItems, which reads
    // them, runs in hard mode.
    auto notHard = [](const LevelDataManager&) { return !scene_has::HardSets(); };
    for (const char* f : {"hardMapNormalItems", "hardMapExtremeItems", "hardMapsItemsParent", "hardItemsUI",
                          "extremeItemsUI", "scroll", "snapToScroll"})
        OptionalReference(t, f, "read on a hard scene only", +notHard);
    // Clouds may be missing when the scene has hard sets or no hidden items at all.
    OptionalReference(t, "clouds", "a map whose areas are all open from the start has none",
                      +[](const LevelDataManager&) { return scene_has::HardSets() || !scene_has::Items(); });
    OptionalReference(t, "currentLevelAreas", "a scene without hidden items",
                      +[](const LevelDataManager&) { return !scene_has::Items(); });
    // No condition is given for this list or the next, so an empty one is accepted in any scene.
    OptionalReference(t, "houses", "objects hidden at the end of the set-up; no map has any to hide");
    OptionalReference(t, "allClickableObjectsOnScene", "the development mode's item walk, which skips an empty list");
}

} // namespace game
