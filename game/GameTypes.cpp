/*
 * Registers the game's types folder by folder and remembers the component names this added. Asking
 * for the names registers first, so callers need no set order.
 */
#include "game/GameTypes.h"

#include "core/CoreRegistration.h"
#include "missions/MissionsRegistration.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/RewardsRegistration.h"
#include "scenery/SceneryRegistration.h"

namespace game {

namespace {
std::vector<std::string>& GameTypeNames() {
    static std::vector<std::string> names;
    return names;
}
} // namespace

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once.
    done = true;
    auto& registry = engine::TypeRegistry::Instance();
    std::size_t before = registry.ComponentTypes().size();
    // core
    RegisterStartupTypes();
    RegisterMapTypes();
    RegisterToolTypes();
    RegisterScriptTypes();
    RegisterHouseTypes();
    // rewards
    RegisterAdsTypes();
    RegisterRewardEffectTypes();
    RegisterCalendarTypes();
    RegisterChestTypes();
    // missions
    RegisterStoryTypes();
    RegisterModeTypes();
    // scenery
    RegisterSceneryTypes();
    auto all = registry.ComponentTypes();
    // Takes only what was added after the count was noted: 10 types before and 14 after give
    // indices 10 to 13.
    for (std::size_t i = before; i < all.size(); ++i) GameTypeNames().push_back(all[i]->name);
}

const std::vector<std::string>& GameComponentTypes() {
    RegisterGameTypes();
    return GameTypeNames();
}

} // namespace game
