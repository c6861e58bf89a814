/*
 * Reads the running game the way a player would see it: which items are left, where a press would
 * land and how far play has come. The constructor notes the scene, time, map and camera, and the
 * methods work from these. The list of unfound items is built on first use and kept, while hit
 * tests and stored counts are read at each call. Points for pressing are given in screen
 * coordinates, and an empty result means that there is none to press.
 */
#include "app/lib/Sight.h"

#include <algorithm>

#include "core/Managers/GameManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/SceneController.h"
#include "core/Helpers/Cross.h"
#include "core/UI/MoveMap.h"
#include "core/UI/TapAndCollectItems.h"
#include "missions/PairMode/PairManager.h"
#include "missions/TimerMode/TimerModeManager.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"
#include "rewards/FreeVideoHouses.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

// The values fill Purse by position, so their order must stay diamonds, magnifiers, compasses. A
// key not stored yet counts as 0.
Purse Purse::Stored() {
    return {engine::Prefs::GetInt("Diamond", 0), engine::Prefs::GetInt("MagnifyingGlassCount", 0),
            engine::Prefs::GetInt("CompassCount", 0)};
}

// The map and the camera may be null; the methods that use them check first.
Sight::Sight(engine::Engine& e, const engine::SceneIndex& i)
    : engine(e), index(i), scene(e.activeSceneNumber()), now(e.time()), map(game::GameManager::Instance.Get()),
      camera(engine::Camera::main()) {}

// Prefers the middle of the tap area, as the item's own position need not lie inside it.
Vec3 Sight::TapPoint(const game::TapAndCollectItems& item) {
    if (auto* area = item.object().GetComponent<engine::TapArea>()) return area->worldBounds().center();
    return item.transform().position();
}

const std::vector<game::TapAndCollectItems*>& Sight::UnfoundNearestFirst() const {
    if (unfound_) return *unfound_;
    // Filled before the check below, so that a missing map or camera also leaves an empty list to
    // return by reference.
    unfound_.emplace();
    if (!map || !camera) return *unfound_;
    for (auto& ref : map->itemListAll) {
        auto* item = ref.Get();
        if (!item || !item->object().activeInHierarchy() || item->IsFoundedSelf() == 1) continue;
        unfound_->push_back(item);
    }
    // Each item's distance once; the sort compares them as it compared the items.
    Vec3 c = camera->transform().position();
    std::vector<std::pair<float, game::TapAndCollectItems*>> byDistance;
    byDistance.reserve(unfound_->size());
    for (auto* item : *unfound_) byDistance.emplace_back(Vec3::Distance(TapPoint(*item), c), item);
    // Compares distances alone; comparing whole pairs would settle ties by address, which can
    // differ from run to run.
    std::sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < byDistance.size(); ++i) (*unfound_)[i] = byDistance[i].second;
    return *unfound_;
}

std::optional<Vec2> Sight::Reachable(const engine::Button& b) const {
    if (!b.interactable || !b.enabled()) return std::nullopt;
    auto* rt = b.object().rectTransform();
    if (!rt) return std::nullopt;
    Vec2 center = rt->worldRect().center();
    // With a camera the rectangle's centre is projected as a world point at depth 0; without one
    // it is used as the screen point unchanged.
    Vec2 screen = camera ? camera->WorldToScreenPoint({center.x, center.y, 0}).xy() : center;
    engine::Object* hit = engine.HitTestInterface(screen);
    // The topmost hit may be a label or picture inside the button, so children count. Something
    // else in front means that the press would not arrive.
    if (hit && (hit == &b.object() || hit->IsChildOf(&b.object()))) return screen;
    return std::nullopt;
}

// A point outside the camera's view is dropped before the hit test. Inside it, the target or one
// of its children must be what is hit, so a covered target gives none.
std::optional<Vec2> Sight::Reachable(const engine::Object& target, Vec3 world) const {
    if (!camera || !camera->viewRect().Contains(world.xy())) return std::nullopt;
    Vec2 screen = camera->WorldToScreenPoint(world).xy();
    engine::Object* hit = engine.HitTest(screen);
    if (hit && (hit == &target || hit->IsChildOf(&target))) return screen;
    return std::nullopt;
}

std::optional<Vec2> Sight::FrontButton() const {
    // Walks from the last button to the first and stops at the first that can be pressed. Only the
    // local range shrinks, not the scene.
    for (auto it = index.All<engine::Button>(); !it.empty(); it.pop_back())
        if (auto screen = Reachable(*it.back())) return screen;
    return std::nullopt;
}

