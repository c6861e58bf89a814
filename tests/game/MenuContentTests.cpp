// The main menu's content check on a small menu of three cards, and the shipped start scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/UI/MainMenuItem.h"
#include "game/ContentCheck.h"
#include "game/MenuContentCheck.h"
#include "platform/engine/Assets.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Problems.h"

namespace {

using game::MainMenuItem;
using Levels = game::SceneController::Levels;

using testing_support::Joined;

// Three records in the index (a normal map, its hard scene's extreme and hard maps) and a
// menu with one sound card for each.
class MenuContent : public startup_testing::GameTest {
protected:
    // The records are made once for each test and outlive its scene loads. Their order here is the
    // index order that the menu's list and cards must follow. One area holds all 60 items, so the
    // area numbers add up to the scene's total.
    MenuContent() {
        const std::pair<const char*, Levels> kinds[] = {
            {"Worlds", Levels::WORLDS}, {"Alphabet", Levels::CITYHARD}, {"CityHard", Levels::CITYHARD}};
        for (auto [name, type] : kinds) {
            auto* r = store.Add<game::LevelDatasBase>(name, game::LevelDataManager::kRecordFolder);
            r->prefNameForItems = name;
            r->levelType = type;
            r->TotalItemCountOnScene = 60;
            r->areaItemNumbers = {60};
            records.push_back(r);
        }
    }
    void SetUp() override { LoadMenu(); }
    // Can be called again within a test. It empties cards first, because the pointers there belong
    // to the scene being replaced, and the builder hands the menu the full list of records again,
    // undoing a case that shortened or reordered it.
    void LoadMenu() {
        cards.clear();
        // A card names its map by the normal level plus isHard, while a hard record carries
        // CITYHARD itself. CITY with isHard thus enters scene 5, which fits the last two records;
        // without isHard it would enter scene 3, as one of the faults expects.
        builders[0] = [this] {
            menu = e.CreateObject("MainMenu")->AddComponent<game::MainMenuManager>();
            menu->levelDatas = records;
            row = e.CreateObject("Cards");
            Card("worldsOpen", Levels::WORLDS, false, false);
            Card("alphabetOpenedExtreme", Levels::CITY, true, true);
            Card("cityHardOpen", Levels::CITY, true, false);
        };
        e.LoadSceneNow(0);
    }

    // A card with the button on child 4, the lock at child 2's child 3 and the text at child 3's child 2.
    MainMenuItem* Card(const std::string& key, Levels level, bool hard, bool extreme) {
        // The key also names the object, so "worldsOpen" is reported as "Cards/worldsOpenCard".
        auto* card = e.CreateObject(key + "Card", row);
        // The counts of the three loops are the least that give the indexes used: five parts for
        // child 4, four under child 2 for the lock, three under child 3 for the text. Fewer would
        // leave GetChild below without its object.
        for (int i = 0; i < 5; ++i) e.CreateObject("Part" + std::to_string(i), card);
        for (int i = 0; i < 4; ++i) e.CreateObject("Lock" + std::to_string(i), card->GetChild(2));
        for (int i = 0; i < 3; ++i) e.CreateObject("Label" + std::to_string(i), card->GetChild(3));
        card->GetChild(3)->GetChild(2)->AddComponent<engine::Text>();
        card->GetChild(4)->AddComponent<engine::Button>();
        auto* item = card->AddComponent<MainMenuItem>();
        item->prefKey = key;
        item->levelType = level;
        item->isHard = hard;
        item->isExtreme = extreme;
        // Kept in order of creation. Moving a card in the hierarchy later does not change its
        // index here.
        cards.push_back(item);
        return item;
    }
    // Takes an index into cards, not a sibling index, so a case still finds its card after
    // reordering the row.
    engine::Object* CardObject(int i) { return &cards[static_cast<std::size_t>(i)]->object(); }

    engine::AssetStore store;
    // Points into the store, in the order the records were added.
    std::vector<game::LevelDatasBase*> records;
    game::MainMenuManager* menu = nullptr;
    engine::Object* row = nullptr;
    std::vector<MainMenuItem*> cards;
};

// The baseline for the faults below: without it, a problem found there could come from the menu
// itself and not from the change.
TEST_F(MenuContent, ASoundMenuHasNoProblems) {
    EXPECT_EQ(Joined(game::CheckMenuCards(e)), "");
    EXPECT_EQ(Joined(game::CheckContent(e)), "") << "the content check runs the menu check";
}

TEST_F(MenuContent, FindsEachFault) {
    struct Fault {
        const char* what;
        std::function<void()> spoil;
        const char* expected;
    };
    // The lambdas capture by reference and read menu and cards when called, after the reload has
    // set them. Cards are matched with records by position: moving the third card to the front
    // sets its scene 5 against "Worlds", the first record, for scene 1.
    const std::vector<Fault> faults = {
        {"a record missing from the menu", [&] { menu->levelDatas.pop_back(); },
         "lists 2 level records, the records' index has 3"},
        {"records out of index order", [&] { std::swap(menu->levelDatas[1], menu->levelDatas[2]); },
         "in another order"},
        {"a card too many", [&] { Card("villagOpen", Levels::VILLAGE, false, false); }, "has 4 cards for 3 level records"},
        {"cards out of chain order", [&] { CardObject(2)->SetSiblingIndex(0); },
         "\"Cards/cityHardOpenCard\" enters scene 5, its record \"Worlds\" is for scene 1"},
        {"a card apart from the others", [&] { CardObject(1)->SetParent(nullptr); }, "stands apart"},
        {"no button", [&] { engine::Destroy(CardObject(0)->GetChild(4)->GetComponent<engine::Button>()); },
         "\"Cards/worldsOpenCard\" has no button on child 4"},
        {"no lock", [&] { engine::Destroy(CardObject(1)->GetChild(2)->GetChild(3)); }, "has no lock"},
        {"no progress text", [&] { engine::Destroy(CardObject(2)->GetChild(3)->GetChild(2)); },
         "has no progress text at child 3's child 2"},
        {"no open key", [&] { cards[1]->prefKey.clear(); }, "has no map-open key"},
        {"a shared open key", [&] { cards[2]->prefKey = "worldsOpen"; }, "share the map-open key \"worldsOpen\""},
        {"two cards' open keys swapped", [&] { std::swap(cards[1]->prefKey, cards[2]->prefKey); },
         "menu card \"Cards/alphabetOpenedExtremeCard\" opens by \"cityHardOpen\", the map it enters by \"alphabetOpenedExtreme\""},
        {"extreme on a normal map", [&] { cards[0]->isExtreme = true; }, "extreme but not hard"},
        {"a hard card entering another hard scene", [&] { cards[2]->levelType = Levels::WORLDS; },
         "enters scene 7, its record \"CityHard\" is for scene 5"},
        {"a normal card on a hard record", [&] { cards[1]->isHard = false; }, "enters scene 3"},
        {"cards without a menu", [&] { engine::Destroy(&menu->object()); }, "menu cards but no main-menu manager"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Loads a sound menu before each fault, so that the faults do not add up.
        LoadMenu();
        fault.spoil();
        Frames(1); // destroys take effect at the end of the frame
        // Asks only that the expected problem be among those found, since one change can upset
        // more than one rule: a card moved to the front shifts the others against their records
        // too.
        EXPECT_TRUE(testing_support::HasProblem(game::CheckMenuCards(e), fault.expected));
    }
}

} // namespace
