#pragma once
// The in-app review prompt of a map scene.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class Review : public engine::Behaviour {
public:
    // Asks the store for its review flow and, when that succeeds, shows it.
    void Request();

    static void Reflect(engine::TypeInfo<Review>& t);

private:
    engine::Routine RequestReview();
};

} // namespace game
