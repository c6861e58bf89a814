#pragma once
// The cases-menu button of a map screen.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class StoryMenuButtonSmall : public engine::Behaviour {
public:
    static inline engine::Ref<StoryMenuButtonSmall> Instance;

    void OnCreate() override { Instance.Reset(this); }

    static void Reflect(engine::TypeInfo<StoryMenuButtonSmall>&) {}
    std::string_view TypeName() const override { return "StoryMenuButtonSmall"; }
};

} // namespace game
