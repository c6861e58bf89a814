// The content check on faulty scenes, every shipped scene through it, and the WORLDS map
// as a player meets it: item placement against the camera bounds, the set-up timeline,
// the first tutorial, the interactive-objects tutorial, the free-video houses and the
// reward panel of the start scene.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <unistd.h>
#include <string>
#include <vector>

#include "game/ContentCheck.h"
#include "game/ContentCheckWiring.h"
#include "core/Helpers/Cross.h"
#include "core/Helpers/UIHandler.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "game/StartGame.h"
#include "core/UI/InteractiveTutorial.h"
#include "missions/CasesMenu.h"
#include "missions/MoveStoryItems.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/SpecialMissions/OlderCharacters.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/HouseClick.h"
#include "core/UI/MoveMap.h"
#include "core/UI/OpenClouds.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "platform/services/JournalEventAnalytics.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/FreeVideoHouses.h"
#include "rewards/RVPopupController.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"
#include "rewards/RewardManager.h"
#include "rewards/SingleRewarded.h"
#include "rewards/UIItemsManager.h"
#include "rewards/UIItemsMovement.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/Reveal/SceneryReveal.h"
#include "tests/game/ChestContentFixture.h"
#include "tests/core/MapTestScene.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Problems.h"

namespace {

using engine::Prefs;
using engine::Vec2;
using engine::Vec3;
using game::CheckContent;
using game::GameManager;
using game::TapAndCollectItems;
using game::TargetUI;
using testing_support::kFrame;

std::filesystem::path DataDir() { return testing_support::ShippedDataDir(); }

using testing_support::Joined;

// Returns the text of each captured error in log order. The tests compare the joined text with an
// empty string, so a failure prints the offending lines themselves.
std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (auto& l : engine::Log::Captured())
        if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
}

// ---------------- the check on faulty scenes ----------------

// A spoiled copy of a sound scene: what is wrong, and a regular expression one problem line must match.
struct Fault {
    // Serves as the trace text, so a failure inside the loop over the cases tells which one it
    // was.
    const char* what;
    // Takes no argument: the lambdas capture the fixture and look objects up when they are called,
    // which is after the fresh copy has been loaded.
    std::function<void()> spoil;
    const char* expected;
};

// Evaluates the whole content check again. Other problem lines beside the expected one do no harm,
// which matters because one spoiled part can break several rules at once.
testing::AssertionResult ReportsProblem(const engine::Engine& e, const char* expected) {
    return testing_support::HasProblem(CheckContent(e), expected);
}

// Two kinds with an entry each, three items in two areas, the record matching them.
class ContentCheckTest : public map_testing::MapTest {
protected:
    // The lambda runs whenever the scene is built, not here. After each Load the pointers `lamp`,
    // `cup`, `items` and `popUp` therefore belong to the newest copy, and pointers saved from an
    // earlier copy must not be used.
    ContentCheckTest() {
        extra = [this](engine::Engine& en) {
            lamp = MakeEntry(en, "Lamp", 0);
            cup = MakeEntry(en, "Cup", 200);
            // Two lamps and one cup, with the second lamp in area 1. The areas hold 2 and 1 items,
            // which is where the record's thresholds 2 and 3 come from.
            items = {MakeItem(en, "Level1/Lamp", "Lamp", {1, 1, 0}, 0), MakeItem(en, "Level1/Cup", "Cup", {2, 1, 0}, 0),
                     MakeItem(en, "Level2/Lamp", "Lamp", {12, 1, 0}, 1)};
            // Gives each item a first child, which the check demands; the case "item without first
            // child" takes it away again.
            for (auto* i : items) en.CreateObject("Shine", &i->object());
            // The ids become "#1", "#2" and "#3". They have to differ, and the expected texts
            // below quote "#1".
            for (std::size_t n = 0; n < items.size(); ++n) items[n]->uniqueID = "#" + std::to_string(n + 1);
            popUp = en.CreateTemplate("PopUp");
            for (auto* i : items) i->_popUpItems = popUp;
            auto* levels = en.CreateObject("LevelDataManager")->AddComponent<game::LevelDataManager>();
            for (auto* a : areas) levels->currentLevelAreas.emplace_back(a);
            chest_testing::WireLevelEnd(en, *en.FindObjectOfType<GameManager>(true));
        };
        withChest = false; // its meter has no chest screen
        // The thresholds are running totals: 2 items with area 0 open, 2 + 1 = 3 with area 1 as
        // well. The last one equals the total on the next line, so a change to the items above
        // needs both updated.
        record.areaItemNumbers = {2, 3};
        record.TotalItemCountOnScene = 3;
    }
    void SetUp() override {
        // Assigning the record has to follow the load. The static holds a pointer to the fixture's
        // own member, so a case that edits `record` changes what the check reads without another
        // load.
        Load(1);
        // The set-up found no record folder in this code-built scene; it gets ours.
        game::LevelDataManager::currentLevelData = &record;
    }
    // A sound pair item of the kind Cup.
    game::PairTapAndCollect* PairItem(const std::string& name, const std::string& id) {
        // Sets up the parts that the pair cases remove one by one: the id, the list entry, the
        // marking circle and the tap area. Found keys are formed from name and id, so two calls
        // with the same arguments make two items that clash.
        auto* o = e.CreateObject(name);
        o->SetTag("Cup");
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::TapArea>();
        auto* p = o->AddComponent<game::PairTapAndCollect>();
        p->uniqueID = id;
        p->targetUI = cup;
        p->_whiteCircle = e.CreateObject(name + "Circle");
        return p;
    }
    TargetUI* lamp = nullptr;
    TargetUI* cup = nullptr;
    std::vector<TapAndCollectItems*> items;
    engine::Object* popUp = nullptr;
};

TEST_F(ContentCheckTest, ASoundSceneHasNoProblems) {
    EXPECT_EQ(Joined(CheckContent(e)), "");
}

// No ordinary item has the tag "Boot", so the new entry has just the pair item to count. If pair
// items were ignored, the check would report an entry without an item, as the case of that name
// below expects.
TEST_F(ContentCheckTest, PairItemsCountForTheirKindsEntry) {
    TargetUI* boot = MakeEntry(e, "Boot", 400);
    auto* pair = PairItem("Pair1", "P1");
    pair->object().SetTag("Boot");
    pair->targetUI = boot;
    EXPECT_EQ(Joined(CheckContent(e)), "");
}

TEST_F(ContentCheckTest, FindsEachFault) {
    // The expected texts are regular expressions inside C++ strings, so both levels of escaping
    // apply. A slash within an object's name is printed as "\/" in a path to keep it apart from
    // the separators, and matching that backslash takes four of them in the source.
    const std::vector<Fault> cases = {
        {"shared uniqueID", [&] { items[2]->uniqueID = "#1"; }, "share the uniqueID \"#1\""},
        {"kind without entry", [&] { items[1]->object().SetTag("Boot"); },
         "item kind \"Boot\" \\(1 items\\) has 0 active list entries"},
        {"entry switched off", [&] { cup->object().parent()->SetActive(false); },
         "item kind \"Cup\" \\(1 items\\) has 0 active list entries"},
        {"second entry", [&] { MakeEntry(e, "Cup", 400); }, "item kind \"Cup\" \\(1 items\\) has 2 active list entries"},
        {"entry without item", [&] { MakeEntry(e, "Boot", 400); }, "list entry \"Hud/Scroll/Content/BootEntry/BootTarget\" has no item"},
        {"entry short of children", [&] { cup->object().parent()->GetChild(5)->SetParent(nullptr); },
         "root has 5 children"},
        {"item tagged as a system object", [&] { items[1]->object().SetTag("MainCamera"); }, "names no item kind"},
        {"two items of one name", [&] { items[2]->object().SetName("Level1/Lamp"); }, "two items are named \"Level1/Lamp\""},
        {"name is another item's found flag", [&] { items[1]->object().SetName("Level1/Lamp#1"); },
         "the name of item \"Area0/Level1\\\\/Lamp#1\" is also the key of the found flag of \"Area0/Level1\\\\/Lamp\""},
        {"name is a key of the game", [&] { items[1]->object().SetName("Diamond"); },
         "the name of item \"Area0/Diamond\" is also the key of the game"},
        {"found flag is a key of the game", [&] {
             // A found flag is stored under the name followed by the uniqueID. "Dia" + "mond"
             // gives "Diamond", a key the game uses for itself, though neither part alone is
             // suspicious.
             items[1]->object().SetName("Dia");
             items[1]->uniqueID = "mond";
         }, "the key \"Diamond\" of the found flag of \"Area0/Dia\" is also the key of the game"},
        {"found flag is a list total", [&] {
             // The same joining gives "LampTarget" + "Total_w" = "LampTargetTotal_w", the key
             // under which the lamp's list entry stores its total. Finding the item would
             // overwrite that number.
             items[1]->object().SetName("LampTarget");
             items[1]->uniqueID = "Total_w";
         }, "the key \"LampTargetTotal_w\" of the total of .* is also the key of the found flag"},
        {"item without uniqueID", [&] { items[0]->uniqueID.clear(); }, "has no uniqueID"},
        {"item without pop-up", [&] { items[0]->_popUpItems.Reset(); }, "\"Area0/Level1\\\\/Lamp\" has no pop-up template"},
        {"item without first child", [&] { items[0]->object().GetChild(0)->SetParent(nullptr); }, "has no first child"},
        {"item outside the areas", [&] { items[0]->object().SetParent(nullptr); }, "lies under no area parent"},
        {"record total", [&] { record.TotalItemCountOnScene = 230; }, "the level record counts 230 items, the scene has 3"},
        {"threshold out of reach", [&] { record.areaItemNumbers = {3, 3}; },
         "areas 0 to 0 hold 2 items, the record's threshold is 3"},
        {"pair item without uniqueID", [&] { PairItem("Pair1", "")->uniqueID.clear(); },
         "pair item \"Pair1\" has no uniqueID"},
        {"two pair items of one found key", [&] { PairItem("Pair1", "P1"), PairItem("Pair1", "P1"); },
         "shares its found key"},
        {"pair item without marking circle", [&] { PairItem("Pair1", "P1")->_whiteCircle.Reset(nullptr); },
         "has no marking circle"},
        {"pair item on another kind's entry", [&] { PairItem("Pair1", "P1")->targetUI = lamp; },
         "pair item \"Pair1\" has no list entry of its kind"},
        {"pair item without tap area", [&] { engine::Destroy(PairItem("Pair1", "P1")->GetComponent<engine::TapArea>()); e.Step(0); },
         "pair item \"Pair1\" has no tap area"},
    };
    // The cases share one engine, so each round has to undo the one before. Rebuilding the scene
    // does that for objects; whatever lives in the fixture is restored by hand.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a fresh copy of the sound scene.
        items.clear();
        // The record belongs to the fixture and survives a reload. Without these two lines the
        // values of "record total" (230) and "threshold out of reach" (3, 3) would leak into the
        // later cases.
        record.areaItemNumbers = {2, 3};
        record.TotalItemCountOnScene = 3;
        Load(1);
        // Needed again after each load, for the same reason as in SetUp.
        game::LevelDataManager::currentLevelData = &record;
        // Proves that the fresh copy is sound before it is spoiled; a leftover from the previous
        // case stops the test here and not in a misleading mismatch below.
        ASSERT_EQ(Joined(CheckContent(e)), "");
        c.spoil();
        EXPECT_TRUE(ReportsProblem(e, c.expected));
    }
}

