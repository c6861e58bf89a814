#pragma once
// Puts a scrolled content back at local y 0 whenever it is enabled.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class ContentReset : public engine::Behaviour {
public:
    void ResetPos();
    void OnEnable() override { ResetPos(); }

    static void Reflect(engine::TypeInfo<ContentReset>& t) { t.Method("ResetPos", &ContentReset::ResetPos); }
};

} // namespace game
