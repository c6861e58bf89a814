#include "missions/StoryManager.h"

namespace game {

void StoryManager::CheckStory(int /*count*/) {}

void StoryManager::Reflect(engine::TypeInfo<StoryManager>&) {}

} // namespace game