// A map with everything the rewards need: a panel and its pop-up template, two houses,
// one effect of each kind, the tool counters' icons and one analytics sender.
class RewardContentCheckTest : public testing_support::EngineTest {
protected:
    using Kind = game::UIItemsManager::UIType;

    // The clip has one state with one event, DiamondMove, which the check looks for. Registering
    // Build as scene 1 lets the test get a new copy through an ordinary scene load.
    RewardContentCheckTest() {
        engine::AnimatorState play;
        play.name = "Play";
        play.events.push_back({0.5f, "DiamondMove", {}});
        effectClip.states.push_back(play);
        e.RegisterScene(1, [this](engine::Engine& en) { Build(en); });
    }
    ~RewardContentCheckTest() override { game::ResetGameStatics(); }

    // `houses` is assigned anew but `effects` is appended to, so the caller has to empty `effects`
    // before it loads the scene again.
    void Build(engine::Engine& en) {
        en.CreateObject("Analytics")->AddComponent<game::AnalyticsManager>();
        en.CreateObject("UIHandler")->AddComponent<game::UIHandler>();
        // A template and not a scene object, because the panel makes its pop-ups from it; the
        // "live pop-up" case shows that the check tells the two apart.
        auto* popupObject = en.CreateTemplate("RVPopup");
        popup = popupObject->AddComponent<game::RVPopupController>();
        popup->watchButton = en.CreateObject("Watch", popupObject)->AddComponent<engine::Button>();
        popup->closeButton = en.CreateObject("Close", popupObject)->AddComponent<engine::Button>();
        panel = en.CreateObject("RewardPanel")->AddComponent<game::RewardManager>();
        panel->rvPopup = popup;
        // Five units apart with tap areas 1.6 wide, so the houses do not overlap, and their tags
        // differ because two houses may not share one.
        houses = {MakeHouse(en, "FreeHouseHint", {0, 0, 0}), MakeHouse(en, "FreeHouseCompass", {5, 0, 0})};

        auto* shop = en.CreateObject("Shop")->AddComponent<game::ShopManager>();
        // The order of creation sets the child indexes: Numbers is 0, PlusSign 1 and Icon 2. The
        // case "tool button without its icon" removes child 2, so an object added in between would
        // change what it deletes.
        for (auto* name : {"Compass", "Magnifier"}) {
            auto* button = en.CreateObject(std::string(name) + "Button");
            auto* numbers = en.CreateObject("Numbers", button);
            en.CreateObject("PlusSign", button);
            en.CreateObject("Icon", button);
            (std::string(name) == "Compass" ? shop->_compassNumbers : shop->_mGlassNumbers) = numbers;
        }
        // This order fixes the indexes that the cases use: 0 is diamond, 1 compass and 2
        // magnifier.
        for (Kind kind : {Kind::DIAMOND, Kind::COMPASS, Kind::MAGNIFIER}) effects.push_back(MakeEffect(en, kind));
    }

    // Creates the three texts and two backgrounds that the check asks of a house. The tag decides
    // what the house offers, and an unknown one such as "FreeHouse" is reported.
    game::FreeVideoHouses* MakeHouse(engine::Engine& en, const std::string& tag, Vec3 at) {
        auto* o = en.CreateObject("House" + tag);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        o->AddComponent<engine::TapArea>()->size = {1.6f, 1.2f};
        auto* house = o->AddComponent<game::FreeVideoHouses>();
        house->_closedText = en.CreateObject("ClosedText", o)->AddComponent<engine::Text>();
        house->_closedTextShadow = en.CreateObject("ClosedTextShadow", o)->AddComponent<engine::Text>();
        house->_timer = en.CreateObject("Timer", o)->AddComponent<engine::Text>();
        house->_greyBackground = en.CreateObject("Grey", o);
        house->_purpleBackground = en.CreateObject("Purple", o);
        return house;
    }

    // The kind is written twice, on the holder and on the flying icon, and the two have to agree;
    // the case "icon of another kind" changes just the icon's.
    game::SingleRewarded* MakeEffect(engine::Engine& en, Kind kind) {
        auto* holder = en.CreateObject("Holder" + std::to_string(static_cast<int>(kind)))->AddComponent<game::SingleRewarded>();
        holder->uIType = kind;
        auto* effect = en.CreateObject("Effect", &holder->object());
        // The effect starts hidden, so lookups beneath it have to ask for inactive objects too, as
        // the cases do with `true`.
        effect->SetActive(false);
        effect->AddComponent<engine::Animator>()->controller = &effectClip;
        effect->AddComponent<game::UIItemsManager>();
        auto* icon = en.CreateObject("Icon", effect);
        icon->AddComponent<engine::TrailRenderer>();
        icon->AddComponent<game::UIItemsMovement>()->uIType = kind;
        holder->rewardEffect = effect;
        return holder;
    }

    // The animators point at this one controller, so clearing its events spoils the three effects
    // together. It is a member so that it stays in place while scenes come and go.
    engine::AnimatorController effectClip;
    game::RVPopupController* popup = nullptr;
    game::RewardManager* panel = nullptr;
    std::vector<game::FreeVideoHouses*> houses;
    std::vector<game::SingleRewarded*> effects; // diamond, compass, magnifier
};

