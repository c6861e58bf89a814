#pragma once
// Set-up of a map scene: picks the level record, adds the hard or extreme item set, has
// the collectables gathered and runs the timed set-up of the map controller.
#include <vector>

#include "core/Managers/LevelDatasBase.h"
#include "core/MapChain.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class ScrollView;
}

namespace game {

class GameManager;
class PanZoom;
class SnapToScroll;
class TapAndCollectItems;

class LevelDataManager : public engine::Behaviour {
public:
    enum class GameModes { NORMAL = 0, PAIR = 1, TIMER = 2 };

    // Area parents, area 0 first; a hard scene appends its copied item set at creation.
    std::vector<engine::Ref<engine::Transform>> currentLevelAreas;
    std::vector<engine::Ref<engine::Object>> clouds; // shown at creation
    std::vector<engine::Ref<engine::Object>> houses; // hidden at the end of the set-up
    engine::Ref<engine::Transform> hardMapsItemsParent;
    engine::Ref<engine::Object> hardMapNormalItems;  // template
    engine::Ref<engine::Object> hardMapExtremeItems; // template
    engine::Ref<engine::Object> hardItemsUI;
    engine::Ref<engine::Object> extremeItemsUI;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<SnapToScroll> snapToScroll;
    GameModes _currentGameModeEnum = GameModes::NORMAL;

    // Development key F.
    std::vector<engine::Ref<TapAndCollectItems>> allClickableObjectsOnScene;
    float timer = 0;
    int listCounter = 0;

    std::vector<LevelDatasBase*> serializableLevelDatas;
    engine::Ref<GameManager> _gameManager;

    // The record of the map being played; kept after its scene ends until the next map's.
    static inline LevelDatasBase* currentLevelData = nullptr;
    static inline engine::Ref<PanZoom> panzoom;

    // areaItemNumbers[areaIndex] of the current record.
    static int ItemNumbersOnAreas(int areaIndex);
    // Writes the camera bounds of the current map with `areaIndex` extra areas open.
    static void CameraClampValue(int areaIndex);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    static void Reflect(engine::TypeInfo<LevelDataManager>& t);

    static constexpr const char* kRecordFolder = "LevelDatas";
    // Scenes 1 to this one are the maps of the chain, each with a level record.
    static constexpr int kLastChainScene = chain::LastScene();

private:
    engine::Routine SetUpSequence();
    void AddHardItems();
    void PickRecord();
    // The stored found count of the map as its found flags say (two games on one save, a
    // changed key suffix or an edited save leave them apart); one warning when they differ.
    void MatchFoundCount();
};

} // namespace game
