// Level records and map set-up: the shipped records, the record pick for every map variant,
// the hard and extreme item sets, gathering, the set-up timeline and development key F.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>
#include <string>
#include <vector>

#include "core/Managers/CollectableManager.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SceneController.h"
#include "core/UI/PanZoom.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Input.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiScrollView.h"
#include "tests/core/MapTestScene.h"
#include "tests/core/StartupFixture.h"

namespace {

using game::LevelDataManager;
using game::LevelDatasBase;
using game::SceneController;
using game::TapAndCollectItems;
using L = SceneController::Levels;
using engine::Prefs;
using testing_support::kFrame;

// The index and not the type tells the hard variants apart: entries 4 to 7 and 8 to 11 hold the
// same four types. CITYHARD stands at 4, which the pick cases below expect for the extreme City,
// and at 8, expected for the hard City. Reordering this table shifts the expectations of the
// shipped-record test too.
constexpr L kTypes[12] = {L::WORLDS,   L::VILLAGE,     L::CITY,       L::APOCALYPSE,
                          L::CITYHARD, L::VILLAGEHARD, L::WORLDSHARD, L::APOCALYPSEHARD,
                          L::CITYHARD, L::VILLAGEHARD, L::WORLDSHARD, L::APOCALYPSEHARD};

// Twelve records in the folder the set-up loads, suffix "r<index>".
std::vector<LevelDatasBase*> AddRecords(engine::AssetStore& store, int count = 12) {
    std::vector<LevelDatasBase*> out;
    // count may be at most 12, because kTypes[i] is read without a bound. A smaller count drops
    // the tail: 3 gives r0, r1 and r2, so index 8 has no record.
    for (int i = 0; i < count; ++i) {
        auto* r = store.Add<LevelDatasBase>("Record" + std::to_string(i), LevelDataManager::kRecordFolder);
        r->prefNameForItems = "r" + std::to_string(i);
        r->levelType = kTypes[i];
        // The last threshold equals the total of 16 in both shapes. The first four records rise
        // strictly, the others repeat the total, the same split the shipped-record test makes
        // between normal and hard maps.
        r->areaItemNumbers = i < 4 ? std::vector<int>{4, 8, 12, 16} : std::vector<int>{16, 16, 16, 16};
        r->TotalItemCountOnScene = 16;
        out.push_back(r);
    }
    return out;
}

// ---------------- the shipped records ----------------

std::filesystem::path DataDir() { return testing_support::ShippedDataDir(); }

// Checks the data files rather than code. Records are matched to the tables by position, so a
// changed order in the shipped folder fails here even when each record is sound by itself.
TEST(ShippedLevelRecords, MeetWhatTheCodeImposes) {
    // A folder's index names its record type as text, so the types are registered before the load.
    game::RegisterGameTypes();
    engine::AssetStore store;
    store.LoadFolder(DataDir() / "LevelDatas");
    auto records = store.Folder<LevelDatasBase>("LevelDatas");
    // Fatal on purpose: the loop below indexes records[0] to records[11] directly.
    ASSERT_EQ(records.size(), 12u);

    struct Expect {
        std::size_t entries; // normal maps: exactly; hard scenes: at least
        int fixedAreas;      // hard scenes: the area count; -1 for normal maps
        int storyMinimum;    // found items every story needs; 0: no stories
    };
    // Read a row with its index. Row 0 wants exactly 4 strictly rising thresholds and a total of
    // at least 223. Row 5 wants at least 4 thresholds, with areaItemNumbers[3] equal to the total,
    // and sets no story minimum.
    const Expect expect[12] = {{4, -1, 223}, {4, -1, 243}, {3, -1, 108}, {3, -1, 0}, {3, 2, 0}, {4, 3, 0},
                               {4, 3, 0},    {3, 2, 0},    {3, 2, 0},    {4, 3, 0},  {4, 3, 0}, {3, 2, 0}};
    std::set<std::string> suffixes;
    for (int i = 0; i < 12; ++i) {
        const auto& r = *records[i];
        const auto& x = expect[i];
        SCOPED_TRACE("record " + std::to_string(i) + " " + r.prefNameForItems);
        EXPECT_EQ(r.levelType, kTypes[i]);
        EXPECT_FALSE(r.prefNameForItems.empty());
        suffixes.insert(r.prefNameForItems);
        // Fatal, since back() on an empty vector is undefined.
        ASSERT_FALSE(r.areaItemNumbers.empty());
        EXPECT_EQ(r.areaItemNumbers.back(), r.TotalItemCountOnScene);
        for (std::size_t a = 1; a < r.areaItemNumbers.size(); ++a) {
            // fixedAreas of -1 marks a normal map, where two equal thresholds are a failure. Hard
            // scenes may repeat a value, so only a fall fails there.
            if (x.fixedAreas < 0)
                EXPECT_LT(r.areaItemNumbers[a - 1], r.areaItemNumbers[a]);
            else
                EXPECT_LE(r.areaItemNumbers[a - 1], r.areaItemNumbers[a]);
        }
        if (x.fixedAreas < 0) {
            EXPECT_EQ(r.areaItemNumbers.size(), x.entries);
        } else {
            // In each hard row entries is one more than fixedAreas, so a record that meets this
            // bound has an entry at index fixedAreas for the next check. Extra entries are
            // allowed.
            EXPECT_GE(r.areaItemNumbers.size(), x.entries);
            // With 3 areas the indices 0 to 2 belong to them and index 3 is the first one past
            // them, which must already stand at the total.
            EXPECT_EQ(r.areaItemNumbers[x.fixedAreas], r.TotalItemCountOnScene);
        }
        EXPECT_GE(r.TotalItemCountOnScene, x.storyMinimum);
    }
    // The suffix ends the saved-count key, as in "TotalItemCountr0", so two maps with one suffix
    // would share a count. The set drops duplicates, and 12 entries prove that all suffixes
    // differ.
    EXPECT_EQ(suffixes.size(), 12u);
}

// A record the map cannot count with fails its load, naming the file and the record.
TEST(LevelRecordFile, ARecordTheMapCannotCountWithFailsItsLoad) {
    game::RegisterGameTypes();
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder. It sits
    // one level above LevelDatas, so removing the parent path at the end clears everything.
    fs::path dir = fs::temp_directory_path() / ("record-test-" + std::to_string(::getpid())) / "LevelDatas";
    fs::create_directories(dir);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it. The index lists a single record, so each case has one
    // possible culprit.
    std::ofstream(dir / "index.json") << R"({"type": "LevelDatasBase", "order": ["Worlds"]})";
    struct Case {
        const char* what;
        const char* fields; // besides "levelType": "WORLDS"
        const char* problem;
    };
    // Each case breaks one rule and leaves the others intact. The limits are tight: 231 is one
    // past the total of 230, 30 falls below the 40 before it, and 0 stands in the first position,
    // where no earlier threshold could rule it out.
    const Case cases[] = {
        {"no item total", R"("areaItemNumbers": [40, 230], "prefNameForItems": "Worlds")", "TotalItemCountOnScene is missing"},
        {"no thresholds", R"("prefNameForItems": "Worlds", "TotalItemCountOnScene": 230)", "areaItemNumbers is missing"},
        {"no key suffix", R"("areaItemNumbers": [40, 230], "TotalItemCountOnScene": 230)", "prefNameForItems is missing"},
        {"falling threshold", R"("areaItemNumbers": [40, 30], "prefNameForItems": "W", "TotalItemCountOnScene": 230)",
         "areaItemNumbers[1] is 30"},
        {"threshold past the total", R"("areaItemNumbers": [40, 231], "prefNameForItems": "W", "TotalItemCountOnScene": 230)",
         "areaItemNumbers[1] is 231"},
        {"threshold of nothing", R"("areaItemNumbers": [0, 230], "prefNameForItems": "W", "TotalItemCountOnScene": 230)",
         "areaItemNumbers[0] is 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream truncates the file, so nothing of the previous case is left in it.
        // The index stays as written once above.
        std::ofstream(dir / "Worlds.json") << "{\"levelType\": \"WORLDS\", " << c.fields << "}";
        // A fresh store for each case keeps the size check at the end of the loop about this load
        // alone.
        engine::AssetStore store;
        try {
            store.LoadFolder(dir);
            // Reached only when the load did not throw. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::SceneFileError& err) {
            // The three checks cover what a person needs to find the mistake: the file, the record
            // in it, and the field with its index and value.
            EXPECT_NE(err.file().find("Worlds.json"), std::string::npos) << err.what();
            EXPECT_EQ(err.object(), "asset Worlds") << err.what();
            EXPECT_NE(err.reason().find(c.problem), std::string::npos) << err.what();
        }
        // A failed load leaves no half-read record behind in the store.
        EXPECT_EQ(store.size(), 0u);
    }
    fs::remove_all(dir.parent_path());
}

// ---------------- record pick, item sets, gathering ----------------

class LevelRecordTest : public startup_testing::GameTest {
protected:
    // The records exist before a test loads its first scene, so the set-up script finds them at
    // creation.
    LevelRecordTest() { records = AddRecords(store); }

    // A map scene with the set-up script and the collectables manager.
    LevelDataManager* BuildMapScene() {
        // Call this from a scene builder, so that the objects belong to the scene being loaded. It
        // also sets manager, which is null until the first such scene is built.
        auto* o = e.CreateObject("LevelDataManager");
        manager = o->AddComponent<LevelDataManager>();
        e.CreateObject("CollectableManager")->AddComponent<game::CollectableManager>();
        return manager;
    }

    TapAndCollectItems* MakeItem(engine::Object* parent, const std::string& name, const std::string& tag) {
        auto* o = e.CreateObject(name, parent);
        o->SetTag(tag);
        auto* item = o->AddComponent<TapAndCollectItems>();
        // The id is derived from the name alone, so items in one test need different names to have
        // different ids.
        item->uniqueID = "#" + name;
        return item;
    }

    engine::AssetStore store;
    std::vector<LevelDatasBase*> records;
    LevelDataManager* manager = nullptr;
};

// record is the index expected in the fixture's records for the given level and mode flags.
struct PickCase {
    const char* name;
    L level;
    bool isHard, extreme;
    int record;
};

class RecordPick : public LevelRecordTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(RecordPick, EnteringAMapPicksItsRecord) {
    const auto& c = GetParam();
    // LoadLevel decides which scene number a variant gets, so the same map is registered under all
    // eight and the test needs no knowledge of that mapping.
    for (int n = 1; n <= 8; ++n) builders[n] = [this] { BuildMapScene(); };
    SceneController::LoadLevel(c.level, c.isHard, c.extreme);
    // The load is carried out during the step, so the record is looked at only afterwards.
    e.Step(kFrame);
    ASSERT_NE(LevelDataManager::currentLevelData, nullptr);
    EXPECT_EQ(LevelDataManager::currentLevelData, records[c.record]);
    // Beyond the picked record, the manager must hold the whole folder in index order, since the
    // pick goes by index.
    EXPECT_EQ(manager->serializableLevelDatas, records);
}

// One level leads to three records depending on the flags: City gives 2 when normal, 4 when hard
// and extreme, and 8 when hard only. The hard groups run City, Village, Worlds, Apocalypse, an
// order different from the normal one.
INSTANTIATE_TEST_SUITE_P(
    Variants, RecordPick,
    ::testing::Values(PickCase{"Worlds", L::WORLDS, false, false, 0}, PickCase{"Village", L::VILLAGE, false, false, 1},
                      PickCase{"City", L::CITY, false, false, 2}, PickCase{"Apocalypse", L::APOCALYPSE, false, false, 3},
                      PickCase{"Alphabet", L::CITY, true, true, 4}, PickCase{"Balloon", L::VILLAGE, true, true, 5},
                      PickCase{"People", L::WORLDS, true, true, 6}, PickCase{"Barrels", L::APOCALYPSE, true, true, 7},
                      PickCase{"HardCity", L::CITY, true, false, 8}, PickCase{"HardVillage", L::VILLAGE, true, false, 9},
                      PickCase{"HardWorlds", L::WORLDS, true, false, 10},
                      PickCase{"HardApocalypse", L::APOCALYPSE, true, false, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRecordTest, ASceneWithoutItsRecordIsReported) {
    // Built after the fixture's store, this one supplies the records for the load. It holds
    // indices 0 to 2, while the hard City needs 8.
    engine::AssetStore shortStore;
    AddRecords(shortStore, 3);
    builders[5] = [this] { BuildMapScene(); };
    SceneController::LoadLevel(L::CITY, true, false);
    e.Step(kFrame);
    // The pick must end with no record at all instead of keeping an earlier one or falling back to
    // a neighbour.
    EXPECT_EQ(LevelDataManager::currentLevelData, nullptr);
    EXPECT_TRUE(engine::Log::Contains("scene 5 has no level record at index 8"));
}

struct MissingRecordCase {
    const char* name;
    int scene;
    // True expects the message at Error level, false expects the same message at Info level.
    bool error;
};

class MissingRecord : public LevelRecordTest, public ::testing::WithParamInterface<MissingRecordCase> {};

// Three records only: a map of the chain without one is an error, a scene outside the chain is not.
TEST_P(MissingRecord, IsAnErrorOnlyOnAMapOfTheChain) {
    const auto& c = GetParam();
    engine::AssetStore shortStore;
    AddRecords(shortStore, 3);
    // Scenes up to 8 go through the fixture's builders. The others are registered with the engine
    // directly.
    if (c.scene <= 8) builders[c.scene] = [this] { BuildMapScene(); };
    else e.RegisterScene(c.scene, [this](engine::Engine&) { BuildMapScene(); });
    e.LoadSceneNow(c.scene);
    e.Step(kFrame);
    EXPECT_EQ(LevelDataManager::currentLevelData, nullptr);
    std::vector<engine::LogLevel> levels;
    for (const auto& l : engine::Log::Captured())
        if (l.text.find("has no level record") != std::string::npos) levels.push_back(l.level);
    // Comparing with a one-element list checks two things at once: the level of the message and
    // that it was logged exactly once.
    EXPECT_EQ(levels, std::vector<engine::LogLevel>{c.error ? engine::LogLevel::Error : engine::LogLevel::Info});
    EXPECT_TRUE(engine::Log::Contains("scene " + std::to_string(c.scene) + " has no level record"));
}

// The cases sit on the borders. Scene 4 needs index 3, the first one absent from three records.
// Scene 8 is the last of the chain and 9 the first beyond it.
INSTANTIATE_TEST_SUITE_P(Scenes, MissingRecord,
                         ::testing::Values(MissingRecordCase{"ChainScene4", 4, true},
                                           MissingRecordCase{"LastChainScene8", 8, true},
                                           MissingRecordCase{"Scene9PastTheChain", 9, false},
                                           MissingRecordCase{"TimerScene22", 22, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With all twelve records a scene past the chain still takes none (by its number it would have
// read a hard map's record).
TEST_F(LevelRecordTest, ASceneOffTheChainTakesNoRecordOfAMap) {
    e.RegisterScene(9, [this](engine::Engine&) { BuildMapScene(); });
    e.LoadSceneNow(9);
    e.Step(kFrame);
    // All twelve records are loaded here, so a null record can only come from the scene number and
    // not from a short folder.
    EXPECT_EQ(LevelDataManager::currentLevelData, nullptr);
    EXPECT_TRUE(engine::Log::Contains("scene 9 has no level record"));
}

TEST_F(LevelRecordTest, ItemNumbersOnAreasReadsTheCurrentRecord) {
    LevelDatasBase r;
    r.prefNameForItems = "x";
    r.areaItemNumbers = {30, 70, 120};
    // The static now points at a local variable. It is set back to null further down, before the
    // record goes out of scope, or later code would read a dead object.
    LevelDataManager::currentLevelData = &r;
    EXPECT_EQ(LevelDataManager::ItemNumbersOnAreas(0), 30);
    EXPECT_EQ(LevelDataManager::ItemNumbersOnAreas(2), 120);
    // Past the thresholds: the last one, reported rather than read out of bounds.
    EXPECT_EQ(LevelDataManager::ItemNumbersOnAreas(3), 120);
    EXPECT_TRUE(engine::Log::Contains("area 3 is past the thresholds of x"));
    LevelDataManager::currentLevelData = nullptr;
    // Without a current record the answer is 0 instead of a crash.
    EXPECT_EQ(LevelDataManager::ItemNumbersOnAreas(0), 0);
}

struct ItemSetCase {
    const char* name;
    bool extreme;
};

class HardItemSet : public LevelRecordTest, public ::testing::WithParamInterface<ItemSetCase> {};

TEST_P(HardItemSet, CopiesTheVariantsItemsAndShowsItsList) {
    const bool extreme = GetParam().extreme;
    engine::ScrollView* scroll = nullptr;
    game::SnapToScroll* snap = nullptr;
    engine::Object *hardUI = nullptr, *extremeUI = nullptr, *parent = nullptr, *area0 = nullptr;
    // The builder captures the test's locals by reference and fills them in. It runs during the
    // load below, while they are still alive.
    builders[6] = [&] {
        auto* m = BuildMapScene();
        area0 = e.CreateObject("Area0");
        MakeItem(area0, "Apple", "Apple");
        // One area is entered up front, so the copied set can be recognised as the second entry
        // afterwards.
        m->currentLevelAreas = {&area0->transform()};
        parent = e.CreateObject("HardItems");
        m->hardMapsItemsParent = &parent->transform();
        // Both sets are present in both cases, so only the extreme flag can decide which is
        // copied. Their names and items differ to make a mix-up visible.
        for (bool ext : {false, true}) {
            auto* t = e.CreateTemplate(ext ? "ExtremeSet" : "HardSet");
            auto* hidden = MakeItem(t, ext ? "Balloon" : "Barrel", ext ? "Balloon" : "Barrel");
            // The item is switched off before the copy is made, which lets the last check show
            // that inactive items are gathered as well.
            hidden->object().SetActive(false);
            (ext ? m->hardMapExtremeItems : m->hardMapNormalItems) = t;
        }
        auto* canvas = e.CreateObject("Canvas");
        canvas->MakeRect();
        auto* so = e.CreateObject("Scroll", canvas);
        so->MakeRect();
        scroll = so->AddComponent<engine::ScrollView>();
        snap = so->AddComponent<game::SnapToScroll>();
        m->scroll = scroll;
        m->snapToScroll = snap;
        hardUI = e.CreateObject("HardList", so);
        hardUI->MakeRect();
        extremeUI = e.CreateObject("ExtremeList", so);
        extremeUI->MakeRect();
        m->hardItemsUI = hardUI;
        m->extremeItemsUI = extremeUI;
        // Only the hard list gets an entry. It should appear among the gathered objects in the
        // hard case and be absent in the extreme case, where its list is hidden.
        auto* entry = e.CreateObject("BarrelTarget", hardUI);
        entry->MakeRect();
        entry->SetTag("Barrel");
        entry->AddComponent<game::TargetUI>();
    };
    SceneController::LoadLevel(L::VILLAGE, true, extreme);
    e.Step(kFrame);

    // Fatal, because GetChild(0) follows. A count of 1 also shows that the other variant's set was
    // not copied along.
    ASSERT_EQ(parent->childCount(), 1);
    engine::Object* copy = parent->GetChild(0);
    EXPECT_EQ(copy->name(), extreme ? "ExtremeSet" : "HardSet");
    ASSERT_EQ(manager->currentLevelAreas.size(), 2u);
    // The copy counts as a further map area behind Area0, and its own transform is entered, not
    // the template's.
    EXPECT_EQ(manager->currentLevelAreas[1].Get(), &copy->transform());
    engine::Object* taken = extreme ? extremeUI : hardUI;
    engine::Object* hidden = extreme ? hardUI : extremeUI;
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(taken->activeSelf());
    // Showing the list is not enough: the scroll view and the snapping must both point at the same
    // visible list, or scrolling would move the hidden one.
    EXPECT_EQ(scroll->content.Get(), taken->rectTransform());
    EXPECT_EQ(snap->contentPanel.Get(), taken->rectTransform());

    // The copied (inactive) items are gathered with the scene's own; the hidden list's
    // entry is not.
    auto* cm = e.FindObjectOfType<game::CollectableManager>();
    // The order is part of the check: items come first and list entries after them, so the hard
    // case ends with BarrelTarget.
    std::vector<std::string> names;
    for (auto& o : cm->mergeList) names.push_back(o->name());
    if (extreme)
        EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Balloon"}));
    else
        EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Barrel", "BarrelTarget"}));
}

INSTANTIATE_TEST_SUITE_P(Village, HardItemSet, ::testing::Values(ItemSetCase{"Hard", false}, ItemSetCase{"Extreme", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRecordTest, GathersEveryItemButOnlyActiveEntriesItemsFirst) {
    builders[3] = [&] {
        auto* m = BuildMapScene();
        auto* a = e.CreateObject("Area0");
        m->currentLevelAreas = {&a->transform()};
        auto* list = e.CreateObject("List");
        list->MakeRect();
        // Two entries and two items are made, one of each switched off. Inactive entries are left
        // out but inactive items are kept, so 4 objects give 3 in the merged list.
        for (const char* n : {"CupTarget", "OffTarget"}) {
            auto* t = e.CreateObject(n, list);
            t->MakeRect();
            t->AddComponent<game::TargetUI>();
        }
        list->FindChild("OffTarget")->SetActive(false);
        MakeItem(a, "Cup1", "Cup");
        MakeItem(a, "Cup2", "Cup")->object().SetActive(false);
    };
    SceneController::LoadLevel(L::CITY, false, false);
    e.Step(kFrame);
    auto* cm = e.FindObjectOfType<game::CollectableManager>();
    // The inactive Cup2 is counted here, while the inactive OffTarget is missing from the entry
    // count on the next line.
    EXPECT_EQ(cm->allCollectables.size(), 2u);
    EXPECT_EQ(cm->allTargetUIs.size(), 1u);
    std::vector<std::string> names;
    for (auto& o : cm->mergeList) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cup1", "Cup2", "CupTarget"}));
}

TEST_F(LevelRecordTest, StaticsOfAnUnloadedMapReadAsAbsentButTheRecordStays) {
    builders[2] = [&] {
        BuildMapScene();
        e.CreateObject("Interactives")->AddComponent<game::InteractiveManager>();
        auto* cam = MakeCamera();
        cam->object().AddComponent<game::PanZoom>();
    };
    SceneController::LoadLevel(L::VILLAGE, false, false);
    e.Step(kFrame);
    // Fatal checks that both statics were set, so their later absence proves that the unload
    // cleared them.
    ASSERT_TRUE(game::InteractiveManager::instance);
    ASSERT_TRUE(LevelDataManager::panzoom);
    game::InteractiveManager::instance->InteractiveCommon();

    // Scene 0 replaces the map, which destroys the manager and the camera that the two statics
    // refer to.
    SceneController::LoadLevel(static_cast<L>(0), false, false);
    e.Step(kFrame);
    EXPECT_FALSE(game::InteractiveManager::instance);
    EXPECT_FALSE(LevelDataManager::panzoom);
    // The record belongs to the asset store and not to the scene, so it outlives the unload. The
    // normal Village uses index 1.
    EXPECT_EQ(LevelDataManager::currentLevelData, records[1]);
}

// ---------------- the set-up timeline and key F, on a full map scene ----------------

class MapSetUpTest : public map_testing::MapTest {
protected:
    MapSetUpTest() {
        records = AddRecords(store);
        // This hook runs while the map scene is built, so a test has to set areaCount and fill
        // before it calls Load.
        extra = [this](engine::Engine& en) {
            auto* o = en.CreateObject("LevelDataManager");
            manager = o->AddComponent<LevelDataManager>();
            for (auto* a : areas) manager->currentLevelAreas.emplace_back(a);
            // Areas the base fixture already made are entered first, then new ones are added up to
            // areaCount. They go into areas as well, so that a test can place items in them by
            // index.
            for (int i = static_cast<int>(areas.size()); i < areaCount; ++i) {
                areas.push_back(&en.CreateObject("Area" + std::to_string(i))->transform());
                manager->currentLevelAreas.emplace_back(areas.back());
            }
            // The cloud starts hidden and the house visible, each the opposite of the state the
            // set-up should bring about.
            auto* cloud = en.CreateObject("Cloud");
            cloud->SetActive(false);
            manager->clouds = {cloud};
            manager->houses = {en.CreateObject("House")};
            en.CreateObject("CollectableManager")->AddComponent<game::CollectableManager>();
            // fill runs last, so it may already use manager and all the areas.
            if (fill) fill(en);
        };
    }

    engine::AssetStore store;
    std::vector<LevelDatasBase*> records;
    LevelDataManager* manager = nullptr;
    int areaCount = 2;
    std::function<void(engine::Engine&)> fill;
};

TEST_F(MapSetUpTest, RunsOnItsTimeline) {
    TapAndCollectItems* item = nullptr;
    fill = [&](engine::Engine& en) {
        MakeEntry(en, "Item");
        // Item1 lies in area 0 and Item2 in area 1, which is why each of the first two lists
        // should hold one item after the first frame.
        item = MakeItem(en, "Item1", "Item", {1, 1, 0});
        MakeItem(en, "Item2", "Item", {2, 1, 0}, 1);
    };
    Load(1);
    // Creation: clouds shown, record picked, everything gathered.
    EXPECT_TRUE(manager->clouds[0]->activeSelf());
    EXPECT_EQ(game::LevelDataManager::currentLevelData, records[0]);
    EXPECT_TRUE(gm->itemList1.empty());

    e.Step(kFrame); // first frame: item lists, items set up
    EXPECT_EQ(gm->itemList1.size(), 1u);
    EXPECT_EQ(gm->itemList2.size(), 1u);
    // Two items and one list entry were made for the tag Item, and the 3 takes in the entry. The
    // total of 2 checked later counts the items alone.
    EXPECT_EQ(item->myTypeItems.size(), 3u);
    EXPECT_TRUE(gm->itemListAll.empty());
    EXPECT_FALSE(item->targetUI);

    // Time adds up over the test: 0.45 s is still short of the 0.5 s step, and a further 0.1 s
    // brings it to about 0.55 s. Likewise 0.9 s more ends near 1.45 s, and the last 0.1 s passes
    // 1.5 s.
    Seconds(0.45);
    EXPECT_TRUE(gm->itemListAll.empty());
    EXPECT_FALSE(item->targetUI);
    Seconds(0.1); // 0.5 s: area set-up, list totals
    EXPECT_FALSE(gm->itemListAll.empty());
    EXPECT_TRUE(item->targetUI);
    EXPECT_EQ(item->totalCount, 2);

    Seconds(0.9);
    EXPECT_TRUE(manager->houses[0]->activeSelf());
    Seconds(0.1); // 1.5 s: houses hidden
    EXPECT_FALSE(manager->houses[0]->activeSelf());
}

struct FillCase {
    const char* name;
    int scene;
    bool hard;
    int areaParents;
    // There is one expected size for each list, so a scene with three areas still states a 0 for
    // the fourth.
    std::vector<std::size_t> sizes; // itemList1 .. itemList4
};

class FillLists : public MapSetUpTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillLists, FillsTheListsOfTheAreaParents) {
    const auto& c = GetParam();
    // Load is given only a scene number, so the mode flag is set by hand beforehand.
    SceneController::hardModeActive = c.hard;
    areaCount = c.areaParents;
    fill = [&](engine::Engine& en) {
        for (int a = 0; a < c.areaParents; ++a) {
            for (int k = 0; k < 3; ++k) MakeItem(en, "I" + std::to_string(a) + std::to_string(k), "Item", {}, a);
            // One item found in an earlier run and one switched off in every area.
            Prefs::SetInt("I" + std::to_string(a) + "0#1", 1);
            // Child 1 is the second item made in this area. Of three items one is found, one is
            // inactive and one is plain: area 0 keeps only the plain one, giving 1, and later
            // areas keep the inactive one too, giving 2.
            areas[a]->object().GetChild(1)->SetActive(false);
        }
    };
    Load(c.scene);
    e.Step(kFrame);
    std::vector<std::size_t> sizes = {gm->itemList1.size(), gm->itemList2.size(), gm->itemList3.size(),
                                      gm->itemList4.size()};
    // In hard mode the later lists stay empty although four areas with items exist.
    EXPECT_EQ(sizes, c.sizes);
}

// Area 0 takes active items only; the later areas take inactive ones too.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FillLists,
    ::testing::Values(FillCase{"CityThreeAreas", 3, false, 3, {1, 2, 2, 0}},
                      FillCase{"WorldsFourAreas", 1, false, 4, {1, 2, 2, 2}},
                      FillCase{"HardSceneOnlyFirstArea", 5, true, 4, {1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapSetUpTest, HoldingKeyFCollectsTheListedItemsOnePerTenthOfASecond) {
    SKIP_WITHOUT_DEVELOPMENT_MODE();
    std::vector<TapAndCollectItems*> items;
    fill = [&](engine::Engine& en) {
        MakeEntry(en, "Item");
        // The key of a found item is its name followed by "#1", so the flags set below for F1 and
        // F3 belong to two of these five.
        for (int i = 0; i < 5; ++i) items.push_back(MakeItem(en, "F" + std::to_string(i), "Item", {float(i), 0, 0}));
        for (auto* i : items) manager->allClickableObjectsOnScene.emplace_back(i);
    };
    Prefs::SetInt("F1#1", 1);
    Prefs::SetInt("F3#1", 1);
    // The saved count agrees with the two items already marked as found. Collecting the other
    // three must give 5. A result of 7 would mean that the found ones were counted again.
    Prefs::SetFloat("TotalItemCountr0", 2);
    Load(1);
    Seconds(1.1); // item taps allowed

    e.device().SetKey(engine::Key::F, true);
    std::vector<int> counters;
    // Seven samples of 0.1 s make 0.7 s, hence about seven entries. The range of 6 to 8 below
    // allows for frame rounding.
    for (int step = 0; step < 7; ++step) {
        Seconds(0.1);
        counters.push_back(manager->listCounter);
    }
    e.device().SetKey(engine::Key::F, false);
    e.Step(kFrame);

    // One entry each tenth of a second (the frames quantise it a little).
    EXPECT_GE(manager->listCounter, 6);
    EXPECT_LE(manager->listCounter, 8);
    // No sample may advance by more than one entry, which rules out collecting the whole list in a
    // single burst.
    for (std::size_t i = 1; i < counters.size(); ++i) EXPECT_LE(counters[i] - counters[i - 1], 1);
    for (auto* i : items) EXPECT_EQ(i->IsFoundedSelf(), 1) << i->object().name();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("TotalItemCountr0"), 5);
}

TEST_F(MapSetUpTest, KeyFOnlyInDevelopmentMode) {
    services::Settings plain = map_testing::DevSettings();
    plain.developmentModeRequested = false;
    // This object has to stay alive for the whole test, since the map loaded below works with its
    // settings.
    services::Services release(plain, e); // the current services from here on
    TapAndCollectItems* item = nullptr;
    fill = [&](engine::Engine& en) {
        item = MakeItem(en, "F0", "Item", {});
        manager->allClickableObjectsOnScene.emplace_back(item);
    };
    Load(1);
    Seconds(1.1);
    e.device().SetKey(engine::Key::F, true);
    // In development mode half a second would pass about five entries, so a counter still at 0
    // shows that the key was ignored and not merely slow.
    Seconds(0.5);
    EXPECT_EQ(manager->listCounter, 0);
    EXPECT_EQ(item->IsFoundedSelf(), 0);
}

} // namespace