TEST_F(RewardContentCheckTest, FindsEachFault) {
    // Gives the holder's object, so that removing it takes the effect and the icon below it along.
    auto holderOf = [&](int i) { return &effects[static_cast<std::size_t>(i)]->object(); };
    // Destroyed at the end of a frame.
    auto Remove = [&](auto* what) {
        // Works for whole objects and for single components. The frame has to pass before the
        // check runs, or it would still see what was removed.
        engine::Destroy(what);
        Frames(1);
    };
    const std::vector<Fault> cases = {
        {"no panel", [&] { Remove(&panel->object()); }, "has 0 reward panels"},
        {"second panel", [&] { e.CreateObject("Panel2")->AddComponent<game::RewardManager>(); }, "has 2 reward panels"},
        {"panel without pop-up", [&] { panel->rvPopup = nullptr; }, "has no offer pop-up template"},
        {"live pop-up", [&] {
             // The live pop-up borrows both buttons from the template, so it lacks nothing except
             // being a template.
             auto* live = e.CreateObject("LivePopup")->AddComponent<game::RVPopupController>();
             live->watchButton = popup->watchButton;
             live->closeButton = popup->closeButton;
             panel->rvPopup = live;
         }, "\"LivePopup\" is a scene object, not a template"},
        {"no counter refresh", [&] { Remove(e.FindObjectOfType<game::UIHandler>()); }, "no UIHandler"},
        {"pop-up without watch button", [&] { popup->watchButton = nullptr; }, "lacks its watch or close button"},
        {"house of an unknown tag", [&] { houses[0]->object().SetTag("FreeHouse"); },
         "has the tag \"FreeHouse\", which offers nothing"},
        {"two houses of one tag", [&] { houses[1]->object().SetTag("FreeHouseHint"); }, "share the tag \"FreeHouseHint\""},
        {"house without timer", [&] { houses[0]->_timer = nullptr; }, "lacks one of its texts or backgrounds"},
        {"house without tap area", [&] { Remove(houses[0]->GetComponent<engine::TapArea>()); },
         "has no tap area"},
        {"house over an item", [&] {
             // With tap areas of 1.6 x 1.2 and 0.6 x 0.6, the two overlap while their centres are
             // less than 1.1 apart across and 0.9 up and down. The house stands at the origin, so
             // 0.9 and 0.5 are inside both limits.
             auto* item = e.CreateObject("Lamp");
             item->transform().SetPosition({0.9f, 0.5f, 0});
             item->AddComponent<engine::TapArea>()->size = {0.6f, 0.6f};
             item->AddComponent<TapAndCollectItems>();
         }, "\"HouseFreeHouseHint\" overlaps item \"Lamp\""},
        {"kind without effect", [&] { Remove(holderOf(1)); }, "0 reward effects of COMPASS"},
        {"kind twice", [&] { effects[2]->uIType = Kind::COMPASS; }, "2 reward effects of COMPASS"},
        {"effect without manager", [&] {
             Remove(effects[0]->rewardEffect->GetComponent<game::UIItemsManager>());
         }, "shows no effect with a UIItemsManager"},
        {"clip without DiamondMove", [&] { effectClip.states[0].events.clear(); }, "has no clip that calls DiamondMove"},
        {"icon of another kind", [&] {
             // The holder keeps the kind COMPASS, so the number of effects per kind stays right
             // and only the icon's destination is wrong.
             effects[1]->rewardEffect->GetComponentInChildren<game::UIItemsMovement>(true)->uIType = Kind::DIAMOND;
         }, "flies to the DIAMOND counter in an effect of COMPASS"},
        {"icon without trail", [&] {
             Remove(effects[0]->rewardEffect->GetComponentInChildren<engine::TrailRenderer>(true));
         }, "has no trail"},
        {"tool button without its icon", [&] {
             auto* shop = e.FindObjectOfType<game::ShopManager>(true);
             Remove(shop->_compassNumbers->parent()->GetChild(2));
         }, "has no counter icon"},
        {"no analytics sender", [&] { Remove(&e.FindObjectOfType<game::AnalyticsManager>()->object()); },
         "has 0 analytics senders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists still hold pointers into the previous copy. For `effects` this matters most:
        // Build appends, so without the clearing effects[0] would remain the old scene's object.
        houses.clear();
        effects.clear();
        // The clip is the fixture's and is not rebuilt with the scene, so the event that "clip
        // without DiamondMove" clears has to be put back.
        effectClip.states[0].events = {{0.5f, "DiamondMove", {}}};
        // The static would otherwise carry the previous copy's panel over into the new load.
        game::RewardManager::instance = nullptr;
        e.LoadSceneNow(1);
        ASSERT_EQ(Joined(CheckContent(e)), "");
        c.spoil();
        EXPECT_TRUE(ReportsProblem(e, c.expected));
    }
}

// ---------------- the shipped scenes ----------------

// A shipped scene and the map it is entered as: scenes 5 to 8 each host a hard and an
// extreme map, entered with the chain's flags and their base map as the active level.
struct ShippedMap {
    int scene;
    // An extreme map has both flags set, so `hard` alone means "one of the two maps of a hard
    // scene". Code that wants the plain hard map has to look at `extreme` as well.
    bool hard = false, extreme = false;
    // Extreme is tested first because `hard` is set there too. The results, such as "scene2",
    // "scene5Hard" and "scene5Extreme", become test names, so they have to be unique and free of
    // punctuation.
    std::string Name() const { return "scene" + std::to_string(scene) + (extreme ? "Extreme" : hard ? "Hard" : ""); }
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter in place of
// its raw bytes.
void PrintTo(const ShippedMap& m, std::ostream* os) { *os << m.Name(); }

// Valid for scenes 5 to 8 only, since the scene number minus 5 is used directly as the index: 5
// gives CITY, 7 gives WORLDS. The order differs from that of the base scenes, so it cannot be
// computed from the number.
game::SceneController::Levels BaseMapOf(int hardScene) {
    using L = game::SceneController::Levels;
    static constexpr L kBase[] = {L::CITY, L::VILLAGE, L::WORLDS, L::APOCALYPSE};
    return kBase[hardScene - 5];
}

// Reads the list from the folder, so a new scene file joins the tests without a change here. The
// pattern has to match the whole name, which leaves out files with another prefix or ending.
std::vector<ShippedMap> ShippedMaps() {
    std::vector<ShippedMap> out;
    std::regex name("scene([0-9]+)\\.json");
    std::smatch m;
    for (auto& f : std::filesystem::directory_iterator(DataDir() / "scenes")) {
        std::string file = f.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        int scene = std::stoi(m[1]);
        // One file stands for two maps here, and each gets its own entry, because the flags decide
        // which item set is played.
        if (scene >= 5 && scene <= game::LevelDataManager::kLastChainScene) {
            out.push_back({scene, true, false});
            out.push_back({scene, true, true});
        } else {
            out.push_back({scene});
        }
    }
    // A directory is walked in no particular order, so the list is sorted to keep the order of the
    // tests stable. Within a scene, hard comes before extreme because false sorts before true.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return std::pair{a.scene, a.extreme} < std::pair{b.scene, b.extreme}; });
    return out;
}

class ShippedScene : public testing_support::EngineTest {
protected:
    // The position of a cloud group is its distance from area1Clouds, so the three fields have to
    // follow each other in OpenClouds. With `area` 2 the distances 0 and 1 pass and the third
    // group stays; with 0 nothing is hidden.
    void ClearCloudsUpTo(int area) {
        // Hides the clouds over the extra areas 1 to `area`, the group reveal's and the map
        // controller's (a map without clouds has none).
        if (auto* clouds = e.FindObjectOfType<game::OpenClouds>(true))
            for (auto* group : {&clouds->area1Clouds, &clouds->area2Clouds, &clouds->area3Clouds})
                if (group - &clouds->area1Clouds < area)
                    for (auto& c : *group) c->SetActive(false);
        // Used without a null check, so the helper needs a scene that has a GameManager. Area 1
        // hides the first cover, area 2 and above the two beach covers as well.
        auto* gm = e.FindObjectOfType<GameManager>(true);
        for (auto* c : {area >= 1 ? gm->_clouds.Get() : nullptr, area >= 2 ? gm->_cloudsBeach.Get() : nullptr,
                        area >= 2 ? gm->_cloudsBeach1.Get() : nullptr})
            if (c) c->SetActive(false);
    }
    // The order matters as in the app: cleared statics, then sorting layers, then the scenes that
    // a test starts.
    ShippedScene() : svc(startup_testing::Settings(), e) {
        game::ResetGameStatics();
        e.SetSortingLayers({"Default", "StoryCanvas"});
    }
    ~ShippedScene() override { game::ResetGameStatics(); }

    // As the app starts the game, then straight into `scene`.
    void Start(int scene) {
        // The whole start-up runs on every call, which the fault tests below use to get an
        // unspoiled map for each case. Scene 0 needs no load of its own, since the start-up
        // already leads there.
        files = game::StartGame(e, svc, DataDir());
        if (scene != 0) e.LoadSceneNow(scene);
    }
    // As the chain enters a hard scene's hard or extreme map.
    void StartHard(int scene, bool extreme) {
        // The level and both flags have to be set before Start. The scene number is the same for
        // the hard and the extreme map, so these statics are what tells them apart while the scene
        // is set up.
        game::SceneController::activeLevel(BaseMapOf(scene));
        game::SceneController::hardModeActive = true;
        game::SceneController::extremeModeActive = extreme;
        Start(scene);
    }

    // An object by its path from a scene root.
    engine::Object* Find(const std::string& path) { return startup_testing::FindByPath(e, path); }

    // The result holds for the camera's position at this moment. Work it out after the camera has
    // been moved, not before.
    Vec2 ScreenOf(Vec3 world) { return e.mainCamera()->WorldToScreenPoint(world).xy(); }
    services::Services svc;
    std::shared_ptr<engine::SceneFiles> files;
};

class EveryShippedScene : public ShippedScene, public testing::WithParamInterface<ShippedMap> {
protected:
    // As the chain enters the map (the village alien's tap area is on only there).
    void StartAsTheChain(const ShippedMap& map) {
        // The hard maps go first because their active level is the base map, not their own scene
        // number. For scene 0 and scenes beyond the chain the active level is left as it is.
        if (map.hard) {
            StartHard(map.scene, map.extreme);
            return;
        }
        if (map.scene >= 1 && map.scene <= game::LevelDataManager::kLastChainScene)
            game::SceneController::activeLevel(static_cast<game::SceneController::Levels>(map.scene));
        Start(map.scene);
    }
};

// Three separate sources have to be empty: the content check, the wiring check and the error log,
// which also holds what went wrong while loading. The scene number is asserted first, as a
// hand-over to another scene would make the rest describe the wrong map.
TEST_P(EveryShippedScene, LoadsCleanAndPassesTheContentCheck) {
    const ShippedMap& map = GetParam();
    StartAsTheChain(map);
    ASSERT_EQ(e.activeSceneNumber(), map.scene);
    EXPECT_EQ(Joined(CheckContent(e)), "");
    EXPECT_EQ(Joined(game::CheckWiring(e)), "");
    EXPECT_EQ(Joined(ErrorLines()), "");
}

// Every interface object of the file is placed as its "rect" says once the scene is in (a
// layout group's children take their place from the layout).
TEST_P(EveryShippedScene, EveryInterfaceObjectLandsWhereItsSceneSays) {
    const ShippedMap& map = GetParam();
    StartAsTheChain(map);
    // Reads the file a second time, independently of the engine's loader, so that a field the
    // loader drops or misreads shows up as a difference.
    std::ifstream in(DataDir() / "scenes" / ("scene" + std::to_string(map.scene) + ".json"));
    auto doc = nlohmann::json::parse(in);
    // A key left out of the file stands for its default: zero for the anchored position, the
    // middle (0.5, 0.5) for pivot and anchors. The objects are compared with that default, so
    // omitted keys are tested too.
    auto vec = [](const nlohmann::json& rect, const char* key, Vec2 fallback) {
        auto it = rect.find(key);
        return it == rect.end() ? fallback : Vec2{it->at(0).get<float>(), it->at(1).get<float>()};
    };
    int checked = 0;
    // A std::function, because a lambda held in `auto` cannot name itself to recurse. `at` is the
    // path so far and `laidOut` tells whether the parent arranges its children.
    std::function<void(const nlohmann::json&, const std::string&, bool)> walk =
        [&](const nlohmann::json& nodes, const std::string& at, bool laidOut) {
            for (const auto& node : nodes) {
                // Nodes that refer to a prefab are passed over together with what is below them.
                if (!node.is_object() || node.contains("prefab")) continue;
                std::string path = at.empty() ? node["name"].get<std::string>() : at + "/" + node["name"].get<std::string>();
                engine::Object* o = Find(path);
                // A node that has no live object is skipped without a failure, which is why the
                // number of compared objects is tested at the end.
                if (node.contains("rect") && o && o->rectTransform()) {
                    const auto& r = node["rect"];
                    const engine::RectTransform& rt = *o->rectTransform();
                    // Inside a layout group the file's position is replaced by the computed one,
                    // so it is not compared there. Pivot and anchors are still checked.
                    if (!laidOut) {
                        EXPECT_EQ(rt.anchoredPosition(), vec(r, "anchoredPosition", {})) << path;
                    }
                    EXPECT_EQ(rt.pivot(), vec(r, "pivot", {0.5f, 0.5f})) << path;
                    EXPECT_EQ(rt.anchorMin(), vec(r, "anchorMin", {0.5f, 0.5f})) << path;
                    EXPECT_EQ(rt.anchorMax(), vec(r, "anchorMax", {0.5f, 0.5f})) << path;
                    ++checked;
                }
                // Decided for each node from its own components and handed to its direct children.
                // A grandchild of a layout group is compared in full again unless its own parent
                // is one too.
                bool layout = false;
                for (const auto& c : node.value("components", nlohmann::json::array()))
                    layout |= c["type"] == "HorizontalLayout" || c["type"] == "VerticalLayout";
                if (node.contains("children") && node["children"].is_array()) walk(node["children"], path, layout);
            }
        };
    walk(doc["objects"], "", false);
    // Guards against an empty pass: if no path were found, no comparison would have failed either.
    EXPECT_GT(checked, 0);
}

// On a map the item list's entries and the bars lie on the screen, up and down.
TEST_P(EveryShippedScene, TheListAndTheBarsLieOnTheScreen) {
    const ShippedMap& map = GetParam();
    // Scene 0 and the scenes above 20 have no item list or bars, so they are reported as skipped
    // and not as passed.
    if (map.scene == 0 || map.scene > 20) GTEST_SKIP() << "no map";
    StartAsTheChain(map);
    // Leaves the set-up time to run and the layout time to settle before positions are read.
    Seconds(2);
    const float h = static_cast<float>(e.screenHeight()), w = static_cast<float>(e.screenWidth());
    int checked = 0;
    // `across`: the object keeps inside the screen's width too (a list scrolls sideways).
    auto onScreen = [&](engine::Object* o, bool across) {
        // Hidden objects and those without a rectangle are left out silently. They do not add to
        // `checked`, so a scene in which everything is hidden still fails.
        if (!o || !o->activeInHierarchy() || !o->rectTransform()) return;
        engine::Rect r = o->rectTransform()->worldRect();
        // The lower left and upper right corners of the world rectangle, projected to pixels. Half
        // a pixel of slack on each side absorbs rounding.
        Vec2 lo = ScreenOf({r.x, r.y, 0}), hi = ScreenOf({r.x + r.width, r.y + r.height, 0});
        EXPECT_GE(lo.y, -0.5f) << engine::SceneFile::PathOf(*o);
        EXPECT_LE(hi.y, h + 0.5f) << engine::SceneFile::PathOf(*o);
        if (across) {
            EXPECT_GE(lo.x, -0.5f) << engine::SceneFile::PathOf(*o);
            EXPECT_LE(hi.x, w + 0.5f) << engine::SceneFile::PathOf(*o);
        }
        ++checked;
    };
    // A scene uses one of these two names for its list, and a path that does not exist is passed
    // over. Visiting goes through the whole tree below the list, whereas for the bars only the
    // direct children are measured.
    for (const char* list : {"Canvas/Scroll", "Canvas/List"})
        if (engine::Object* l = Find(list))
            l->Visit([&](engine::Object& o) { onScreen(&o, false); });
    for (const char* bar : {"Canvas/TopBar", "Canvas/ToolButtons"})
        if (engine::Object* b = Find(bar))
            for (int i = 0; i < b->childCount(); ++i) onScreen(b->GetChild(i), true);
    EXPECT_GT(checked, 0);
}

// A hard scene whose sets or lists are missing or shared, or whose copied set lies outside the
// first area parent.
TEST_F(ShippedScene, HardSceneFaultsAreFound) {
    // Looks the manager up on each call, because every case starts a new scene and an earlier
    // pointer would belong to the old one.
    auto levels = [&] { return e.FindObjectOfType<game::LevelDataManager>(true); };
    const std::vector<Fault> cases = {
        {"no extreme set", [&] { levels()->hardMapExtremeItems = nullptr; }, "the hard scene has no extreme item set"},
        {"no parent for the copy", [&] { levels()->hardMapsItemsParent = nullptr; },
         "the hard scene has no parent for its copied item set"},
        {"one list for both maps", [&] { levels()->extremeItemsUI = levels()->hardItemsUI.Get(); },
         "the hard and the extreme map share one list \"Canvas/Scroll/HardContent\""},
        {"copy outside the first area", [&] {
             auto* other = e.CreateObject("Elsewhere");
             levels()->currentLevelAreas.back()->object().SetParent(other);
         }, "lies outside the first area parent, the only one a hard map takes items from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The hard map is started each time, yet the first case removes the extreme set: the check
        // judges both sets whichever of the two maps is being played.
        StartHard(5, false);
        ASSERT_EQ(Joined(CheckContent(e)), "");
        c.spoil();
        EXPECT_TRUE(ReportsProblem(e, c.expected));
    }
}

// VILLAGE's two houses with one piece of their wiring spoilt.
TEST_F(ShippedScene, HouseFaultsAreFound) {
    auto gm = [&] { return e.FindObjectOfType<GameManager>(true); };
    // The field names run one ahead of the house number: house 1 has house2SavedItems and house 2
    // has house3SavedItems. The first marker of the list is enough for the case that gives both
    // houses the same name.
    auto marker = [&](int house) { return (house == 1 ? gm()->house2SavedItems : gm()->house3SavedItems)[0].Get(); };
    // The second case adds the item to house 1's list without taking it out of house 2's, so
    // nothing is missing and only the foreign entry can be reported.
    const std::vector<Fault> cases = {
        {"house 2 item left out of its list", [&] { gm()->houseItems2.pop_back(); },
         "is missing from the map controller's list of its house"},
        {"house 2 item in house 1's list", [&] { gm()->houseItems.push_back(gm()->houseItems2[0]); },
         "the house 1 list holds \"Main Camera/Interior2/Items/"},
        {"markers of both houses named alike", [&] { marker(2)->object().SetName(marker(1)->object().name()); },
         "shares its name"},
        {"house 2 entry not swapped in", [&] { gm()->contentsThatCloseInHouse2.erase(gm()->contentsThatCloseInHouse2.begin()); },
         "is not among the contents house 2 shows"},
        {"no back button of house 2", [&] { e.FindObjectOfType<game::HouseUI>(true)->house2BackButton.Reset(); },
         "no HouseUI with house 2's back button"},
        {"house 2 interior not dragged", [&] { e.FindObjectOfType<game::PanZoom>(true)->moveMap2.Reset(); },
         "no interior of house 2 to drag"},
        {"house 2 over an item", [&] {
             // Takes an item of the third area and moves the house on top of it. The item stays
             // where it is, so its own placement remains right.
             auto* item = e.FindObjectOfType<game::LevelDataManager>(true)->currentLevelAreas[2]->object()
                              .GetComponentInChildren<TapAndCollectItems>(true);
             Find("Houses/House2")->transform().SetPosition(item->transform().position());
         }, "\"Houses/House2\" overlaps item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::SceneController::activeLevel(game::SceneController::Levels::VILLAGE);
        // The active level is set just before, since the set-up of the map reads it while the
        // scene loads.
        Start(2);
        ASSERT_EQ(Joined(CheckContent(e)), "");
        c.spoil();
        EXPECT_TRUE(ReportsProblem(e, c.expected));
    }
}

// With a house open the shop hides that house's back button and bar; leaving the shop shows them.
TEST_F(ShippedScene, TheShopHidesTheOpenHousesBackButtonAndBarUntilItCloses) {
    // Each house gets a fresh start of the map, so the first one is not still open when the second
    // is tried.
    for (int house : {1, 2}) {
        SCOPED_TRACE(house);
        game::SceneController::activeLevel(game::SceneController::Levels::VILLAGE);
        Start(2);
        Seconds(0.1);
        std::string n = std::to_string(house);
        // Raising the event directly avoids having to bring the house into view first.
        Find("Houses/House" + n)->GetComponent<game::HouseClick>()->houseClickEvent.Invoke(); // as its tap does
        auto* back = Find("Canvas/House" + n + "Panel/BackButton");
        auto* bar = Find("Canvas/House" + n + "Panel/Bar");
        ASSERT_TRUE(back && bar);
        // Checked through the whole hierarchy, as an open house also needs its panel to be active.
        // The later checks use activeSelf, because the shop switches the button and the bar
        // themselves.
        ASSERT_TRUE(back->activeInHierarchy() && bar->activeInHierarchy());
        Find("Canvas/TopBar/ShopButton")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_FALSE(back->activeSelf());
        EXPECT_FALSE(bar->activeSelf());
        Find("Canvas/PurchasePanel/Window/CloseButton")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(back->activeSelf());
        EXPECT_TRUE(bar->activeSelf());
    }
}

// The second magnifier house stands only where the two-magnifier grant closes it.
TEST_F(ShippedScene, ASecondMagnifierHouseWhereTheGrantNeverClosesItIsFound) {
    game::SceneController::activeLevel(game::SceneController::Levels::CITY);
    Start(3);
    // Establishes that the shipped city has no such house, so the report below can only come from
    // the tag set in between.
    ASSERT_EQ(e.FindWithTag("FreeHouseHint1"), nullptr);
    ASSERT_EQ(Joined(CheckContent(e)), "");
    // Changing the tag of the compass house is enough to make it a second magnifier house, because
    // the tag alone says what a house offers.
    Find("FreeHouses/CompassHouse")->SetTag("FreeHouseHint1");
    EXPECT_TRUE(ReportsProblem(e, "the two-magnifier grant never closes a \"FreeHouseHint1\" house on scene 3"));
}

// Every item of every map, with its area open (a hard map has all open), can be brought where
// a tap reaches it: under its clouds it can be neither seen nor tapped, once they are gone it can (an item
// that scenery holds once that scenery is tapped and its clip has run).
class EveryMap : public ShippedScene, public testing::WithParamInterface<ShippedMap> {
protected:
    // A piece can name its item in two ways, directly as the component or through the object that
    // carries it. The direct reference wins when both are set. Null means that nothing holds the
    // item.
    game::SceneryReveal* HolderOf(TapAndCollectItems* item) {
        for (auto* p : e.FindObjectsOfType<game::SceneryReveal>(true)) {
            auto* held = p->_tapAndCollectItems ? p->_tapAndCollectItems.Get()
                                                : p->_item ? p->_item->GetComponent<TapAndCollectItems>() : nullptr;
            if (held == item) return p;
        }
        return nullptr;
    }
    // Taps the scenery holding `item`, if any, and lets its clips run.
    void UseHolderOf(TapAndCollectItems* item, game::PanZoom& pan) {
        // Does nothing for an item without a holder, or whose holder has no tap area and so cannot
        // be tapped. The caller can therefore use it for every item.
        auto* piece = HolderOf(item);
        auto* area = piece ? piece->GetComponent<engine::TapArea>() : nullptr;
        if (!area) return;
        Vec3 at = area->worldBounds().center();
        // The camera goes as near to the piece as the map's limits allow, so the piece may end up
        // away from the centre of the screen. That is why the tap position is worked out
        // afterwards.
        e.mainCamera()->transform().SetPosition(pan.ClampCamera({at.x, at.y, -10}));
        ASSERT_EQ(e.HitTest(ScreenOf(at)), &piece->object()) << piece->object().name();
        Tap(ScreenOf(at));
        // The frames let the piece's clip play to the point where the item is free. They also let
        // the map reset its camera limits, which the caller has to set again.
        for (int f = 0; f < 120; ++f) e.Step(kFrame);
    }
};

TEST_P(EveryMap, EveryItemCanBeBroughtWhereATapReachesIt) {
    const ShippedMap& map = GetParam();
    if (map.hard) {
        StartHard(map.scene, map.extreme);
    } else {
        game::SceneController::activeLevel(static_cast<game::SceneController::Levels>(map.scene));
        Start(map.scene);
    }
    e.Step(kFrame); // the map's content check, before any scenery is used
    auto* levels = e.FindObjectOfType<game::LevelDataManager>();
    auto* pan = game::LevelDataManager::panzoom.Get();
    auto* cam = e.mainCamera();
    ASSERT_TRUE(levels && pan && cam);
    // Of the maps that run through this test, scene 2 is the one with the L shape; scene 1 has its
    // own version of the test further down.
    bool lShaped = map.scene == 1 || map.scene == 2;
    // A hard map keeps its items under the first area parent, so there is one group to walk, while
    // its camera may roam the whole map (limits for index 2 below).
    std::size_t areas = map.hard ? 1 : levels->currentLevelAreas.size();
    for (std::size_t area = 0; area < areas; ++area) {
        auto bounds = [&] {
            // Sets the limits a player has with this many areas open. Using the limits of a later
            // area would let the test reach places the player cannot.
            game::LevelDataManager::CameraClampValue(map.hard ? 2 : static_cast<int>(area));
            if (area == 2 && lShaped) pan->_mapMaxX = 7.5f; // below the first area the L keeps the camera left
        };
        bounds();
        for (bool revealed : {false, true}) {
            // The pass with the clouds in place makes sense only where clouds cover something. The
            // first area and the hard maps are open from the start.
            if (!revealed && (area == 0 || map.hard)) continue;
            // Clouds are removed as the areas advance and never put back, so the covered pass of
            // an area has to come before its own revealed pass.
            if (revealed) ClearCloudsUpTo(static_cast<int>(area));
            for (auto* item : levels->currentLevelAreas[area]->object().GetComponentsInChildren<TapAndCollectItems>(true)) {
                if (revealed) {
                    UseHolderOf(item, *pan);
                    bounds(); // the frames of the scenery's clips put the map's own bounds back
                }
                Vec3 p = item->transform().position();
                // After clamping, an item close to the edge is seen off centre. If it lies beyond
                // what the limits can show, its screen point falls outside and the test fails.
                cam->transform().SetPosition(pan->ClampCamera({p.x, p.y, -10}));
                Vec2 s = ScreenOf(p);
                // One comparison serves both passes: the item has to be on the screen and first
                // under the finger exactly when its clouds are gone.
                EXPECT_EQ(s.x > 0 && s.y > 0 && s.x < e.screenWidth() && s.y < e.screenHeight() &&
                              e.HitTest(s) == &item->object(),
                          revealed)
                    << item->object().name() << " of area " << area;
            }
        }
    }
}

// Scene 1 is left out because its guards need other handling, and scene 0 and those past the chain
// have no areas to walk.
std::vector<ShippedMap> ChainMaps() {
    auto all = ShippedMaps();
    std::erase_if(all, [](const ShippedMap& m) { return m.scene < 2 || m.scene > game::LevelDataManager::kLastChainScene; });
    return all;
}

INSTANTIATE_TEST_SUITE_P(Maps, EveryMap, testing::ValuesIn(ChainMaps()),
                         [](const testing::TestParamInfo<ShippedMap>& info) { return info.param.Name(); });

// The shipped data with the WORLDS record counting one item fewer than its scene holds.
class SpoiledWorldsRecord : public ShippedScene {
protected:
    // The process id in the name keeps test processes that run side by side apart. An old folder
    // of that name is removed first, since the copy would otherwise run into its files.
    SpoiledWorldsRecord() : dir(std::filesystem::temp_directory_path() / ("spoiled-data-" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(dir);
        fs::copy(DataDir(), dir, fs::copy_options::recursive);
        // The last threshold is lowered to 237 together with the total. The record then agrees
        // with itself and disagrees only with the scene, which holds 238 items.
        std::ofstream(dir / "LevelDatas" / "Worlds.json") << R"({"areaItemNumbers": [40, 100, 160, 237],
            "prefNameForItems": "Worlds", "levelType": "WORLDS", "TotalItemCountOnScene": 237})";
    }
    ~SpoiledWorldsRecord() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SpoiledWorldsRecord, TheFrameThatLoadsTheMapFailsNamingTheScene) {
    // The start itself accepts this record, because the number of items in the scene is compared
    // only once the map is loaded.
    files = game::StartGame(e, svc, dir);
    e.LoadScene(1);
    try {
        // LoadScene only asks for the change; the load and the check happen in the next step, so
        // this is the call expected to throw.
        e.Step(kFrame);
        ADD_FAILURE() << "no error";
    } catch (const engine::SceneFileError& err) {
        EXPECT_EQ(err.file(), (dir / "scenes" / "scene1.json").string());
        EXPECT_NE(err.reason().find("the level record counts 237 items, the scene has 238"), std::string::npos)
            << err.what();
    }
    // The problem has to reach the log too, not just the exception, under the short name of the
    // scene file.
    EXPECT_TRUE(engine::Log::Contains("scene1.json: the level record counts 237 items"));
}

TEST_F(ShippedScene, SettingsFacesSwitchSoundAndVibration) {
    Start(0);
    // The same panel hangs at different paths in the start scene and on a map, so both are tried
    // with the same steps.
    for (auto [scene, panel] : {std::pair{0, "Canvas/SettingsPanel"}, std::pair{1, "Canvas/TopBar/SettingsPanel"}}) {
        SCOPED_TRACE(scene);
        // The two settings count in opposite directions: EffectSound is 0 when sound is on,
        // VibrationOpened is 1 when vibration is on. Both are stored before the load, as the panel
        // reads them when its scene starts.
        Prefs::SetInt("EffectSound", 0);
        Prefs::SetInt("VibrationOpened", 1);
        e.LoadSceneNow(scene);
        Frames(2); // the panel sets its faces when the scene starts
        std::string p = panel;
        auto* soundOn = Find(p + "/SoundOn");
        auto* soundOff = Find(p + "/SoundOff");
        ASSERT_TRUE(soundOn && soundOff);
        EXPECT_TRUE(soundOn->activeSelf());
        EXPECT_FALSE(soundOff->activeSelf());
        // Pressing the visible face switches to the other one and stores the new value. The
        // default of -1 in the reads below tells a missing key from a stored 0.
        Tap(ScreenOf(soundOn->transform().position()));
        EXPECT_EQ(Prefs::GetInt("EffectSound", -1), 1);
        EXPECT_TRUE(soundOff->activeSelf());
        Tap(ScreenOf(soundOff->transform().position()));
        EXPECT_EQ(Prefs::GetInt("EffectSound", -1), 0);
        EXPECT_TRUE(soundOn->activeSelf());
        Tap(ScreenOf(Find(p + "/VibrationOn")->transform().position()));
        EXPECT_EQ(Prefs::GetInt("VibrationOpened", -1), 0);
        EXPECT_TRUE(Find(p + "/VibrationOff")->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryShippedScene, testing::ValuesIn(ShippedMaps()),
                         [](const testing::TestParamInfo<ShippedMap>& info) { return info.param.Name(); });

// ---------------- the WORLDS map ----------------

class WorldsMap : public ShippedScene {
protected:
    // Hides the base version, which takes a scene number, and fills `gm` and `cam`. A failed
    // ASSERT leaves only this helper, so the calling test would carry on.
    void Start() {
        ShippedScene::Start(1);
        gm = GameManager::Instance.Get();
        ASSERT_NE(gm, nullptr);
        cam = e.mainCamera();
        ASSERT_NE(cam, nullptr);
    }

    // Includes inactive items, so the count does not depend on what has been found or hidden so
    // far.
    std::vector<TapAndCollectItems*> ItemsOfArea(int area) {
        auto* levels = e.FindObjectOfType<game::LevelDataManager>();
        return levels->currentLevelAreas[static_cast<std::size_t>(area)]->object().GetComponentsInChildren<TapAndCollectItems>(true);
    }
    // Returns the first match or null. Names are unique among the items of a sound map, which the
    // content check enforces.
    TapAndCollectItems* Item(const std::string& name) {
        for (auto* i : e.FindObjectsOfType<TapAndCollectItems>(true))
            if (i->object().name() == name) return i;
        return nullptr;
    }
    // The object a tap on the item would reach: the item itself when nothing covers it.
    bool Reachable(TapAndCollectItems* item) {
        // The answer depends on where the camera is. An item behind a cloud or a piece of scenery
        // counts as out of reach, because the hit test then gives the object in front.
        Vec2 s = ScreenOf(item->transform().position());
        return s.x > 0 && s.y > 0 && s.x < e.screenWidth() && s.y < e.screenHeight() &&
               e.HitTest(s) == &item->object();
    }
    // Null for an item that stands free. A guard takes the first tap at the place of its item.
    game::CountryInteractives* GuardOf(TapAndCollectItems* item) {
        for (auto* g : e.FindObjectsOfType<game::CountryInteractives>(true))
            if (g->_tapAndCollectItems.Get() == item) return g;
        return nullptr;
    }
    // The total of finds stored for this map, kept as a float under the record's suffix "Worlds".
    float Count() { return Prefs::GetFloat("TotalItemCountWorlds", 0); }
    // The clouds of the extra areas up to `area` gone, as their reveals leave them.
    int KindCount(const std::string& tag) {
        // Counts the items of one tag, hidden ones included, which is the number a list entry
        // shows as its total.
        auto all = e.FindObjectsOfType<TapAndCollectItems>(true);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto* i) { return i->object().tag() == tag; }));
    }

    // Both belong to the scene loaded last. A test that loads the map again has to fetch them anew
    // before using them.
    GameManager* gm = nullptr;
    engine::Camera* cam = nullptr;
};

// The pigeons' and the selfie couple's clips play their effects at 1.5 s of each loop.
TEST_F(WorldsMap, ThePigeonsFoodAndTheSelfieFlashShowWhenTheirClipsCallThem) {
    Start();
    std::vector<engine::ParticleEffect*> effects;
    for (const char* path : {"Ambient/Pigeons/Effect", "Ambient/SelfieCouple/Effect"}) {
        auto* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        effects.push_back(o->GetComponent<engine::ParticleEffect>());
    }
    // The moments lie on either side of the event at 1.5 s: nothing plays at 1.45 s, and at 1.55 s
    // both effects do.
    Seconds(1.45);
    for (auto* fx : effects) EXPECT_FALSE(fx->isPlaying()) << engine::SceneFile::PathOf(fx->object());
    Seconds(0.1);
    for (auto* fx : effects) {
        EXPECT_TRUE(fx->object().activeInHierarchy()) << engine::SceneFile::PathOf(fx->object());
        EXPECT_TRUE(fx->isPlaying()) << engine::SceneFile::PathOf(fx->object());
    }
}

// A tool button hidden while its count changes shows the held count when it shows again.
TEST_F(WorldsMap, AToolButtonShownAgainShowsTheHeldCount) {
    Start();
    Seconds(0.1);
    auto* shop = game::ShopManager::Instance.Get();
    auto* handler = e.FindObjectOfType<game::UIHandler>();
    ASSERT_TRUE(shop && handler);
    // Reads the text component straight from the object, whether or not it is showing.
    auto text = [&](const char* button) {
        return Find(std::string("Canvas/ToolButtons/") + button + "/Numbers")->GetComponent<engine::Text>()->text;
    };
    Prefs::SetInt("CompassCount", 1);
    Prefs::SetInt("MagnifyingGlassCount", 1);
    // Writes the starting count of 1 to both buttons, so a stale number would be visible as "1" in
    // the checks below.
    shop->UpdateSpecialSkillTexts();
    shop->DisableCompass();
    Prefs::SetInt("CompassCount", 3);
    // The count changed to 3 while the compass was hidden, and this refresh passes it by.
    // EnableCompass therefore has to write the number itself when it brings the button back.
    handler->UpdateText(); // writes only the numbers that show
    shop->EnableCompass();
    EXPECT_EQ(text("CompassButton"), "3");
    // The same for both tools through the pair of calls that hides and shows them together; the
    // differing counts 4 and 5 would reveal a mix-up between the two.
    shop->CloseCompassAndMGVisual();
    Prefs::SetInt("CompassCount", 4);
    Prefs::SetInt("MagnifyingGlassCount", 5);
    handler->UpdateText();
    shop->OpenCompassAndMGVisual();
    EXPECT_EQ(text("CompassButton"), "4");
    EXPECT_EQ(text("MagnifierButton"), "5");
}

TEST_F(WorldsMap, ItemsLieInTheirAreaAndOutOfSightBeforeIt) {
    Start();
    auto* pan = game::LevelDataManager::panzoom.Get();
    ASSERT_NE(pan, nullptr);
    struct Box {
        float minX, maxX, minY, maxY;
    };
    // Sets the camera limits for that many areas and returns a copy. The map keeps the changed
    // limits, but the copies taken earlier stay valid for comparison.
    auto bounds = [&](int areaCount) {
        game::LevelDataManager::CameraClampValue(areaCount);
        return Box{pan->_mapMinX, pan->_mapMaxX, pan->_mapMinY, pan->_mapMaxY};
    };
    // With two areas open the camera sees the L of the upper band and the left column.
    auto inL = [](float x, float y) { return y > -5.46f || x < 7.5f; };
    for (int area = 0; area < 4; ++area) {
        Box open = bounds(area);
        for (auto* item : ItemsOfArea(area)) {
            SCOPED_TRACE(item->object().name());
            Vec3 p = item->transform().position();
            // Half the width of the tap area is used in both directions, so the item counts as a
            // square around its position.
            float half = item->GetComponent<engine::TapArea>()->size.x / 2;
            EXPECT_TRUE(p.x - half >= open.minX && p.x + half <= open.maxX && p.y - half >= open.minY &&
                        p.y + half <= open.maxY);
            if (area == 1 || area == 2) {
                // The limits one area earlier. The whole square has to lie to the right of that
                // view or below it, so that not even an edge of the item shows too soon.
                Box before = bounds(area - 1);
                EXPECT_TRUE(p.x - half > before.maxX || p.y + half < before.minY);
            }
            if (area == 3) {
                // Tests the upper left corner, the point with the smallest x and the largest y.
                // The L is whatever lies above -5.46 or left of 7.5, so if this corner is outside,
                // the rest of the square is too.
                EXPECT_FALSE(inL(p.x - half, p.y + half));
            }
        }
    }
    // The four areas come to 40 + 60 + 60 + 70 = 230. The map has 238 items in all, so the
    // remaining 8 lie outside the area parents.
    EXPECT_EQ(ItemsOfArea(0).size(), 40u);
    EXPECT_EQ(ItemsOfArea(1).size(), 60u);
    EXPECT_EQ(ItemsOfArea(2).size(), 60u);
    EXPECT_EQ(ItemsOfArea(3).size(), 70u);
}

TEST_F(WorldsMap, StoryFaultsAreFound) {
    Start();
    // Both lambdas search at the time of the call, as each case works on a newly loaded map.
    auto reveal = [&] { return e.FindObjectOfType<game::MoveStoryItems>(true); };
    auto canvas = [&] { return e.FindObjectOfType<game::StoryCanvasManager>(true); };
    // The first two cases break the link between character and picture from opposite ends: one
    // changes the object name that serves as the key, the other the story number kept beside it.
    const std::vector<Fault> cases = {
        {"key names no picture", [&] { reveal()->items[0]->SetName("Korvanel2"); },
         "character \"Stories/KorvanelStory/KorvanelScene/Korvanel\" has the key \"Korvanel\", which names no story picture"},
        {"picture of another story", [&] { reveal()->items[0]->GetComponent<game::StoryUiIndexes>()->storyIndex = 5; },
         "is in story 0, its picture \"Korvanel\" belongs to story 5"},
        {"claim moved out of its row", [&] { canvas()->claimButtons[3]->object().SetParent(nullptr); },
         "mission row \".*/DragonManCase\" has no claim button of its own"},
        {"menu short of a claim", [&] { canvas()->claimButtons.pop_back(); },
         "the map has 12 stories, the cases menu 12 rows and 11 claim buttons"},
        {"too few items for the last story", [&] {
             // Removing 16 of the 238 items leaves 222, too few finds to reach the point at which
             // the twelfth story opens. The list is taken once before the loop, so the indexes do
             // not shift.
             auto area = ItemsOfArea(3);
             for (std::size_t i = 0; i < 16; ++i) engine::Destroy(&area[i]->object());
             e.Step(kFrame);
         }, "the map's 222 items open 11 of its 12 stories"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e.LoadSceneNow(1); // a fresh copy of the map, past its loading check
        e.Step(kFrame);
        ASSERT_EQ(Joined(CheckContent(e)), "");
        c.spoil();
        EXPECT_TRUE(ReportsProblem(e, c.expected));
    }
}

// Each story of a story map opens in an area open by then, clear of items and houses; brought
// into view, taps on its character solve it (some take three taps, some a few seconds).
struct StoryMapCase {
    const char* name;
    int scene;
    game::SceneController::Levels map;
    // The number of stories the map must have. Comparing it with the scene keeps a story that went
    // missing from just shortening the loop.
    std::size_t stories;
};

class StoryMap : public ShippedScene, public testing::WithParamInterface<StoryMapCase> {
protected:
    // The story characters' click sound played so far.
    static std::size_t ClickSounds() {
        // The play log keeps growing over the test, so a single value says little; the test
        // compares the numbers before and after the taps.
        return static_cast<std::size_t>(std::count_if(engine::AudioListener::playLog().begin(), engine::AudioListener::playLog().end(),
                                                      [](const engine::AudioPlay& p) { return p.clip == "SpecialMissionClick"; }));
    }
};

TEST_P(StoryMap, EveryStoryCharacterCanBeReachedAndTapsSolveItsStory) {
    const StoryMapCase& c = GetParam();
    game::SceneController::activeLevel(c.map);
    Start(c.scene);
    auto* cam = e.mainCamera();
    auto* stories = e.FindObjectOfType<game::StoryManager>(true);
    ASSERT_TRUE(stories && cam);
    ASSERT_EQ(stories->storyPrefabs.size(), c.stories);
    auto* pan = game::LevelDataManager::panzoom.Get();
    auto* record = game::LevelDataManager::currentLevelData;
    ASSERT_TRUE(pan && record);
    // Collects what could catch a tap meant for a character: items on the map, video houses and
    // houses that open. Hidden ones are included, since they may show by the time the story opens.
    std::vector<engine::Object*> obstacles;
    for (auto* item : e.FindObjectsOfType<TapAndCollectItems>(true))
        if (!item->isHouseItem && !item->isHouseItem2) obstacles.push_back(&item->object()); // house items lie in the interiors
    for (auto* house : e.FindObjectsOfType<game::FreeVideoHouses>(true)) obstacles.push_back(&house->object());
    for (auto* house : e.FindObjectsOfType<game::HouseClick>(true)) obstacles.push_back(&house->object());
    // Runs on through the loop: each story moves it to the next number of finds at which a story
    // opens, so story i belongs to the point number i + 1.
    int opensAt = 0;
    for (std::size_t i = 0; i < c.stories; ++i) {
        auto* root = stories->storyPrefabs[i].Get();
        SCOPED_TRACE(root->object().name());
        // The character: the first object of the story with a tap area but for the tree the
        // thief sits in, which takes taps of its own.
        engine::TapArea* tap = nullptr;
        // The order of the components in the tree decides, so the character's tap area has to come
        // before any other except the tree's.
        for (auto* t : root->object().GetComponentsInChildren<engine::TapArea>(true))
            if (!tap && !t->object().GetComponent<game::ThiefStory>()) tap = t;
        ASSERT_NE(tap, nullptr);
        engine::Object& character = tap->object();
        Vec3 at = character.transform().position();
        for (auto* o : obstacles) {
            Vec3 p = o->transform().position();
            auto* other = o->GetComponent<engine::TapArea>();
            // Half the sum of the two sizes, taking the larger side of the obstacle; an obstacle
            // without a tap area counts as a point. The distance is the larger of the two axis
            // gaps, so being clear along one axis is enough.
            float reach = (tap->size.x + (other ? std::max(other->size.x, other->size.y) : 0)) / 2;
            EXPECT_GT(std::max(std::abs(p.x - at.x), std::abs(p.y - at.y)), reach) << o->name();
        }
        // Relies on the map having at least as many story points as stories, since nothing else
        // ends the search.
        while (!game::StoryManager::IsStoryPoint(++opensAt, c.map)) {}
        int area = 0;
        // Counts the thresholds already reached. With 40, 100 and 160, a story that opens at 45
        // finds belongs to area 1, since 40 is passed and 100 is not. The last area is the upper
        // limit.
        while (area + 1 < static_cast<int>(record->areaItemNumbers.size()) &&
               record->areaItemNumbers[static_cast<std::size_t>(area)] <= opensAt)
            ++area;
        game::LevelDataManager::CameraClampValue(area);
        bool lShaped = c.map == game::SceneController::Levels::WORLDS || c.map == game::SceneController::Levels::VILLAGE;
        if (area == 2 && lShaped) pan->_mapMaxX = 7.5f; // below the first area the L keeps the camera left
        ClearCloudsUpTo(area);
        // Follows the removal of the clouds, so the character appears in the state a player would
        // meet. The frame after it lets the story set itself up before the camera moves.
        stories->OpenStory(static_cast<int>(i));
        Frames(1);
        cam->transform().SetPosition(pan->ClampCamera({at.x, at.y, -10}));
        Frames(1);
        Vec2 screen = ScreenOf(at);
        // An ASSERT, because taps that land on something else would make the rest of this story
        // meaningless.
        ASSERT_EQ(e.HitTest(screen), &character);
        std::size_t sounds = ClickSounds();
        // Up to three taps, each followed by at most 240 frames of waiting. The wait ends early
        // when the story is done or the character is gone, and a story that needs one tap gets no
        // more.
        for (int taps = 0; taps < 3 && root->IsDone() != 1; ++taps) {
            Tap(screen);
            for (int f = 0; f < 240 && root->IsDone() != 1 && character.activeInHierarchy(); ++f) Frames(1);
        }
        // Some stories go on after the character has vanished, which ends the inner wait above, so
        // this gives them time to report that they are done.
        for (int f = 0; f < 240 && root->IsDone() != 1; ++f) Frames(1);
        EXPECT_EQ(root->IsDone(), 1);
        EXPECT_FALSE(root->object().activeSelf());
        EXPECT_GT(ClickSounds(), sounds) << "the character's tap is silent";
        if (root->object().name() == "PrincessStory") {
            // The older completion path flies the fake princess off the map to the story image.
            Seconds(0.6);
            engine::Object* fake = Find("FakePrincess");
            auto* canvas = e.FindObjectOfType<game::StoryCanvasManager>(true);
            ASSERT_TRUE(fake && canvas && canvas->storyImage);
            Vec3 to = canvas->storyImage->object().transform().position();
            EXPECT_NEAR(fake->transform().position().x, to.x, 1e-3);
            EXPECT_NEAR(fake->transform().position().y, to.y, 1e-3);
        }
    }
}

using L = game::SceneController::Levels;
INSTANTIATE_TEST_SUITE_P(Maps, StoryMap,
                         testing::Values(StoryMapCase{"Worlds", 1, L::WORLDS, 12}, StoryMapCase{"Village", 2, L::VILLAGE, 13},
                                         StoryMapCase{"City", 3, L::CITY, 16}),
                         [](const testing::TestParamInfo<StoryMapCase>& info) { return info.param.name; });

TEST_F(WorldsMap, EveryItemCanBeBroughtWhereATapReachesIt) {
    Start();
    e.Step(kFrame); // the map's content check
    auto* pan = game::LevelDataManager::panzoom.Get();
    ASSERT_NE(pan, nullptr);
    // Differs from the test of the other maps in its guards: here the piece in front of an item is
    // tapped at the item's own position.
    for (int area = 0; area < 4; ++area) {
        auto bounds = [&] {
            game::LevelDataManager::CameraClampValue(area);
            if (area == 2) pan->_mapMaxX = 7.5f; // below the first area the L keeps the camera left
        };
        bounds();
        // Under its clouds an item can be neither seen nor tapped; once they are gone it can
        // (a guarded item once its guard, which the tap reaches first, is used).
        for (bool revealed : {false, true}) {
            if (revealed) ClearCloudsUpTo(area);
            // A frame is given so that the change to the clouds is in effect before the hit tests.
            Frames(1);
            for (auto* item : ItemsOfArea(area)) {
                if (!revealed && area == 0) continue;
                Vec3 p = item->transform().position();
                cam->transform().SetPosition(pan->ClampCamera({p.x, p.y, -10}));
                // Only in the revealed pass and only while the guard is standing. The first hit
                // has to be the guard, and the tap then has to free the item, which the comparison
                // below confirms.
                if (auto* guard = GuardOf(item); revealed && guard && guard->object().activeInHierarchy()) {
                    EXPECT_EQ(e.HitTest(ScreenOf(p)), &guard->object()) << item->object().name() << " of area " << area;
                    Tap(ScreenOf(p));
                    bounds(); // the frames of the tap put the map's own bounds back
                    cam->transform().SetPosition(pan->ClampCamera({p.x, p.y, -10}));
                }
                EXPECT_EQ(Reachable(item), revealed) << item->object().name() << " of area " << area;
            }
        }
    }
}

TEST_F(WorldsMap, SetUpTimelineRunsWithoutErrors) {
    Start();
    EXPECT_EQ(gm->itemList1.size(), 0u); // filled on the first frame
    Seconds(2);
    EXPECT_EQ(Joined(ErrorLines()), "");
    EXPECT_EQ(gm->itemList1.size(), 40u);
    EXPECT_EQ(gm->itemList2.size(), 60u);
    EXPECT_EQ(gm->itemList4.size(), 70u);
    // Holds as many items as the first area alone, although the lists of the later areas are
    // filled already.
    EXPECT_EQ(gm->itemListAll.size(), 40u);
    EXPECT_EQ(gm->_progressBarText->text, "0/40");
    // The name reads the other way round: taps on items are taken while this is false. The
    // interactive tutorial sets it to true to block them.
    EXPECT_FALSE(gm->canClickItems);
    // The three items that the interactive-objects tutorial shows are hidden until then.
    ASSERT_EQ(gm->interactableItems.size(), 3u);
    for (auto& i : gm->interactableItems) EXPECT_FALSE(i->object().activeSelf());
    // Each entry shows its kind's total, stored once for good.
    int totals = 0;
    // Walks the active entries and compares each with a fresh count of its tag, so no number per
    // kind has to be kept in the test.
    for (auto* entry : e.FindObjectsOfType<TargetUI>()) {
        SCOPED_TRACE(entry->object().name());
        int kind = KindCount(entry->object().tag());
        EXPECT_EQ(entry->TotalCount(), kind);
        EXPECT_EQ(entry->myText->text, "0/" + std::to_string(kind));
        totals += entry->TotalCount();
    }
    // The 230 items of the areas and the 8 outside them, which shows that no kind was left without
    // an entry and none was counted twice.
    EXPECT_EQ(totals, 238); // house 1's items count on the entries of their kinds
    // Area 0's bounds, the menu-locked buttons hidden, the list button off below 35 finds.
    EXPECT_FLOAT_EQ(gm->_panZoom->_mapMaxX, 7.5f);
    EXPECT_FALSE(gm->homeButton->activeSelf());
    EXPECT_FALSE(gm->panelDownUpButton->activeSelf());
}

TEST_F(WorldsMap, ItemsFoundBeforeAreHiddenAndCounted) {
    // Found flags are keyed by name and uniqueID; the ids come from a first load.
    Start();
    ASSERT_TRUE(Item("Level5/Teapot")->isTutorialItem);
    std::vector<TapAndCollectItems*> teapots = {Item("Level1/Teapot"), Item("Level2/Teapot")};
    // The parent that holds the first area's items, used to tell how many of the chosen teapots
    // belong to that area.
    auto* area0 = &ItemsOfArea(0).front()->object().parent()->transform().object();
    std::size_t inArea0 = 0;
    for (auto* t : teapots) {
        // The flag's key is the name directly followed by the uniqueID, with no separator.
        Prefs::SetInt(t->object().name() + t->uniqueID, 1);
        if (t->object().IsChildOf(area0)) ++inArea0;
    }
    // The number of finds is stored apart from the flags, so an earlier run has to be imitated in
    // both places.
    Prefs::SetFloat("TotalItemCountWorlds", 2);
    int teapotCount = KindCount("Teapot");

    e.LoadSceneNow(1);
    // The manager of the first load is gone with its scene.
    gm = GameManager::Instance.Get();
    Seconds(1.1);
    for (auto* n : {"Level1/Teapot", "Level2/Teapot"}) EXPECT_FALSE(Item(n)->object().activeSelf()) << n;
    auto* entry = Find("Canvas/Scroll/Content/TeapotEntry/Teapot")->GetComponent<TargetUI>();
    EXPECT_EQ(entry->myText->text, "2/" + std::to_string(teapotCount));
    // Found items are left out of the area's list, while the progress bar below counts all finds
    // against the first threshold of 40.
    EXPECT_EQ(gm->itemList1.size(), 40u - inArea0);
    EXPECT_EQ(gm->_progressBarText->text, "2/40");
}

TEST_F(WorldsMap, AGuardOverAnItemFoundBeforeShowsUsedAndTheOthersWaitForATap) {
    Start();
    std::vector<game::CountryInteractives*> guards;
    for (auto* g : e.FindObjectsOfType<game::CountryInteractives>()) guards.push_back(g);
    ASSERT_GE(guards.size(), 2u);
    TapAndCollectItems* found = guards[0]->_tapAndCollectItems.Get();
    // Marks the item behind the first guard as found, without touching the guard, so the guard has
    // to work out its own state from the item on the next load.
    Prefs::SetInt(found->object().name() + found->uniqueID, 1);
    Prefs::SetFloat("TotalItemCountWorlds", 1);

    e.LoadSceneNow(1);
    Seconds(1.1);
    for (auto* g : e.FindObjectsOfType<game::CountryInteractives>()) {
        auto* item = g->_tapAndCollectItems.Get();
        // The expected state is read from each item, so the loop covers the one used guard and the
        // waiting ones with the same lines.
        bool used = item->IsFoundedSelf() == 1;
        EXPECT_EQ(g->_scanInteractive->activeSelf(), !used) << g->object().name();
        EXPECT_EQ(g->GetComponent<engine::Animator>()->IsInState("Used"), used) << g->object().name();
        EXPECT_EQ(item->object().activeSelf(), !used) << g->object().name();
    }
    EXPECT_EQ(Joined(ErrorLines()), "");
}

TEST_F(WorldsMap, FirstTutorialTeapotIsInTheFirstViewAndEndsAfterTwoPresses) {
    Start();
    auto* teapot = Item("Level5/Teapot");
    ASSERT_NE(teapot, nullptr);
    Seconds(1.1); // item taps allowed from 1 s
    // The map cannot be dragged during the tutorial, which is why the teapot has to be reachable
    // without moving the camera.
    EXPECT_TRUE(gm->_panZoom->isMouseOverUITutorial);
    ASSERT_TRUE(Reachable(teapot));
    Tap(ScreenOf(teapot->transform().position()));
    EXPECT_EQ(gm->tutorialNumber, 1);
    EXPECT_EQ(Count(), 1);
    // Brings the time to about 2.7 s after the start, just past the moment the first page is due.
    Seconds(1.6); // the first page comes at 2.5 s
    EXPECT_TRUE(gm->_firstTutorial->activeSelf());
    // A spot for presses that are meant to turn the pages and not to find an item.
    Vec2 empty{540, 960};
    Tap(empty);
    EXPECT_TRUE(gm->_secondTutorial->activeSelf());
    Tap(empty);
    Seconds(0.6);
    EXPECT_EQ(Prefs::GetInt("FirstTutComplete", 0), 1);
    EXPECT_FALSE(gm->_panZoom->isMouseOverUITutorial);
    EXPECT_FALSE(gm->_secondTutorial->activeSelf());
    EXPECT_EQ(Joined(ErrorLines()), "");
}

TEST_F(WorldsMap, MagnifierPulseStartsAfterFortyFiveSecondsAndTheFirstUseStopsIt) {
    // A tutorial finished earlier keeps its pages out of the way, so the time and the taps below
    // act on the magnifier alone.
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Prefs::SetInt("MagnifyingGlassCount", 2);
    Start();
    auto* button = Find("Canvas/ToolButtons/MagnifierButton");
    auto* pulse = button->GetComponent<engine::Animator>();
    ASSERT_NE(pulse, nullptr);
    // The checks at 40 s and 46 s lie on either side of the 45 s limit.
    Seconds(40);
    EXPECT_FALSE(pulse->enabled());
    Seconds(6);
    EXPECT_TRUE(pulse->enabled());
    EXPECT_TRUE(pulse->IsInState("Pulse"));
    // The middle of the rectangle is taken because an object's position is its pivot, which need
    // not be the centre.
    auto r = button->rectTransform()->worldRect();
    Tap(ScreenOf(Vec3{r.center().x, r.center().y, 0}));
    EXPECT_FALSE(pulse->enabled());
    EXPECT_TRUE(pulse->IsInState("Still"));
    EXPECT_EQ(Prefs::GetInt("MagnifierClickedOnce", 0), 1);
    EXPECT_EQ(Joined(ErrorLines()), "");
}

TEST_F(WorldsMap, ShopHintPlaysTheFirstTimeThePurchasePanelOpens) {
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Prefs::SetInt("MainMenuOpen", 1); // the shop button shows from the second area on
    Start();
    Seconds(1.1);
    auto* hint = Find("Canvas/PurchasePanel/Window/ShopHint");
    ASSERT_NE(hint, nullptr);
    Seconds(2);
    // Shows that time alone does not use up the hint: the key is written only after the panel has
    // been opened.
    EXPECT_FALSE(Prefs::HasKey("ShopButtonTut"));
    auto r = Find("Canvas/TopBar/ShopButton")->rectTransform()->worldRect();
    Tap(ScreenOf(Vec3{r.center().x, r.center().y, 0}));
    ASSERT_TRUE(hint->activeInHierarchy());
    // The hint is there as soon as the panel opens but still in its hidden state. It starts within
    // the next 1.2 s, and the stored key then keeps it from playing again.
    EXPECT_TRUE(hint->GetComponent<engine::Animator>()->IsInState("Hidden"));
    Seconds(1.2);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_FALSE(hint->GetComponent<engine::Animator>()->IsInState("Hidden"));
    EXPECT_EQ(Prefs::GetInt("ShopButtonTut", 0), 1);
}

TEST_F(WorldsMap, InteractiveTutorialHandsTheMapBackAtTheNextFind) {
    // Fourteen area-0 items found in an earlier run, the first tutorial done.
    Start();
    std::vector<TapAndCollectItems*> rest;
    int found = 0;
    // Skips the items that the tutorial will show, so they are still to be found when it opens.
    // Exactly 14 are flagged, which makes the next find the fifteenth.
    for (auto* item : ItemsOfArea(0)) {
        bool interactable = std::any_of(gm->interactableItems.begin(), gm->interactableItems.end(),
                                        [&](auto& i) { return i.Get() == item; });
        if (!interactable && found < 14) {
            Prefs::SetInt(item->object().name() + item->uniqueID, 1);
            ++found;
        }
    }
    Prefs::SetFloat("TotalItemCountWorlds", 14);
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    e.LoadSceneNow(1);
    gm = GameManager::Instance.Get();
    cam = e.mainCamera();
    Seconds(1.1);

    // The fifteenth find, on an item in the first view.
    TapAndCollectItems* next = nullptr;
    // Must be reachable from where the camera starts, as the test does not move it. With several
    // candidates the last one is used.
    for (auto* item : ItemsOfArea(0))
        if (item->object().activeInHierarchy() && item->IsFoundedSelf() == 0 && Reachable(item)) next = item;
    ASSERT_NE(next, nullptr);
    Tap(ScreenOf(next->transform().position()));
    // Stops here if the tap missed, since the tutorial depends on this being find number 15.
    ASSERT_EQ(Count(), 15);
    EXPECT_TRUE(gm->canClickItems);
    // Long enough for the camera to arrive; the positions used from here on are those of the
    // tutorial spot.
    Seconds(1.2); // the camera's move to the tutorial spot
    auto* panel = game::InteractiveTutorial::Instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->object().activeInHierarchy());
    EXPECT_EQ(Prefs::GetInt("InteractiveComplete", 0), 1);

    // Its items are in view behind the scenery shown with them; a tap is ignored until the
    // panel's button is pressed.
    auto* shown = gm->interactableItems.front().Get();
    ASSERT_TRUE(shown->object().activeInHierarchy());
    for (auto& i : gm->interactableItems) {
        auto* guard = GuardOf(i.Get());
        ASSERT_NE(guard, nullptr) << i->object().name();
        EXPECT_TRUE(guard->object().activeInHierarchy()) << i->object().name();
        EXPECT_EQ(e.HitTest(ScreenOf(i->transform().position())), &guard->object()) << i->object().name();
    }
    // The count stays at 15, because canClickItems is true until the panel's button is pressed.
    Tap(ScreenOf(shown->transform().position()));
    EXPECT_EQ(Count(), 15);
    auto* button = Find("Canvas/InteractiveTutorial/NextButton");
    Tap(ScreenOf(button->transform().position()));
    EXPECT_FALSE(gm->canClickItems);
    EXPECT_TRUE(panel->coinText->activeSelf());
    EXPECT_FALSE(panel->normalText->activeSelf());
    EXPECT_TRUE(gm->isMouseOverPurchasePanel); // the map stays frozen until the next find

    // The first tap used the piece in front (it stops at no tutorial); the item takes the next.
    EXPECT_FALSE(GuardOf(shown)->_scanInteractive->activeSelf());
    EXPECT_TRUE(Reachable(shown));
    Tap(ScreenOf(shown->transform().position()));
    // The second tap at the same place is the one that finds the item. That find closes the panel
    // and lifts both locks on the map.
    EXPECT_EQ(Count(), 16);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_FALSE(gm->isMouseOverPurchasePanel);
    EXPECT_FALSE(gm->isMouseOverMapWhileMoving);
    EXPECT_EQ(Joined(ErrorLines()), "");
}

// ---------------- rewards on the shipped scenes ----------------

// The simulated ads fill every request and every video plays to its reward.
class ShippedRewards : public ShippedScene {
protected:
    // From the start-up to `scene` with the ads layer ready and a video loaded.
    void Reach(int scene) {
        // Goes through the start scene and waits for the game to move on by itself, for 6 s at
        // most, so that the ads layer comes up as it would for a player. For scene 0 the wait ends
        // at once.
        ShippedScene::Start(0);
        while (e.activeSceneNumber() != scene && e.unscaledTime() < 6) e.Step(kFrame);
        ASSERT_EQ(e.activeSceneNumber(), scene);
        Seconds(1.5);
        // A house or panel can offer a video only when one is loaded, so a failure here is told
        // apart from a fault in the reward itself.
        ASSERT_TRUE(svc.ads().HasRewardedVideo(startup_testing::kAdUnit));
    }

    // Finds the pop-ups that are open; the template they are made from is not among them, so no
    // offer gives an empty list.
    std::vector<game::RVPopupController*> Popups() { return e.FindObjectsOfType<game::RVPopupController>(); }

    // Presses the watch button of the one pop-up open, once it has grown, and lets the video play.
    void Watch() {
        Seconds(0.3);
        auto popups = Popups();
        ASSERT_EQ(popups.size(), 1u);
        Tap(ScreenOf(popups.front()->watchButton->transform().position()));
        // The pop-up has to close as soon as the video starts. The seconds after it are for the
        // video to play out and the reward to be granted.
        EXPECT_TRUE(Popups().empty());
        Seconds(3);
    }

    std::vector<std::string> RewardedEvents() {
        return startup_testing::EventValues(svc, "Rewarded");
    }
};

// The two magnifier houses differ in their tag but share the key and the offer's id string.
struct HouseCase {
    const char* tag;
    const char* key;   // the count the video adds two to
    const char* type;  // the offer's id string
    game::UIItemsManager::UIType effect;
};

void PrintTo(const HouseCase& c, std::ostream* os) { *os << c.tag; }

class FreeVideoHouse : public ShippedRewards, public testing::WithParamInterface<HouseCase> {};

TEST_P(FreeVideoHouse, ATapOpensItsOfferAndTheWatchedVideoGrantsTwoAndClosesIt) {
    const HouseCase& c = GetParam();
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Reach(1);
    auto* houseObject = e.FindWithTag(c.tag);
    ASSERT_NE(houseObject, nullptr);
    auto* house = houseObject->GetComponent<game::FreeVideoHouses>();
    ASSERT_NE(house, nullptr);

    // In the first area's bounds a tap on the house reaches it.
    auto* pan = game::LevelDataManager::panzoom.Get();
    ASSERT_NE(pan, nullptr);
    Vec3 at = houseObject->transform().position();
    // The limits are those of the first area, so the house has to be within reach from the
    // beginning of the map.
    e.mainCamera()->transform().SetPosition(pan->ClampCamera({at.x, at.y, -10}));
    Vec2 screen = ScreenOf(at);
    ASSERT_EQ(e.HitTest(screen), houseObject);

    // The player may start with some tools already, so the grant is measured as a difference.
    int before = Prefs::GetInt(c.key, 0);
    Tap(screen);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front()->_rewardedVideoId, c.type);
    Watch();

    EXPECT_EQ(Prefs::GetInt(c.key, 0), before + 2);
    // Compares the whole list, so a reward that was reported twice would fail as well.
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{std::string("MapNumber=1;Type=") + c.type + ";"});
    EXPECT_TRUE(house->_isClosed);
    EXPECT_EQ(house->_closedText->text, "Closed");
    EXPECT_TRUE(house->_greyBackground->activeSelf());
    // The effect of the grant's kind is showing, and only that one.
    for (auto* holder : e.FindObjectsOfType<game::SingleRewarded>())
        EXPECT_EQ(holder->rewardEffect->activeSelf(), holder->uIType == c.effect) << holder->object().name();
    // A closed house ignores taps.
    Tap(ScreenOf(at));
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Joined(ErrorLines()), "");
}

