#pragma once
// The story controller of a map.
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class StoryManager : public engine::Behaviour {
public:
    // Opens the story due at this found-item count (completed with its own feature).
    void CheckStory(int count);

    static void Reflect(engine::TypeInfo<StoryManager>& t);
    std::string_view TypeName() const override { return "StoryManager"; }
};

} // namespace game
