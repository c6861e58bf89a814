#pragma once
// Gathers every hidden item and every list entry of a map scene and starts the items.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class TapAndCollectItems;
class TargetUI;

class CollectableManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<TapAndCollectItems>> allCollectables; // active or not
    std::vector<engine::Ref<TargetUI>> allTargetUIs;              // active ones
    std::vector<engine::Ref<engine::Object>> mergeList;           // items first, then entries

    // Called by the level set-up at creation.
    void Init();

    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<CollectableManager>&) {}

private:
    engine::Routine StartItems();
};

} // namespace game
