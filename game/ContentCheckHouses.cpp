/*
 * Walks a scene's houses and sends one line per problem to the caller's report function. Items
 * flagged for a house are split from the map's other items, then each is checked against the map
 * controller's lists for its house. After that come the controller's lists read the other way
 * round, the back buttons, the interiors with their edge markers, and the tapped houses against
 * the map items. Most checks carry on after a problem, so one run can report several.
 */
#include "game/ContentCheckHouses.h"

#include <algorithm>
#include <set>

#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/UI/House2ItemSave.h"
#include "core/UI/HouseClick.h"
#include "core/UI/MoveMap.h"
#include "core/UI/PanZoom.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneIndex.h"
#include "platform/engine/Camera.h"

namespace game {

namespace {
std::string PathOf(const engine::Object& o) { return "\"" + engine::SceneFile::PathOf(o) + "\""; }

// Compares by address, so it asks for this very component and not for one that looks alike.
template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* x) {
    return std::any_of(list.begin(), list.end(), [x](const engine::Ref<T>& r) { return r.Get() == x; });
}

// The list entry root an item's kind is counted on (the entry's target sits at its child 0).
const engine::Object* EntryRootOf(const engine::SceneIndex& scene, const std::string& kind) {
    // The first target whose tag equals the kind decides. Its parent is the entry root, because
    // the target hangs one level below it.
    for (auto* target : scene.All<TargetUI>(true))
        if (target->object().tag() == kind) return target->object().parent();
    // Null also comes back when no target carries the tag.
    return nullptr;
}
} // namespace

// On WORLDS the houses answer from the start, elsewhere from the second extra area on.
int HouseItemsOpenFromArea(const engine::Engine& engine) { return engine.activeSceneNumber() == 1 ? 0 : 2; }

// Each item adds at most one, even with both flags set: flags (1,0), (0,0) and (1,1) give 2.
int HouseItemCount(const std::vector<TapAndCollectItems*>& items) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const TapAndCollectItems* i) {
        return i->isHouseItem || i->isHouseItem2;
    }));
}

// The temporary index lives until the inner call returns, so the report function runs while it
// still exists.
void CheckHouseContent(const engine::Engine& engine, const std::function<void(std::string)>& report) {
    CheckHouseContent(engine::SceneIndex(engine), report);
}

void CheckHouseContent(const engine::SceneIndex& scene, const std::function<void(std::string)>& report) {
    const engine::Engine& engine = scene.engine();
    auto* gm = scene.First<GameManager>(true);
    auto clicks = scene.All<HouseClick>(true);
    std::vector<TapAndCollectItems*> houseItems, mapItems;
    // The conditional picks the vector itself, so each item lands in exactly one of the two. The
    // map items are kept for the overlap test at the end.
    for (auto* item : scene.All<TapAndCollectItems>(true))
        (item->isHouseItem || item->isHouseItem2 ? houseItems : mapItems).push_back(item);
    // A scene without houses leaves here, before a map controller is asked for.
    if (clicks.empty() && houseItems.empty()) return;
    // Everything below reads the controller's lists, so the check cannot go on without one.
    if (!gm) {
        report("the scene has houses but no map controller");
        return;
    }

    // Shared by both houses, so a marker name of house 1 also clashes with the same name in house
    // 2.
    std::set<std::string> markerNames;
    for (auto* item : houseItems) {
        engine::Object& o = item->object();
        // With both flags set there is no telling which lists apply, so the item gets this one
        // line and no more.
        if (item->isHouseItem && item->isHouseItem2) {
            report("house item " + PathOf(o) + " is marked as an item of both houses");
            continue;
        }
        // Selects the lists for the rest of the loop. The marker lists are numbered one higher
        // than the houses: house2SavedItems goes with house 1, house3SavedItems with house 2.
        bool first = item->isHouseItem;
        if (!Holds(first ? gm->houseItems : gm->houseItems2, item))
            report("house item " + PathOf(o) + " is missing from the map controller's list of its house, so the "
                   "house never counts it");
        auto* marker = item->myHouseItem.Get();
        // The next two checks read the marker, so an item without one stops here.
        if (!marker) {
            report("house item " + PathOf(o) + " has no found marker");
            continue;
        }
        if (!Holds(first ? gm->house2SavedItems : gm->house3SavedItems, marker))
            report("the found marker of " + PathOf(o) + " is missing from the map controller's marker list, so the "
                   "hint tools never look for it");
        // insert reports false in second for a name already in the set: with markers A, B, A the
        // third is reported, the first is not.
        if (!markerNames.insert(marker->object().name()).second)
            report("the found marker of " + PathOf(o) + " shares its name " + PathOf(marker->object()) +
                   " with another, so both read as found together");
        if (!Holds(first ? gm->contentsThatCloseInHouse : gm->contentsThatCloseInHouse2, EntryRootOf(scene, o.tag())))
            report("the list entry of house item " + PathOf(o) + " is not among the contents house " +
                   (first ? "1" : "2") + " shows");
    }
    // The loop above goes from item to list, these two from list to item. An item flagged only for
    // house 2 but held in houseItems is reported here, and above too if houseItems2 lacks it.
    // Empty references are passed over.
    for (auto& ref : gm->houseItems)
        if (ref && !ref->isHouseItem) report("the house 1 list holds " + PathOf(ref->object()) + ", not marked as its item");
    for (auto& ref : gm->houseItems2)
        if (ref && !ref->isHouseItem2) report("the house 2 list holds " + PathOf(ref->object()) + ", not marked as its item");
    // Either a filled list or a flagged item is enough to make the house 2 parts below required.
    bool house2 = !gm->houseItems2.empty() ||
                  std::any_of(houseItems.begin(), houseItems.end(), [](auto* i) { return i->isHouseItem2; });

    auto* houses = scene.First<HouseUI>(true);
    if (!houses || !houses->house1BackButton)
        report("the map has houses but no HouseUI with house 1's back button, which its completion presses");
    auto* pan = scene.First<PanZoom>(true);
    if (!pan || !pan->moveMap) report("the map camera has no interior to drag (PanZoom.moveMap)");
    if (house2 && (!houses || !houses->house2BackButton))
        report("the map has a house 2 but no HouseUI with house 2's back button, which its completion presses");
    if (house2 && (!pan || !pan->moveMap2)) report("the map camera has no interior of house 2 to drag (PanZoom.moveMap2)");
    // Runs for each interior in the scene, whether or not the camera's PanZoom refers to it.
    for (auto* interior : scene.All<MoveMap>(true)) {
        if (!interior->clampRight || !interior->clampLeft || !interior->clampUp || !interior->clampBottom)
            report("interior " + PathOf(interior->object()) + " lacks one of its four edge markers");
        auto* camera = engine.mainCamera();
        if (!camera || !interior->object().IsChildOf(&camera->object()))
            report("interior " + PathOf(interior->object()) + " is not under the main camera, which only zooms inside");
    }
    for (auto* click : clicks) {
        // The overlap test needs the house's bounds, so a house without a tap area is reported and
        // left.
        auto* area = click->GetComponent<engine::TapArea>();
        if (!area) {
            report("house " + PathOf(click->object()) + " has no tap area");
            continue;
        }
        // Compares world bounds, and only with map items, since house items belong inside. Each
        // overlapping pair gives its own line: a house over three items gives three.
        for (auto* item : mapItems)
            if (auto* itemArea = item->GetComponent<engine::TapArea>();
                itemArea && area->worldBounds().Overlaps(itemArea->worldBounds()))
                report("house " + PathOf(click->object()) + " overlaps item " + PathOf(item->object()));
    }
}

} // namespace game
