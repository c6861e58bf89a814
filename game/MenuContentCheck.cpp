/*
 * Checks the main menu's cards against the level records and against the maps they enter. The
 * menu's record list is compared with the records folder first, then each card is checked for its
 * place, its child objects and its map-open key. A card is tied to its record by position alone:
 * its sibling index is the index into the menu's list. Order in the scene and in the list
 * therefore matters as much as content.
 */
#include "game/MenuContentCheck.h"

#include <set>

#include "game/ContentCheck.h"
#include "core/MapChain.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MainMenuManager.h"
#include "core/UI/MainMenuItem.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneIndex.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"

namespace game {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

int SceneOf(const MainMenuItem& card) { return SceneController::SceneOf(card.levelType, card.isHard); }

// The map-open key of the map `card` enters, or null.
const char* OpenKeyOf(const MainMenuItem& card) {
    // The chain may have no map for these three settings; the key comparison is then skipped.
    const chain::Map* map = chain::Entered(card.levelType, card.isHard, card.isExtreme);
    return map ? map->openKey : nullptr;
}

// The child of `o` at `index`, or null.
const engine::Object* Child(const engine::Object* o, int index) {
    // Accepts a null parent, so nested lookups such as Child(Child(&o, 2), 3) end in null when an
    // outer step finds nothing.
    return o && index < o->childCount() ? o->GetChild(index) : nullptr;
}

} // namespace

std::vector<std::string> CheckMenuCards(const engine::Engine& engine) { return CheckMenuCards(engine::SceneIndex(engine)); }

std::vector<std::string> CheckMenuCards(const engine::SceneIndex& scene) {
    std::vector<std::string> problems;
    auto* menu = scene.First<MainMenuManager>(true);
    auto cards = scene.All<MainMenuItem>(true);
    // Neither cards nor manager is fine, as in a scene that is no menu; cards alone are a problem.
    // Without a manager there is no list to compare with.
    if (!menu) {
        if (!cards.empty()) problems.push_back("the scene has menu cards but no main-menu manager");
        return problems;
    }
    auto records = engine::AssetsInFolder<LevelDatasBase>(LevelDataManager::kRecordFolder);
    // The comparison is by order too: the same records in another sequence would pair cards with
    // the wrong ones.
    if (menu->levelDatas != records)
        problems.push_back("the main menu lists " + std::to_string(menu->levelDatas.size()) +
                           " level records, the records' index has " + std::to_string(records.size()) +
                           " in another order or number");
    if (cards.size() != menu->levelDatas.size())
        problems.push_back("the main menu has " + std::to_string(cards.size()) + " cards for " +
                           std::to_string(menu->levelDatas.size()) + " level records");
    std::set<std::string> keys;
    for (const MainMenuItem* item : cards) {
        const MainMenuItem& card = *item;
        const engine::Object& o = card.object();
        std::string path = Quote(engine::SceneFile::PathOf(o));
        // Sibling indices can be compared only under one parent, so the first card's parent is the
        // measure for the rest.
        if (o.parent() != cards.front()->object().parent())
            problems.push_back("menu card " + path + " stands apart from the other cards");
        int index = o.GetSiblingIndex();
        // The card's parts are found by child position, not by name, so reordering a card's
        // children shows up here as a missing part.
        const engine::Object* button = Child(&o, 4);
        if (!button || !button->GetComponent<engine::Button>())
            problems.push_back("menu card " + path + " has no button on child 4");
        if (!Child(Child(&o, 2), 3)) problems.push_back("menu card " + path + " has no lock at child 2's child 3");
        const engine::Object* text = Child(Child(&o, 3), 2);
        if (!text || !text->GetComponent<engine::Text>())
            problems.push_back("menu card " + path + " has no progress text at child 3's child 2");
        // An empty key is reported by itself and never enters the set, so two cards without keys
        // are not also said to share one.
        if (card.prefKey.empty())
            problems.push_back("menu card " + path + " has no map-open key");
        else if (!keys.insert(card.prefKey).second)
            problems.push_back("menu cards share the map-open key " + Quote(card.prefKey));
        // Compared only when the chain gives a key and the card has one.
        if (const char* key = OpenKeyOf(card); key && !card.prefKey.empty() && card.prefKey != key)
            problems.push_back("menu card " + path + " opens by " + Quote(card.prefKey) + ", the map it enters by " +
                               Quote(key));
        if (card.isExtreme && !card.isHard)
            problems.push_back("menu card " + path + " is extreme but not hard, so it enters a normal map");
        // The third child has index 2 and takes levelDatas[2]. An index past the end gives null,
        // and the card's scene check is skipped.
        const LevelDatasBase* record = index >= 0 && index < static_cast<int>(menu->levelDatas.size())
                                           ? menu->levelDatas[static_cast<std::size_t>(index)]
                                           : nullptr;
        if (!record) continue;
        // The record's level type doubles as a scene number: a card that enters scene 4 needs a
        // record whose level type has the value 4.
        if (SceneOf(card) != static_cast<int>(record->levelType))
            problems.push_back("menu card " + path + " enters scene " + std::to_string(SceneOf(card)) +
                               ", its record " + Quote(record->prefNameForItems) + " is for scene " +
                               std::to_string(static_cast<int>(record->levelType)) + RecordFileNote(*record));
    }
    return problems;
}

} // namespace game
