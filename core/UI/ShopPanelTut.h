#pragma once
// The one-time hint on the shop panel: the first time its object gets a frame it shows itself
// a second later and plays "ShopTut" on its animator.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace game {

class ShopPanelTut : public engine::Behaviour {
public:
    void TutorialCheck();

    void OnFirstFrame() override { TutorialCheck(); }

    static void Reflect(engine::TypeInfo<ShopPanelTut>& t);

private:
    engine::Routine ShowLater();
};

} // namespace game