// A grant while the player holds none of the tool: the button's number shows again, with the count.
TEST_P(FreeVideoHouse, AGrantToAnEmptyToolShowsTheHeldCountOnItsButton) {
    const HouseCase& c = GetParam();
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Reach(1);
    // With a count of 0 the update hides the number on the button, which is the state this test
    // starts from.
    Prefs::SetInt(c.key, 0);
    game::ShopManager::Instance->UpdateSpecialSkillTexts();
    // The stored key tells which of the two buttons belongs to the house.
    bool compass = std::string(c.key) == "CompassCount";
    auto* numbers = Find(compass ? "Canvas/ToolButtons/CompassButton/Numbers" : "Canvas/ToolButtons/MagnifierButton/Numbers");
    ASSERT_NE(numbers, nullptr);
    ASSERT_FALSE(numbers->activeSelf());

    auto* houseObject = e.FindWithTag(c.tag);
    auto* pan = game::LevelDataManager::panzoom.Get();
    Vec3 at = houseObject->transform().position();
    e.mainCamera()->transform().SetPosition(pan->ClampCamera({at.x, at.y, -10}));
    Tap(ScreenOf(at));
    Watch();
    // From 0 the grant of two gives 2. The number object then has to be switched on again as well
    // as rewritten, and the next two lines check one each.
    ASSERT_EQ(Prefs::GetInt(c.key, 0), 2);
    EXPECT_TRUE(numbers->activeSelf());
    EXPECT_EQ(numbers->GetComponent<engine::Text>()->text, "2");
}