namespace {
// Whether a press on `hit` would reach something that answers it: an item, a scenery piece, a
// house, a character. The map background and a house interior only take drags.
bool TakesPresses(const engine::Object* hit) {
    // Climbs through the parents, since a handler on a parent can answer a press on its child.
    for (const engine::Object* o = hit; o; o = o->parent())
        for (const auto& c : o->components()) {
            // Passes over this component only; another handler on the same object still counts.
            if (dynamic_cast<const game::Cross*>(c.get()) || dynamic_cast<const game::MoveMap*>(c.get())) continue;
            bool handler = dynamic_cast<const engine::PointerDownHandler*>(c.get()) ||
                           dynamic_cast<const engine::PointerUpHandler*>(c.get()) ||
                           dynamic_cast<const engine::PointerClickHandler*>(c.get());
            // A component that is not a Behaviour has no enabled state and counts as switched on.
            const engine::Behaviour* b = c->AsBehaviour();
            if (handler && (!b || b->enabled())) return true;
        }
    return false;
}
} // namespace

// Tries a grid of 25 points, the middle first and then outward along each row. On an 800 by 600
// screen it begins with (400, 300), (280, 300) and (520, 300), and moves to height 360 after five
// misses.
std::optional<Vec2> Sight::FreeScreenPoint() const {
    float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
    for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f})
        for (float fx : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
            Vec2 p{w * fx, h * fy};
            if (engine.HitTestInterface(p)) continue;
            // Null means that nothing in the world lies there, which makes the point free.
            engine::Object* hit = engine.HitTestWorld(p);
            // A press on a free-video house opens its offer; on a piece or a character it sets it off.
            if (hit && (hit->GetComponentInParent<game::TapAndCollectItems>(true) || TakesPresses(hit) ||
                        hit->GetComponentInParent<game::FreeVideoHouses>(true)))
                continue;
            return p;
        }
    return std::nullopt;
}

// Asks the live map first, then the mode managers, and last the counts stored for the active
// level. Fields that a branch does not set keep their defaults.
Progress Sight::ReadProgress() const {
    Progress p;
    p.scene = scene;
    Purse purse = Purse::Stored();
    p.diamonds = purse.diamonds;
    p.magnifiers = purse.magnifiers;
    p.compasses = purse.compasses;
    if (map) {
        p.found = engine::ClampToInt(map->TotalItemCount());
        // An AreaCount of 0 already means one open area, and 2 means three.
        p.areasOpen = map->AreaCount() + 1;
        if (auto* record = game::LevelDataManager::currentLevelData) p.total = record->TotalItemCountOnScene;
        return p;
    }
    // The modes' own counts: the pair scene's collected items, the find-case screen's items;
    // the timer's clock counts nothing.
    if (auto* pairs = game::PairManager::Instance.Get()) {
        p.found = engine::ClampToInt(engine::Prefs::GetFloat("TotalItemCount", 0));
        p.total = engine::ClampToInt(pairs->_numberOfItems);
        p.areasOpen = 1;
        // Each cloud object that exists and is switched off adds one area; a missing one adds
        // nothing. With one off and one still showing, the result is 2.
        for (auto* clouds : {pairs->_clouds.Get(), pairs->_cloudsBeach.Get()}) p.areasOpen += clouds && !clouds->activeSelf();
        return p;
    }
    if (auto* screen = game::FindCaseManager::Instance.Get()) {
        p.found = screen->found();
        p.total = screen->items();
        return p;
    }
    // Returns before the stored records are read, or the timer would show the finds of a chain
    // map.
    if (index.First<game::TimerModeManager>()) return p;
    auto records = engine::AssetsInFolder<game::LevelDatasBase>(game::LevelDataManager::kRecordFolder);
    // Levels count from 1, so level 3 reads records[2], and level 0 gives -1, which the check
    // below refuses. From here on this name hides the member `index`.
    int index = static_cast<int>(game::SceneController::activeLevel()) - 1;
    if (index >= 0 && index < static_cast<int>(records.size()) && records[index]) {
        const auto& record = *records[index];
        // The record's name is part of the key, which keeps each record's counts apart.
        p.found = engine::ClampToInt(engine::Prefs::GetFloat("TotalItemCount" + record.prefNameForItems, 0));
        p.areasOpen = engine::Prefs::GetInt("AreaCount" + record.prefNameForItems, 0) + 1;
        p.total = record.TotalItemCountOnScene;
    }
    return p;
}

} // namespace app
