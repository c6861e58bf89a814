#pragma once
// Rewrites every magnifier, compass and diamond counter text from the stored values.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class UIHandler : public engine::Behaviour {
public:
    void UpdateText();
    void OnFirstFrame() override { UpdateText(); }

    static void Reflect(engine::TypeInfo<UIHandler>& t);
};

} // namespace game