// The timed reward's video can end on a map (the start scene hands over while it plays): the
// map's reward panel grants from the same table.
TEST_F(ShippedRewards, ATimedRewardVideoEndingOnAMapGrantsItsDiamonds) {
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Reach(1);
    auto* panel = game::RewardManager::instance.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->database, nullptr);
    // Read before the grant, so that the comparison uses the reward stored at that moment whatever
    // the grant does to the index.
    const auto* reward = panel->database->RewardAtStoredIndex();
    ASSERT_NE(reward, nullptr);
    int before = Prefs::GetInt("Diamond", 0);
    // Called directly, in place of a video that ends here after it was started in the start scene.
    panel->GiveTimerReward();
    EXPECT_EQ(Prefs::GetInt("Diamond", 0), before + reward->Amount);
    // Keeps the comparison above from passing with a reward of nothing.
    EXPECT_GT(reward->Amount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, FreeVideoHouse,
    testing::Values(HouseCase{"FreeHouseHint", "MagnifyingGlassCount", "MagnifierHouse", game::UIItemsManager::UIType::MAGNIFIER},
                    HouseCase{"FreeHouseHint1", "MagnifyingGlassCount", "MagnifierHouse", game::UIItemsManager::UIType::MAGNIFIER},
                    HouseCase{"FreeHouseCompass", "CompassCount", "CompassHouse", game::UIItemsManager::UIType::COMPASS}),
    [](const testing::TestParamInfo<HouseCase>& info) { return std::string(info.param.tag); });

