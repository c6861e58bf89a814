#pragma once
// Scenery that makes its sound when tapped, at most once every five seconds.
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class FeedbackSound : public engine::Behaviour, public engine::PointerDownHandler {
public:
    enum class ObjectType { CAR, SHEEP, CHICKEN, PIG, DONKEY, HORSE, UFO, COW, CAT, TRAIN, DOG, MUSICIANS };

    ObjectType objectType = ObjectType::CAR;

    // Animation event: the same as a tap.
    void ObjectClicked() { StartRoutine(Sound()); }
    void OnPointerDown(engine::PointerEvent* /*event*/) override { ObjectClicked(); }
    bool soundPlaying() const { return soundPlaying_; }

    static void Reflect(engine::TypeInfo<FeedbackSound>& t) {
        t.Field("objectType", &FeedbackSound::objectType).Method("ObjectClicked", &FeedbackSound::ObjectClicked);
    }

private:
    engine::Routine Sound();
    bool soundPlaying_ = false;
};

} // namespace game
