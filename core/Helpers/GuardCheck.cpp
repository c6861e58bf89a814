#include "core/Helpers/GuardCheck.h"

#include "core/UI/SortingCloud.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/Sorting.h"
#include "scenery/CityInteractives/CountryInteractives.h"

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
// and the clouds over areas not yet open (their reveal takes them away):
// higher sorting layer and order (of the first renderer), then nearer, then later in order.
const engine::Object* FrontAt(const engine::Engine& engine, engine::Vec2 world, const engine::Object& viewer,
                              const engine::TapArea* skip) {
    const engine::Object* best = nullptr;
    engine::SortingKey bestKey;
    float bestZ = 0;
    for (auto* c : engine.ComponentsOfKind(engine::kTapAreaKind)) {
        auto* area = static_cast<const engine::TapArea*>(c);
        if (!area || area == skip || !area->enabled || !area->OverlapPoint(world)) continue;
        const engine::Object& o = area->object();
        if (!ShownWith(o, viewer) || o.GetComponent<SortingCloud>()) continue;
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

} // namespace

std::vector<std::string> CheckGuards(const engine::Engine& engine) {
    std::vector<std::string> problems;
    for (auto* guard : engine.FindObjectsOfType<CountryInteractives>(true)) {
        TapAndCollectItems* item = guard->_tapAndCollectItems.Get();
        if (!item) continue; // a piece that only plays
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
