#pragma once
// The interactive-objects tutorial panel: a first page pointing at the scenery, a second that
// lets item taps through again. On the city map it also opens the musicians' and the balloon's
// tap areas and shows their effect.
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class InteractiveTutorial : public engine::Behaviour {
public:
    static inline engine::Ref<InteractiveTutorial> Instance;

    engine::Ref<engine::Object> normalText, normalARrow; // first page
    engine::Ref<engine::Object> coinText, coinArrow;     // second page
    engine::Ref<engine::TapArea> musicianColl, balloncoll;
    engine::Ref<engine::Object> effect;

    // Allows item taps again and turns to the second page.
    void ChangeToCoin();

    void OnCreate() override { Instance.Reset(this); }
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<InteractiveTutorial>& t);
};

} // namespace game