TEST_F(ShippedRewards, TheRewardIconsFlyToTheirCounters) {
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Reach(1);
    std::vector<game::UIItemsMovement*> icons;
    for (auto* holder : e.FindObjectsOfType<game::SingleRewarded>()) {
        // Raising the action with the holder's kind shows its effect. The search on the next line
        // takes active objects only, so it has to come second.
        game::SingleRewarded::rewardAction.Raise(holder->uIType);
        for (auto* icon : holder->rewardEffect->GetComponentsInChildren<game::UIItemsMovement>()) icons.push_back(icon);
    }
    // Fixes the number of icons over the three effects, as an effect that failed to show would
    // otherwise just drop out of the loops below.
    ASSERT_EQ(icons.size(), 9u);
    Seconds(2); // the clips start the flights; every icon arrives and hides
    for (auto* icon : icons) {
        // An icon hides itself on arrival, so one that is still active did not reach its counter
        // in the two seconds.
        EXPECT_FALSE(icon->object().activeSelf()) << engine::SceneFile::PathOf(icon->object());
        EXPECT_TRUE(icon->GetComponent<engine::TrailRenderer>()->enabled) << engine::SceneFile::PathOf(icon->object());
    }
}

TEST_F(ShippedRewards, OnWorldsThePanelOpensFromTheTopBarHidesTheMapButtonsAndItsDiamondOfferGrantsTen) {
    Prefs::SetInt("FirstTutComplete", 1);
    Prefs::SetInt("TutorialNumber", 5);
    Reach(1);
    // Set only after Reach, because with this key present the start scene does not hand over to
    // the map.
    Prefs::SetInt("MainMenuOpen", 1); // the map loaded again shows its buttons
    e.LoadSceneNow(1);
    Seconds(1.2);
    auto* panel = Find("Canvas/RewardPanel");
    auto* home = Find("Canvas/TopBar/HomeButton");
    ASSERT_TRUE(panel && home);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_TRUE(home->activeSelf());

    Tap(ScreenOf(Find("Canvas/TopBar/RewardPanelButton")->transform().position()));
    ASSERT_TRUE(panel->activeSelf());
    // The home button gives way while the panel is open and comes back when it closes, which the
    // end of the test checks.
    EXPECT_FALSE(home->activeSelf());
    Tap(ScreenOf(Find("Canvas/RewardPanel/Window/DiamondButton")->transform().position()));
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front()->_rewardedVideoId, "DiamondReward");
    Watch();
    // No diamonds were held before, so the amount is the grant itself, and the label has to show
    // the same number.
    EXPECT_EQ(Prefs::GetInt("Diamond", 0), 10);
    EXPECT_EQ(Find("Canvas/RewardPanel/Window/DiamondCount")->GetComponent<engine::Text>()->text, "10");

    Tap(ScreenOf(Find("Canvas/RewardPanel/Window/CloseButton")->transform().position()));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_EQ(Joined(ErrorLines()), "");
}

