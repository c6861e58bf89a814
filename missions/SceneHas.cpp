// The optional references' answers about the missions' types (core/Helpers/OptionalReference.h).
#include "core/Helpers/OptionalReference.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryManager.h"
#include "platform/engine/Engine.h"

namespace game::scene_has {

// Inactive objects are searched too, so a StoryManager that is switched off still counts.
bool Stories() {
    return Once(typeid(StoryManager), [] { return engine::Engine::Current().FindObjectOfType<StoryManager>(true) != nullptr; });
}
bool StoryCharacters() {
    return Once(typeid(SpecialMissionsClick),
                [] { return engine::Engine::Current().FindObjectOfType<SpecialMissionsClick>(true) != nullptr; });
}
// Found pair items go inactive in their first frame; searching inactive objects keeps the answer
// true on a map whose pairs are all collected.
bool PairItems() {
    return Once(typeid(PairTapAndCollect),
                [] { return engine::Engine::Current().FindObjectOfType<PairTapAndCollect>(true) != nullptr; });
}

} // namespace game::scene_has
