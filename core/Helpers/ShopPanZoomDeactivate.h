#pragma once
// Freezes the map camera while a panel is open.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class ShopPanZoomDeactivate : public engine::Behaviour {
public:
    void PanelOpen();
    void PanelClose();

    static void Reflect(engine::TypeInfo<ShopPanZoomDeactivate>& t);
};

} // namespace game