TEST_F(ShippedRewards, InTheStartSceneThePanelsDiamondOfferGrantsTen) {
    Prefs::SetInt("MainMenuOpen", 1); // the start scene stays
    Reach(0);
    auto* button = Find("Canvas/RewardPanel/DiamondButton");
    ASSERT_NE(button, nullptr);
    Tap(ScreenOf(button->transform().position()));
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front()->_rewardedVideoId, "DiamondReward");
    Watch();
    EXPECT_EQ(Prefs::GetInt("Diamond", 0), 10);
    EXPECT_EQ(Find("Canvas/RewardPanel/DiamondCount")->GetComponent<engine::Text>()->text, "10");
    // The event carries the number of the scene the video was watched in, 0 here and 1 in the test
    // of the houses.
    EXPECT_EQ(RewardedEvents(), std::vector<std::string>{"MapNumber=0;Type=DiamondReward;"});

    // Ten diamonds buy one magnifier at 10.
    Tap(ScreenOf(Find("Canvas/RewardPanel/MagnifierBuyButton")->transform().position()));
    // 10 - 10 = 0, and the default of -1 makes sure that a stored zero is read and not a missing
    // key.
    EXPECT_EQ(Prefs::GetInt("Diamond", -1), 0);
    EXPECT_EQ(Prefs::GetInt("MagnifyingGlassCount", 0), 1);
    EXPECT_EQ(Find("Canvas/RewardPanel/MagnifierCount")->GetComponent<engine::Text>()->text, "1");
    EXPECT_EQ(Joined(ErrorLines()), "");
}

} // namespace
