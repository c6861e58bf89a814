/*
 * Init gathers items and entries, and a routine begun on the first frame then starts the items in
 * two passes. Init must come first, or the routine finds empty lists.
 */
#include "core/Managers/CollectableManager.h"

#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/Engine.h"

namespace game {

// Appends without clearing, so call it once.
void CollectableManager::Init() {
    auto& e = engine::Engine::Current();
    for (auto* item : e.FindObjectsOfType<TapAndCollectItems>(true)) allCollectables.emplace_back(item);
    for (auto* entry : e.FindObjectsOfType<TargetUI>(false)) allTargetUIs.emplace_back(entry);
    for (auto& item : allCollectables)
        if (auto* p = item.Get()) mergeList.emplace_back(&p->object());
    for (auto& entry : allTargetUIs)
        if (auto* p = entry.Get()) mergeList.emplace_back(&p->object());
}

void CollectableManager::OnFirstFrame() { StartRoutine(StartItems()); }

engine::Routine CollectableManager::StartItems() {
    const ItemSetUp scene(object().engine(), mergeList);
    for (auto& item : allCollectables)
        if (auto* p = item.Get()) p->Initialize(scene);
    co_await engine::Wait{0.5};
    // References are tested again because an item may have been destroyed during the wait.
    for (auto& item : allCollectables)
        if (auto* p = item.Get()) p->TargetUISettingsOnStart();
}

} // namespace game
