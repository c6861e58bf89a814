#include "game/GuardCheck.h"

#include "core/UI/SortingCloud.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneIndex.h"
#include "platform/engine/Sorting.h"
#include "scenery/CityInteractives/CountryInteractives.h"
#include "scenery/Reveal/SceneryReveal.h"

namespace game {

namespace {

std::string PathOf(const engine::Object& o) { return "\"" + engine::SceneFile::PathOf(o) + "\""; }

// Whether `o` is shown whenever `viewer` is: each switched-off object above it (itself
// included) is also above the viewer, so one hidden group holds both.
bool ShownWith(const engine::Object& o, const engine::Object& viewer) {
    for (const engine::Object* a = &o; a; a = a->parent())
        if (!a->activeSelf() && a != &viewer && !viewer.IsChildOf(a)) return false;
    return true;
}

// The object a tap at `world` reaches among those shown with `viewer`, leaving out `skip`
// and the clouds over areas not yet open (their reveal takes them away), counting `on` (and
// its object) as switched on: higher sorting layer and order (of the first renderer), then
// nearer, then later in order.
const engine::Object* FrontAt(const engine::Engine& engine, engine::Vec2 world, const engine::Object& viewer,
                              const engine::TapArea* skip, const engine::TapArea* on = nullptr) {
    const engine::Object* best = nullptr;
    engine::SortingKey bestKey;
    float bestZ = 0;
    for (auto* c : engine.ComponentsOfKind(engine::kTapAreaKind)) {
        auto* area = static_cast<const engine::TapArea*>(c);
        if (!area || area == skip || (!area->enabled && area != on) || !area->OverlapPoint(world)) continue;
        const engine::Object& o = area->object();
        bool shown = area == on ? !o.parent() || ShownWith(*o.parent(), viewer) : ShownWith(o, viewer);
        if (!shown || o.GetComponent<SortingCloud>()) continue;
        engine::SortingKey key;
        for (const auto& comp : o.components())
            if (comp->HasKind(engine::kRendererKind)) {
                key = engine::SortingKeyOf(*static_cast<const engine::Renderer*>(comp.get()));
                break;
            }
        float z = o.transform().position().z;
        if (!best || key > bestKey || (key == bestKey && (z < bestZ || (z == bestZ && engine.InHierarchyOrder(*best, o))))) {
            best = &o;
            bestKey = key;
            bestZ = z;
        }
    }
    return best;
}

bool Reaches(const engine::Object* hit, const engine::Object& target) {
    return hit && (hit == &target || hit->IsChildOf(&target));
}

// Any other piece: tappable and uncovered, and then its item takes a tap at its spot. An item
// whose tap area is on waits under its piece, which switches its own off when used; one whose
// tap area is off waits beside its piece, which switches it on.
void CheckPiece(const engine::Engine& engine, const SceneryReveal& piece, const TapAndCollectItems& item,
                std::vector<std::string>& problems) {
    const engine::Object& g = piece.object();
    const engine::Object& it = item.object();
    std::string who = "scenery " + PathOf(g) + " of item " + PathOf(it);
    auto* area = g.GetComponent<engine::TapArea>();
    if (!area) return problems.push_back(who + " has no tap area");
    if (!area->enabled || !piece.enabled()) return problems.push_back(who + " is switched off, so no tap uses it");
    const engine::Object* front = FrontAt(engine, area->worldBounds().center(), g, nullptr);
    if (!Reaches(front, g))
        return problems.push_back(who + " is covered by " + (front ? PathOf(*front) : std::string("nothing")));
    auto* itemArea = it.GetComponent<engine::TapArea>();
    if (!itemArea) return; // the item check reports it
    bool pieceGone = itemArea->enabled || piece.LeavesWhenUsed();
    front = FrontAt(engine, itemArea->worldBounds().center(), g, pieceGone ? area : nullptr, itemArea);
    if (!Reaches(front, it))
        problems.push_back("item " + PathOf(it) + " is covered by " + (front ? PathOf(*front) : std::string("nothing")) +
                           " once its scenery " + PathOf(g) + " shows it");
}

TapAndCollectItems* GuardedItem(SceneryReveal& piece) {
    if (piece._tapAndCollectItems) return piece._tapAndCollectItems.Get();
    return piece._item ? piece._item->GetComponent<TapAndCollectItems>() : nullptr;
}

} // namespace

std::vector<std::string> CheckGuards(const engine::Engine& engine) { return CheckGuards(engine::SceneIndex(engine)); }

std::vector<std::string> CheckGuards(const engine::SceneIndex& scene) {
    const engine::Engine& engine = scene.engine();
    std::vector<std::string> problems;
    for (auto* piece : scene.All<SceneryReveal>(true)) {
        TapAndCollectItems* item = GuardedItem(*piece);
        // A found item needs no piece: the piece may rest used, its tap area off.
        if (!item || dynamic_cast<CountryInteractives*>(piece) || item->IsFoundedSelf() != 0) continue;
        CheckPiece(engine, *piece, *item, problems);
    }
    for (auto* guard : scene.All<CountryInteractives>(true)) {
        TapAndCollectItems* item = guard->_tapAndCollectItems.Get();
        if (!item || item->IsFoundedSelf() != 0) continue; // a piece that only plays, or its item found
        const engine::Object& g = guard->object();
        const engine::Object& it = item->object();
        std::string who = "guard " + PathOf(g) + " of item " + PathOf(it);
        auto* area = g.GetComponent<engine::TapArea>();
        if (!area) {
            problems.push_back(who + " has no tap area");
            continue;
        }
        if (!area->enabled || !guard->enabled()) {
            problems.push_back(who + " is switched off, so no tap uses it");
            continue;
        }
        const engine::Object* front = FrontAt(engine, area->worldBounds().center(), g, nullptr);
        if (!Reaches(front, g)) {
            problems.push_back(who + " is covered by " + (front ? PathOf(*front) : std::string("nothing")));
            continue;
        }
        // Used: its own tap area goes off and the item must take the tap.
        auto* itemArea = it.GetComponent<engine::TapArea>();
        if (!itemArea) continue; // the item check reports it
        if (!ShownWith(it, g) || !itemArea->enabled) {
            problems.push_back("item " + PathOf(it) + " stays hidden or switched off after its guard " + PathOf(g) +
                               " is used");
            continue;
        }
        front = FrontAt(engine, itemArea->worldBounds().center(), g, area);
        if (!Reaches(front, it))
            problems.push_back("item " + PathOf(it) + " is still covered by " +
                               (front ? PathOf(*front) : std::string("nothing")) + " after its guard " + PathOf(g) +
                               " is used");
    }
    return problems;
}

} // namespace game
