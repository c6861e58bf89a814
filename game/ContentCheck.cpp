/*
 * Gathers the content problems of a built scene as lines of text and refuses the scene if there
 * are some. CheckContent goes through list entries, items, preference keys, rewards and the level
 * record, and gives its helpers one report callback, so a single run lists many problems instead
 * of stopping at the first. ContentGuard ties this to the engine: the scene resolver notes the
 * file, and the end-of-frame hook runs the check once the level record has been picked.
 * RequireSoundContent adds the wiring problems, logs the lines and throws.
 */
#include "game/ContentCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/Helpers/UIHandler.h"
#include "core/MapChain.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "game/ContentCheckChain.h"
#include "game/ContentCheckChest.h"
#include "game/ContentCheckHouses.h"
#include "game/ContentCheckWiring.h"
#include "game/GuardCheck.h"
#include "game/MenuContentCheck.h"
#include "missions/CasesMenu.h"
#include "missions/MoveStoryItems.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneIndex.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/FreeVideoHouses.h"
#include "rewards/RVPopupController.h"
#include "rewards/RewardManager.h"
#include "rewards/SingleRewarded.h"
#include "rewards/UIItemsManager.h"
#include "rewards/UIItemsMovement.h"

namespace game {

namespace {

// Tags the code looks objects up by; an item kind named so would be found in their place.
const std::set<std::string> kReservedTags{"MainCamera", "MagnifierText", "CompassText", "DiamondText",
                                          "BalloonPopSound", "Untagged"};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string PathOf(const engine::Object& o) { return Quote(engine::SceneFile::PathOf(o)); }

using Report = std::function<void(std::string)>;

// The tags the reward grants look houses up by.
const std::set<std::string> kHouseTags{"FreeHouseHint", "FreeHouseHint1", "FreeHouseCompass", "FreeHouseDiamond"};

const char* KindName(UIItemsManager::UIType kind) {
    switch (kind) {
    case UIItemsManager::UIType::DIAMOND: return "DIAMOND";
    case UIItemsManager::UIType::COMPASS: return "COMPASS";
    case UIItemsManager::UIType::MAGNIFIER: return "MAGNIFIER";
    }
    // Reached only by a value outside the enumeration. With no default case above, a compiler can
    // warn when a new kind lacks its name.
    return "?";
}

// Climbs to the topmost parent and looks for it among the scene roots. A pop-up at Canvas/Offer is
// live if Canvas is a root; a template's topmost object is not in that list.
bool IsLive(const engine::Engine& engine, const engine::Object& o) {
    const engine::Object* root = &o;
    while (root->parent()) root = root->parent();
    for (auto& r : engine.sceneRoots())
        if (r.get() == root) return true;
    return false;
}

// Whether a state of the animator's controller calls `operation` by a clip event.
bool ClipCalls(const engine::Animator* animator, const std::string& operation) {
    // A null animator counts as not calling the operation, so callers can pass the result of
    // GetComponent straight in.
    if (!animator || !animator->controller) return false;
    for (auto& state : animator->controller->states)
        for (auto& event : state.events)
            if (event.operation == operation) return true;
    return false;
}

void CheckPanel(const engine::SceneIndex& scene, const std::vector<RewardManager*>& panels, const Report& report) {
    const engine::Engine& engine = scene.engine();
    // The pop-up tests below look at the front panel, so with no panel or several there is nothing
    // definite to go on with.
    if (panels.size() != 1) {
        report("the scene has " + std::to_string(panels.size()) +
               " reward panels; offers and grants need exactly one (a second destroys itself)");
        return;
    }
    if (!scene.First<UIHandler>(true))
        report("the scene has a reward panel but no UIHandler, so no grant refreshes the counters");
    auto* popup = panels.front()->rvPopup.Get();
    if (!popup) {
        report("reward panel " + PathOf(panels.front()->object()) + " has no offer pop-up template");
        return;
    }
    if (IsLive(engine, popup->object()))
        report("the offer pop-up " + PathOf(popup->object()) + " is a scene object, not a template");
    if (!popup->watchButton || !popup->closeButton)
        report("the offer pop-up " + PathOf(popup->object()) + " lacks its watch or close button");
}

void CheckHouses(const std::vector<FreeVideoHouses*>& houses, const std::vector<TapAndCollectItems*>& items,
                 int scene, const Report& report) {
    // Holds the first house seen for each known tag, so that a later one with the same tag can be
    // reported together with it. A house with an unknown tag is reported and not entered.
    std::map<std::string, const engine::Object*> byTag;
    for (auto* house : houses) {
        engine::Object& o = house->object();
        if (!kHouseTags.count(o.tag()))
            report("free-video house " + PathOf(o) + " has the tag " + Quote(o.tag()) + ", which offers nothing");
        else if (auto [it, fresh] = byTag.emplace(o.tag(), &o); !fresh)
            report("free-video houses " + PathOf(*it->second) + " and " + PathOf(o) + " share the tag " +
                   Quote(o.tag()) + "; the grants close only the first");
        // This depends on the scene number: the same tag can be fine on one scene and reported on
        // another.
        if (o.tag() == "FreeHouseHint1" && !RewardManager::ClosesSecondMagnifierHouse(scene))
            report("free-video house " + PathOf(o) + ": the two-magnifier grant never closes a \"FreeHouseHint1\" house on scene " +
                   std::to_string(scene));
        if (!house->_closedText || !house->_closedTextShadow || !house->_timer || !house->_greyBackground ||
            !house->_purpleBackground)
            report("free-video house " + PathOf(o) + " lacks one of its texts or backgrounds");
        auto* area = house->GetComponent<engine::TapArea>();
        // The overlap test needs the bounds of a tap area, so a house without one is reported once
        // and left.
        if (!area) {
            report("free-video house " + PathOf(o) + " has no tap area");
            continue;
        }
        // Each house is compared with each map item by world bounds, because an overlap would put
        // two tap areas under one finger.
        for (auto* item : items)
            if (auto* itemArea = item->GetComponent<engine::TapArea>();
                itemArea && !item->isHouseItem && !item->isHouseItem2 && // interiors lie under the camera
                area->worldBounds().Overlaps(itemArea->worldBounds()))
                report("free-video house " + PathOf(o) + " overlaps item " + PathOf(item->object()));
    }
}

void CheckEffects(const engine::SceneIndex& scene, const Report& report) {
    std::map<UIItemsManager::UIType, int> holders;
    for (auto* holder : scene.All<SingleRewarded>(true)) {
        engine::Object& o = holder->object();
        // Counted before the effect is looked at, so a holder with a broken effect is reported for
        // that alone and its kind does not appear to be missing too.
        ++holders[holder->uIType];
        auto* effect = holder->rewardEffect.Get();
        auto* manager = effect ? effect->GetComponent<UIItemsManager>() : nullptr;
        if (!manager) {
            report("reward effect holder " + PathOf(o) + " shows no effect with a UIItemsManager");
            continue;
        }
        // The same operation name is expected for the three kinds, not only for diamonds, and it
        // may sit in any state of the controller.
        if (!ClipCalls(effect->GetComponent<engine::Animator>(), "DiamondMove"))
            report("reward effect " + PathOf(*effect) + " has no clip that calls DiamondMove");
        auto icons = effect->GetComponentsInChildren<UIItemsMovement>(true);
        if (icons.empty()) report("reward effect " + PathOf(*effect) + " has no icons");
        for (auto* icon : icons) {
            // The icon and its holder each name a kind; a mismatch would send, say, a compass icon
            // to the diamond counter.
            if (icon->uIType != holder->uIType)
                report("icon " + PathOf(icon->object()) + " flies to the " + KindName(icon->uIType) +
                       " counter in an effect of " + KindName(holder->uIType));
            if (!icon->GetComponent<engine::TrailRenderer>()) report("icon " + PathOf(icon->object()) + " has no trail");
        }
    }
    // Indexing the map creates a count of 0 for a kind that had no holder, so a missing kind is
    // reported just like a doubled one.
    for (auto kind : {UIItemsManager::UIType::DIAMOND, UIItemsManager::UIType::COMPASS,
                      UIItemsManager::UIType::MAGNIFIER})
        if (holders[kind] != 1)
            report("the map has " + std::to_string(holders[kind]) + " reward effects of " + KindName(kind) +
                   ", each kind needs one");
    // The tool icons fly to child 2 of the counter's button.
    auto* shop = scene.First<ShopManager>(true);
    // Without a shop or a counter the pointer is null and is skipped. Child 2 exists only from
    // three children on, so a button with two is reported.
    for (auto* numbers : {shop ? shop->_compassNumbers.Get() : nullptr, shop ? shop->_mGlassNumbers.Get() : nullptr})
        if (numbers && (!numbers->parent() || numbers->parent()->childCount() <= 2))
            report("the tool counter " + PathOf(*numbers) + " has no counter icon (child 2 of its button) to fly to");
}

} // namespace

// Stories: each character's key names a picture of its own story, each mission row has its
// claim button, and the map's items reach the count that opens its last story.
void CheckStories(const engine::SceneIndex& scene, const LevelDatasBase& record, int items, const Report& report) {
    // A scene without a story manager has no stories to check and passes.
    auto* stories = scene.First<StoryManager>(true);
    if (!stories) return;
    // Maps a picture's name to its story index. When two pictures share a name the first one
    // stays, and a picture without an index is left out, so a character whose key names it is
    // reported as well.
    std::map<std::string, int> pictures;
    for (auto* reveal : scene.All<MoveStoryItems>(true))
        for (auto& picture : reveal->items) {
            if (!picture) continue;
            auto* index = picture->GetComponent<StoryUiIndexes>();
            if (!index) report("the story picture " + PathOf(*picture) + " has no story index");
            else pictures.emplace(picture->name(), index->storyIndex);
        }
    // The story comes from the nearest StoryBase at or above the character and has to equal the
    // index of the picture its key names. A character under story 2 whose picture carries index 3
    // is reported.
    for (auto* character : scene.All<StoryCharacter>(true)) {
        std::string key = character->row().key;
        auto found = pictures.find(key);
        auto* root = character->object().GetComponentInParent<StoryBase>(true);
        if (found == pictures.end())
            report("the story character " + PathOf(character->object()) + " has the key " + Quote(key) +
                   ", which names no story picture");
        else if (!root)
            report("the story character " + PathOf(character->object()) + " stands under no story root");
        else if (root->storyIndex != found->second)
            report("the story character " + PathOf(character->object()) + " is in story " +
                   std::to_string(root->storyIndex) + ", its picture " + Quote(key) + " belongs to story " +
                   std::to_string(found->second));
    }
    if (auto* canvas = scene.First<StoryCanvasManager>(true)) {
        // Rows, claim buttons and stories belong together by position, so the three lists must
        // have the same length.
        if (canvas->takeMissionButton.size() != stories->storyPrefabs.size() ||
            canvas->claimButtons.size() != stories->storyPrefabs.size())
            report("the map has " + std::to_string(stories->storyPrefabs.size()) + " stories, the cases menu " +
                   std::to_string(canvas->takeMissionButton.size()) + " rows and " +
                   std::to_string(canvas->claimButtons.size()) + " claim buttons");
        // Runs over the rows even when the lengths differ, which is why the claim button's index
        // is tested on its own.
        for (std::size_t i = 0; i < canvas->takeMissionButton.size(); ++i) {
            auto* row = canvas->takeMissionButton[i].Get();
            auto* claim = i < canvas->claimButtons.size() ? canvas->claimButtons[i].Get() : nullptr;
            if (!row) continue;
            // The claim button must be a direct child of its own row; one that hangs under another
            // row, or deeper down, is reported.
            if (!claim || claim->object().parent() != &row->object() || !claim->button)
                report("the mission row " + PathOf(row->object()) + " has no claim button of its own");
        }
    }
    // A map cannot open more stories than it has prefabs, even when the cap of its level type is
    // higher.
    int cap = std::min(StoryManager::MapCap(record.levelType), static_cast<int>(stories->storyPrefabs.size()));
    int opened = 0;
    // Plays the finding of the items one by one and adds 1 at each count that is a story point.
    // With points at 5, 10 and 15, a cap of 3 and 12 items, it ends at 2 and the shortfall is
    // reported.
    for (int count = 1; count <= items && opened < cap; ++count) opened += StoryManager::IsStoryPoint(count, record.levelType);
    if (opened < cap)
        report("the map's " + std::to_string(items) + " items open " + std::to_string(opened) + " of its " +
               std::to_string(cap) + " stories");
}

// A hard scene hosts two maps: each needs its item set and its own list, and the copied set
// must lie under the first area parent, the only one a hard map's item lists are filled from.
void CheckHardSets(const LevelDataManager& levels, const std::vector<TapAndCollectItems*>& items,
                   const Report& report) {
    if (!levels.hardMapsItemsParent) report("the hard scene has no parent for its copied item set");
    if (!levels.hardMapNormalItems) report("the hard scene has no hard item set");
    if (!levels.hardMapExtremeItems) report("the hard scene has no extreme item set");
    // The lists are compared only when both exist; otherwise two missing ones would count as one
    // shared list.
    if (!levels.hardItemsUI || !levels.extremeItemsUI)
        report("the hard scene lacks the list of its hard or of its extreme map");
    else if (levels.hardItemsUI.Get() == levels.extremeItemsUI.Get())
        report("the hard and the extreme map share one list " + PathOf(*levels.hardItemsUI));
    // Stays null when there are no areas or the first slot is empty, and then each item is
    // reported as lying outside.
    const engine::Transform* first = levels.currentLevelAreas.empty() ? nullptr : levels.currentLevelAreas[0].Get();
    for (auto* item : items)
        if (!first || !item->object().IsChildOf(&first->object()))
            report("item " + PathOf(item->object()) +
                   " lies outside the first area parent, the only one a hard map takes items from");
}

// The list is kept by hand and has to follow the code that saves preferences: a key left out here
// cannot be recognised as a clash. The suffix goes only on the per-map names, so "_2" gives
// "StoryCount_2" while "Diamond" stays as it is.
std::vector<std::string> FixedPreferenceKeys(const std::string& s) {
    std::vector<std::string> keys{// start-up, map progress and tutorials
            "AorB", "MainMenuOpen", "LevelEnumIndex", "session", "DiamondHolderButton", "TutorialNumber",
            "InteractiveComplete", "justOnceForInterTut", "InteractableOpen", "FirstTutComplete", "ZoomTutorial",
            "DragTutorial", "LadyAlienCompp", "PinchTutorial", "MagnifierClickedOnce", "timerhasdone",
            "ShopButtonTut",
            // wallet, tools, chest, sound
            "Diamond", "CompassOpened", "MagnifyingGlassCount", "CompassCount", "ChestRewardReady",
            "ChestRewardProgress", "EffectSound", "SoundOpened", "VibrationOpened",
            // per-map families
            "TotalItemCount" + s, "AreaCount" + s, "CloudSave" + s, "StoryCount" + s, "allStoriesOpen" + s,
            "ProgressTotalCountCase" + s, "ProgressCurrentCase" + s, "notificationNumber" + s};
    // Map-open flags come from the chain table, so a map added there is covered without an edit
    // here.
    for (const chain::Map& map : chain::kMaps) keys.emplace_back(map.openKey); // map-open flags
    return keys;
}

// The temporary index lives until the inner call has returned, and the result consists of strings
// only, so nothing refers back to it.
std::vector<std::string> CheckContent(const engine::Engine& engine) { return CheckContent(engine::SceneIndex(engine)); }

std::vector<std::string> CheckContent(const engine::SceneIndex& scene) {
    const engine::Engine& engine = scene.engine();
    std::vector<std::string> problems;
    // Writes into the local list by reference, so helpers may call it only while this function
    // runs.
    auto report = [&](std::string line) { problems.push_back(std::move(line)); };

    auto items = scene.All<TapAndCollectItems>(true);
    auto* levels = scene.First<LevelDataManager>(true);
    // The current record is static, so it is read only when this scene has a level set-up of its
    // own; otherwise a record picked for another scene could be used.
    const LevelDatasBase* record = levels ? LevelDataManager::currentLevelData : nullptr;
    std::string suffix = record ? record->prefNameForItems : std::string();

    // ---- list entries by kind ----
    std::map<std::string, std::vector<TargetUI*>> entriesByKind;
    for (auto* entry : scene.All<TargetUI>(false)) {
        engine::Object& o = entry->object();
        if (!o.rectTransform()) {
            // TargetUISettingsOnStart tells entries from items by the rect transform. An entry
            // without one is not added below, so its kind then also lacks an entry.
            report("list entry " + PathOf(o) + " has no rect transform, so the items count it as one of theirs");
            continue;
        }
        entriesByKind[o.tag()].push_back(entry);
        engine::Object* root = o.parent() ? o.parent() : &o;
        // Child 5 is the highest one needed, so the root must have at least six children. Leaving
        // here also keeps the GetChild calls below in range. The entry is already listed under its
        // kind, so the kind is not reported as missing.
        if (root->childCount() <= 5) {
            report("list entry " + PathOf(o) + ": its root has " + std::to_string(root->childCount()) +
                   " children, the count text, diamond and tick are children 1, 4 and 5");
            continue;
        }
        if (!root->GetChild(1)->GetComponent<engine::Text>())
            report("list entry " + PathOf(o) + ": root child 1 has no text");
        if (!root->GetChild(4)->GetComponent<engine::TrailRenderer>())
            report("list entry " + PathOf(o) + ": root child 4 has no trail renderer");
    }

    // ---- items ----
    std::map<std::string, int> itemsByKind;
    // Both maps keep the first item with a given name or ID, so that a later duplicate is
    // recognised and, for an ID, both paths can be named.
    std::map<std::string, const engine::Object*> byName, byUniqueId;
    for (auto* item : items) {
        engine::Object& o = item->object();
        const std::string& tag = o.tag();
        // An item with a reserved tag is not counted as a kind, which avoids a second report about
        // a missing list entry.
        if (kReservedTags.count(tag))
            report("item " + PathOf(o) + " has the tag " + Quote(tag) + ", which names no item kind");
        else
            ++itemsByKind[tag];
        if (!byName.emplace(o.name(), &o).second) report("two items are named " + Quote(o.name()));
        if (item->uniqueID.empty())
            report("item " + PathOf(o) + " has no uniqueID");
        else if (auto [it, fresh] = byUniqueId.emplace(item->uniqueID, &o); !fresh)
            report("items " + PathOf(*it->second) + " and " + PathOf(o) + " share the uniqueID " +
                   Quote(item->uniqueID));
        if (o.rectTransform()) report("item " + PathOf(o) + " has a rect transform, so it counts as a list entry");
        if (!item->GetComponent<engine::TapArea>()) report("item " + PathOf(o) + " has no tap area");
        // Follows TapAndCollectItems::Initialize, which looks for a sprite renderer only on items
        // that are not animated people.
        if (!item->isAnimatedPeople && !item->GetComponent<engine::SpriteRenderer>())
            report("item " + PathOf(o) + " has no sprite renderer");
        // The tap hides the first child of tutorial items and balloons; the check asks for one on
        // each item, whatever its flags.
        if (o.childCount() == 0) report("item " + PathOf(o) + " has no first child");
        if (!item->_popUpItems) report("item " + PathOf(o) + " has no pop-up template");
    }
    // Pair items keep their found flag under name + uniqueID and count on their own entry.
    std::set<std::string> pairKeys;
    // Pair items add to the same counts as ordinary ones, so a kind made up only of pair items
    // also needs exactly one list entry.
    for (auto* item : scene.All<PairTapAndCollect>(true)) {
        engine::Object& o = item->object();
        ++itemsByKind[o.tag()];
        if (item->uniqueID.empty())
            report("pair item " + PathOf(o) + " has no uniqueID");
        else if (!pairKeys.insert(o.name() + item->uniqueID).second)
            report("pair item " + PathOf(o) + " shares its found key with another");
        if (!item->GetComponent<engine::TapArea>()) report("pair item " + PathOf(o) + " has no tap area");
        if (!item->GetComponent<engine::SpriteRenderer>()) report("pair item " + PathOf(o) + " has no sprite renderer");
        if (!item->_whiteCircle) report("pair item " + PathOf(o) + " has no marking circle");
        // The entry is assigned on the item itself, so its tag has to be compared; an existing
        // entry of another kind would count the wrong items.
        if (!item->targetUI || item->targetUI->object().tag() != o.tag())
            report("pair item " + PathOf(o) + " has no list entry of its kind");
    }
    for (auto& [kind, count] : itemsByKind) {
        auto it = entriesByKind.find(kind);
        std::size_t n = it == entriesByKind.end() ? 0 : it->second.size();
        // With no entry a tap has nowhere to send the item. With two, TargetUISettingsOnStart
        // keeps the last one it meets and the other never counts.
        if (n != 1)
            report("item kind " + Quote(kind) + " (" + std::to_string(count) + " items) has " + std::to_string(n) +
                   " active list entries");
    }
    // The opposite direction: an entry whose kind has no item could never be completed. Each list
    // holds at least one entry, because it is created by the first push, so front is valid.
    for (auto& [kind, entries] : entriesByKind)
        if (!itemsByKind.count(kind)) report("list entry " + PathOf(entries.front()->object()) + " has no item");

    // ---- one namespace of preference keys ----
    std::map<std::string, std::string> keys; // key -> who owns it
    // The first claim of a key stays its owner and later ones are reported against it. The game's
    // own keys are claimed first, so a clash with them is put down to the item or entry.
    auto claim = [&](const std::string& key, const std::string& owner) {
        auto [it, fresh] = keys.emplace(key, owner);
        if (!fresh) report("the key " + Quote(key) + " of " + owner + " is also the key of " + it->second);
    };
    for (auto& key : FixedPreferenceKeys(suffix)) claim(key, "the game");
    // Items without an ID were reported above; their bare name is looked at further down.
    for (auto* item : items)
        if (!item->uniqueID.empty())
            claim(item->object().name() + item->uniqueID, "the found flag of " + PathOf(item->object()));
    // Builds the key under which an entry stores its total: name "Cat", ID "7" and suffix "_2"
    // give "Cat7Total_2".
    for (auto& [kind, entries] : entriesByKind)
        for (auto* entry : entries)
            claim(entry->object().name() + entry->uniqueIDTarget + "Total" + suffix,
                  "the total of " + PathOf(entry->object()));
    // IsFounded reads the bare object name as a key, so a 1 stored there for another purpose would
    // hide the item. This loop comes after the claims because it searches the complete set of
    // keys.
    for (auto* item : items) {
        auto it = keys.find(item->object().name());
        if (it != keys.end())
            report("the name of item " + PathOf(item->object()) + " is also the key of " + it->second +
                   ", so the item reads as found");
    }

    // ---- rewards ----
    auto panels = scene.All<RewardManager>(true);
    auto houses = scene.All<FreeVideoHouses>(true);
    // One panel, house or effect holder is enough to require the whole reward set-up. A scene with
    // none of them may go without a panel, which CheckPanel would otherwise report.
    bool rewards = !panels.empty() || !houses.empty() || scene.First<SingleRewarded>(true);
    if (rewards) CheckPanel(scene, panels, report);
    CheckHouses(houses, items, engine.activeSceneNumber(), report);
    CheckHouseContent(scene, report);
    for (auto& line : CheckGuards(scene)) report(std::move(line));
    // Scene 0 is exempt from needing one effect of each kind, even if it grants rewards.
    if (rewards && engine.activeSceneNumber() != 0) CheckEffects(scene, report);
    if (!items.empty() || rewards) {
        auto senders = scene.All<AnalyticsManager>(true).size();
        if (senders != 1)
            report("the scene finds items or grants rewards and has " + std::to_string(senders) +
                   " analytics senders, it needs one");
    }

    for (auto& p : CheckMenuCards(scene)) report(std::move(p));
    for (auto& problem : CheckChestAndLevelEnd(scene)) report(std::move(problem));

    // ---- the level record ----
    if (!items.empty() && !levels) report("the scene has hidden items but no level set-up");
    // Outside the map chain a level set-up without items may go without a record.
    int sceneNumber = engine.activeSceneNumber();
    bool chain = sceneNumber >= 1 && sceneNumber <= LevelDataManager::kLastChainScene;
    if (levels && !record && (chain || !items.empty())) report("the level set-up picked no level record");
    // The remaining checks read both the set-up and its record, and what is missing has been
    // reported where it is required.
    if (!levels || !record) return problems;
    // The record's number covers house items too but not pair items, which are a separate type and
    // not in this list.
    if (record->TotalItemCountOnScene != static_cast<int>(items.size()))
        report("the level record counts " + std::to_string(record->TotalItemCountOnScene) + " items, the scene has " +
               std::to_string(items.size()) + RecordFileNote(*record));

    const auto& areas = levels->currentLevelAreas;
    // Runs parallel to the areas; an empty area slot keeps its place with a count of 0, so the
    // indices still match the record's thresholds.
    std::vector<int> perArea(areas.size(), 0);
    for (auto* item : items) {
        bool placed = false;
        for (std::size_t a = 0; a < areas.size(); ++a)
            if (areas[a] && item->object().IsChildOf(&areas[a]->object())) {
                ++perArea[a];
                placed = true;
                // An item counts for the first area that contains it and only once, even if area
                // parents were nested.
                break;
            }
        // House items may lie outside the areas; they enter the threshold sum below separately.
        if (!placed && !item->isHouseItem && !item->isHouseItem2)
            report("item " + PathOf(item->object()) + " lies under no area parent, so the hint tools never see it");
    }
    CheckStories(scene, *record, static_cast<int>(items.size()), report);
    if (chain::HardScene(sceneNumber)) CheckHardSets(*levels, items, report);
    if (chain::NormalScene(sceneNumber)) {
        // Area i opens when the count reaches threshold i: areas 0 to i must hold that many.
        int reachable = 0;
        // The sum runs on from area to area and stops at the shorter list. With 10 and 8 items and
        // thresholds 9 and 20, area 0 passes with 10, while area 1 reaches only 18 and is
        // reported.
        for (std::size_t a = 0; a < areas.size() && a < record->areaItemNumbers.size(); ++a) {
            reachable += perArea[a];
            // House items join the sum once, at the area from which they open, and stay in it for
            // the later thresholds.
            if (static_cast<int>(a) == HouseItemsOpenFromArea(engine)) reachable += HouseItemCount(items);
            if (reachable < record->areaItemNumbers[a])
                report("areas 0 to " + std::to_string(a) + " hold " + std::to_string(reachable) +
                       " items, the record's threshold is " + std::to_string(record->areaItemNumbers[a]) +
                       RecordFileNote(*record));
        }
    }
    return problems;
}

void RequireSoundContent(const engine::Engine& engine, const std::string& sceneFile) {
    auto problems = CheckContent(engine);
    for (auto& p : CheckWiring(engine)) problems.push_back(std::move(p));
    if (problems.empty()) return;
    // The first problem reaches the terminal with the error; all of them go to the log.
    for (const auto& p : problems) engine::Log::Warning(sceneFile + ": " + p);
    std::string reason = "the content check fails: " + problems.front();
    // The first problem is already in the text, so four problems add "and 3 more".
    if (problems.size() > 1) reason += " (and " + std::to_string(problems.size() - 1) + " more problems, in the log)";
    throw engine::SceneFileError(sceneFile, "", "", reason);
}

std::shared_ptr<ContentGuard> ContentGuard::Install(engine::Engine& engine, std::shared_ptr<engine::SceneFiles> files) {
    // Both the resolver and the hook below hold a copy of this pointer, so the guard lives on with
    // them even if the caller drops the returned one.
    auto guard = std::make_shared<ContentGuard>();
    // The resolver runs inside the scene's build, before its creation callbacks: it only
    // notes the file, and the check waits until the callbacks have picked the record.
    engine.SetSceneResolver([files, guard](int number, engine::Engine& e) {
        // A load that returns false leaves before the file is noted, so no check runs for it.
        if (!files->LoadScene(number, e)) return false;
        guard->pending_ = files->FileFor(number).string();
        return true;
    }, [files](int number) { return files->Has(number); });
    // The hook captures the engine by reference and the guard by value; it runs at the end of each
    // frame and does nothing unless a load has left a file name.
    engine.AddEndOfFrameHook([guard, &engine] { guard->CheckPendingScene(engine); });
    return guard;
}

void ContentGuard::CheckPendingScene(const engine::Engine& engine) {
    if (pending_.empty()) return;
    std::string file = std::move(pending_);
    // A moved-from string has no guaranteed content, so it is cleared explicitly. This happens
    // before the check because that may throw, and a name left behind would start the same check
    // again at the next frame's end.
    pending_.clear();
    RequireSoundContent(engine, file);
}

} // namespace game
