#pragma once
// The interactive-objects tutorial panel: its second page lets item taps through again.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

class InteractiveTutorial : public engine::Behaviour {
public:
    static inline engine::Ref<InteractiveTutorial> Instance;

    engine::Ref<engine::Object> normalText, normalARrow; // first page
    engine::Ref<engine::Object> coinText, coinArrow;     // second page

    // Allows item taps again and turns to the second page.
    void ChangeToCoin();

    void OnCreate() override { Instance.Reset(this); }

    static void Reflect(engine::TypeInfo<InteractiveTutorial>& t);
    std::string_view TypeName() const override { return "InteractiveTutorial"; }
};

} // namespace game
