/*
 * Compares a loaded scene's hidden items, list entries, preference keys and level record with each
 * other and refuses the scene when they disagree. ContentGuard notes the file when its resolver
 * loads a scene; at the end of the frame it has CheckContent run through RequireSoundContent,
 * which logs each problem and throws if there are any. Within CheckContent the maps filled from
 * entries and items feed the later sections, so their order matters. CheckLevelRecord stands apart
 * and judges a record without a scene.
 */
#include "core/Helpers/ContentCheck.h"

#include <map>
#include <set>

#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/engine/UiText.h"

namespace game {

namespace {

// Tags the code looks objects up by; an item kind named so would be found in their place.
const std::set<std::string> kReservedTags{"MainCamera", "MagnifierText", "CompassText", "DiamondText",
                                          "BalloonPopSound", "Untagged"};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string PathOf(const engine::Object& o) { return Quote(engine::SceneFile::PathOf(o)); }

} // namespace

// `s` is the map's key suffix: with "X" the per-map families become "TotalItemCountX",
// "AreaCountX" and so on. CheckContent sees clashes only with keys listed here, so a new fixed key
// belongs in this list.
std::vector<std::string> FixedPreferenceKeys(const std::string& s) {
    return {// start-up, map progress and tutorials
            "AorB", "MainMenuOpen", "LevelEnumIndex", "session", "DiamondHolderButton", "TutorialNumber",
            "InteractiveComplete", "justOnceForInterTut", "InteractableOpen", "FirstTutComplete", "ZoomTutorial",
            "DragTutorial", "LadyAlienCompp", "PinchTutorial", "MagnifierClickedOnce", "timerhasdone",
            "ShopButtonTut",
            // wallet, tools, chest, sound
            "Diamond", "CompassOpened", "MagnifyingGlassCount", "CompassCount", "ChestRewardReady",
            "ChestRewardProgress", "EffectSound", "SoundOpened", "VibrationOpened",
            // map-open flags
            "worldsOpen", "villagOpen", "cityOpen", "apocalypseOpen", "alphabetOpenedExtreme", "balloonOpenedExtreme",
            "peopleOpenedExtreme", "barrelsOpenedExtreme", "cityHardOpen", "villagHardOpen", "worldHardOpen",
            "ApocalypseHardOpen",
            // per-map families
            "TotalItemCount" + s, "AreaCount" + s, "CloudSave" + s, "StoryCount" + s, "allStoriesOpen" + s,
            "ProgressTotalCountCase" + s, "ProgressCurrentCase" + s, "notificationNumber" + s};
}

// Gathers the problems as lines of text and changes nothing in the scene; an empty result means it
// passed. Call it after the creation callbacks, because the level record is picked there.
std::vector<std::string> CheckContent(const engine::Engine& engine) {
    std::vector<std::string> problems;
    auto report = [&](std::string line) { problems.push_back(std::move(line)); };

    auto items = engine.FindObjectsOfType<TapAndCollectItems>(true);
    auto* levels = engine.FindObjectOfType<LevelDataManager>(true);
    // `currentLevelData` is static and not tied to this scene, so it is read only when the scene
    // has a LevelDataManager.
    const LevelDatasBase* record = levels ? LevelDataManager::currentLevelData : nullptr;
    std::string suffix = record ? record->prefNameForItems : std::string();

    // ---- list entries by kind ----
    std::map<std::string, std::vector<TargetUI*>> entriesByKind;
    for (auto* entry : engine.FindObjectsOfType<TargetUI>(false)) {
        engine::Object& o = entry->object();
        if (!o.rectTransform()) {
            report("list entry " + PathOf(o) + " has no rect transform, so the items count it as one of theirs");
            continue;
        }
        // Filed before its children are checked, so an entry with a faulty root still counts for
        // its kind and doesn't also cause a report of a missing entry.
        entriesByKind[o.tag()].push_back(entry);
        engine::Object* root = o.parent() ? o.parent() : &o;
        // Child 5 needs at least six children. The `continue` also keeps the GetChild calls below
        // within range.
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
    std::map<std::string, const engine::Object*> byName, byUniqueId;
    for (auto* item : items) {
        engine::Object& o = item->object();
        const std::string& tag = o.tag();
        // An item with a reserved tag is left out of the kinds, so it gets this one report and not
        // a second one about its list entry.
        if (kReservedTags.count(tag))
            report("item " + PathOf(o) + " has the tag " + Quote(tag) + ", which names no item kind");
        else
            ++itemsByKind[tag];
        // emplace keeps the first holder of a name, so three items with one name give two reports.
        if (!byName.emplace(o.name(), &o).second) report("two items are named " + Quote(o.name()));
        // Items without an ID never enter `byUniqueId`; otherwise two of them would also be
        // reported as sharing one.
        if (item->uniqueID.empty())
            report("item " + PathOf(o) + " has no uniqueID");
        else if (auto [it, fresh] = byUniqueId.emplace(item->uniqueID, &o); !fresh)
            report("items " + PathOf(*it->second) + " and " + PathOf(o) + " share the uniqueID " +
                   Quote(item->uniqueID));
        if (o.rectTransform()) report("item " + PathOf(o) + " has a rect transform, so it counts as a list entry");
        if (!item->GetComponent<engine::TapArea>()) report("item " + PathOf(o) + " has no tap area");
        if (!item->isAnimatedPeople && !item->GetComponent<engine::SpriteRenderer>())
            report("item " + PathOf(o) + " has no sprite renderer");
        if (o.childCount() == 0) report("item " + PathOf(o) + " has no first child");
        if (!item->_popUpItems) report("item " + PathOf(o) + " has no pop-up template");
    }
    for (auto& [kind, count] : itemsByKind) {
        // find, not operator[], which would add an empty list for a missing kind; the next loop
        // calls front() on every list in this map.
        auto it = entriesByKind.find(kind);
        std::size_t n = it == entriesByKind.end() ? 0 : it->second.size();
        if (n != 1)
            report("item kind " + Quote(kind) + " (" + std::to_string(count) + " items) has " + std::to_string(n) +
                   " active list entries");
    }
    for (auto& [kind, entries] : entriesByKind)
        if (!itemsByKind.count(kind)) report("list entry " + PathOf(entries.front()->object()) + " has no item");

    // ---- one namespace of preference keys ----
    std::map<std::string, std::string> keys; // key -> who owns it
    // The first owner keeps the key and later ones are reported against it, so the order of the
    // loops below decides which owner a message names as the earlier one.
    auto claim = [&](const std::string& key, const std::string& owner) {
        auto [it, fresh] = keys.emplace(key, owner);
        if (!fresh) report("the key " + Quote(key) + " of " + owner + " is also the key of " + it->second);
    };
    for (auto& key : FixedPreferenceKeys(suffix)) claim(key, "the game");
    // Name and ID are joined with nothing between them, so different pairs can meet: "Cup1" with
    // "2" and "Cup" with "12" both give "Cup12". The separate name and ID checks above don't catch
    // that.
    for (auto* item : items)
        if (!item->uniqueID.empty())
            claim(item->object().name() + item->uniqueID, "the found flag of " + PathOf(item->object()));
    for (auto& [kind, entries] : entriesByKind)
        for (auto* entry : entries)
            claim(entry->object().name() + entry->uniqueIDTarget + "Total" + suffix,
                  "the total of " + PathOf(entry->object()));
    // Bare names are looked up but not claimed, so this loop has to follow all the claims.
    for (auto* item : items) {
        auto it = keys.find(item->object().name());
        if (it != keys.end())
            report("the name of item " + PathOf(item->object()) + " is also the key of " + it->second +
                   ", so the item reads as found");
    }

    // ---- the level record ----
    if (!items.empty() && !levels) report("the scene has hidden items but no level set-up");
    if (levels && !record) report("the level set-up picked no level record");
    // The remaining checks read both. A scene with neither items nor a level set-up, such as a
    // plain menu, ends here without a report from this section.
    if (!levels || !record) return problems;
    if (record->TotalItemCountOnScene != static_cast<int>(items.size()))
        report("the level record counts " + std::to_string(record->TotalItemCountOnScene) + " items, the scene has " +
               std::to_string(items.size()));

    const auto& areas = levels->currentLevelAreas;
    std::vector<int> perArea(areas.size(), 0);
    for (auto* item : items) {
        bool placed = false;
        // An item counts for the first area that contains it, so nested areas don't count it
        // twice; empty area slots are skipped.
        for (std::size_t a = 0; a < areas.size(); ++a)
            if (areas[a] && item->object().IsChildOf(&areas[a]->object())) {
                ++perArea[a];
                placed = true;
                break;
            }
        // House items may lie outside the areas, but then they don't add to `perArea` either.
        if (!placed && !item->isHouseItem && !item->isHouseItem2)
            report("item " + PathOf(item->object()) + " lies under no area parent, so the hint tools never see it");
    }
    int scene = engine.activeSceneNumber();
    if (scene >= 1 && scene <= 4) {
        // Area i opens when the count reaches threshold i: areas 0 to i must hold that many.
        int reachable = 0;
        // With thresholds 3 and 8 and areas holding 3 and 4 items, area 0 passes (3 of 3) and area
        // 1 is reported (7 of 8). The loop ends with the shorter of the two lists.
        for (std::size_t a = 0; a < areas.size() && a < record->areaItemNumbers.size(); ++a) {
            reachable += perArea[a];
            if (reachable < record->areaItemNumbers[a])
                report("areas 0 to " + std::to_string(a) + " hold " + std::to_string(reachable) +
                       " items, the record's threshold is " + std::to_string(record->areaItemNumbers[a]));
        }
    }
    return problems;
}

// Does nothing when the check passes. The exception carries only the first problem and the number
// of others, so three problems read as the first "and 2 more"; the log has them all.
void RequireSoundContent(const engine::Engine& engine, const std::string& sceneFile) {
    auto problems = CheckContent(engine);
    if (problems.empty()) return;
    for (const auto& p : problems) engine::Log::Error(sceneFile + ": " + p);
    std::string reason = "the content check fails: " + problems.front();
    if (problems.size() > 1) reason += " (and " + std::to_string(problems.size() - 1) + " more problems, in the log)";
    throw engine::SceneFileError(sceneFile, "", "", reason);
}

// Both callbacks share ownership of the guard, so it lives on with them even if the caller drops
// the returned pointer. The hook refers to the engine by reference and must not outlive it.
std::shared_ptr<ContentGuard> ContentGuard::Install(engine::Engine& engine, std::shared_ptr<engine::SceneFiles> files) {
    auto guard = std::make_shared<ContentGuard>();
    // The resolver runs inside the scene's build, before its creation callbacks: it only
    // notes the file, and the check waits until the callbacks have picked the record.
    engine.SetSceneResolver([files, guard](int number, engine::Engine& e) {
        // A failed load returns before the note is made, so no check is queued for it.
        if (!files->LoadScene(number, e)) return false;
        guard->pending_ = files->FileFor(number).string();
        return true;
    });
    engine.AddEndOfFrameHook([guard, &engine] { guard->CheckPendingScene(engine); });
    return guard;
}

void ContentGuard::CheckPendingScene(const engine::Engine& engine) {
    if (pending_.empty()) return;
    // The note is cleared before the check because the check may throw; left in place, it would
    // have the same scene checked again at the next frame's end. A moved-from string has no
    // specified content, hence the explicit clear.
    std::string file = std::move(pending_);
    pending_.clear();
    RequireSoundContent(engine, file);
}

// Returns the first fault found as text, or an empty string for a sound record. The total is
// tested before the thresholds because it is their upper bound.
std::string CheckLevelRecord(const LevelDatasBase& r) {
    if (r.prefNameForItems.empty()) return "prefNameForItems is missing: the map's keys need a suffix";
    if (r.TotalItemCountOnScene <= 0) return "TotalItemCountOnScene is missing or not above 0";
    if (r.areaItemNumbers.empty()) return "areaItemNumbers is missing: the areas need thresholds";
    // Starting at 1 rules out a first threshold of 0 or less. With a total of 10, thresholds 3, 3,
    // 8 pass, since equal neighbours are allowed, while 3, 2 fails at index 1 because 2 is below
    // the previous 3.
    int previous = 1;
    for (std::size_t a = 0; a < r.areaItemNumbers.size(); ++a) {
        int n = r.areaItemNumbers[a];
        if (n < previous || n > r.TotalItemCountOnScene)
            return "areaItemNumbers[" + std::to_string(a) + "] is " + std::to_string(n) + ": thresholds run from " +
                   std::to_string(previous) + " to the total " + std::to_string(r.TotalItemCountOnScene) +
                   " and never fall";
        previous = n;
    }
    return {};
}

} // namespace game
