/*
 * Registers the classes around the camera, the hint tools, diamonds and purchases by name, in a
 * plain list without conditions.
 */
#include "core/CoreRegistration.h"
#include "core/Helpers/CameraOffset.h"
#include "core/Helpers/Compass.h"
#include "core/Helpers/Cross.h"
#include "core/Helpers/DiamondHolderToShopPanel.h"
#include "core/Helpers/MouseDownTest.h"
#include "core/Helpers/ShopPanZoomDeactivate.h"
#include "core/Helpers/UIHandler.h"
#include "core/Managers/DiamondManager.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/PanZoom.h"
#include "core/UI/PurchasePanel.h"
#include "core/UI/TargetMove.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterToolTypes() {
    engine::RegisterType<PanZoom>("PanZoom");
    engine::RegisterType<TargetMove>("TargetMove");
    engine::RegisterType<Cross>("Cross");
    engine::RegisterType<MouseDownTest>("MouseDownTest");
    engine::RegisterType<ShopPanZoomDeactivate>("ShopPanZoomDeactivate");
    engine::RegisterType<CameraOffset>("CameraOffset");
    // ShopManager and Compass work as a pair: the shop's button switches the compass on and hands
    // it a target through Compass::Instance. The shop tests that instance for null before use.
    engine::RegisterType<ShopManager>("ShopManager");
    engine::RegisterType<Compass>("Compass");
    engine::RegisterType<DiamondManager>("DiamondManager");
    engine::RegisterType<PurchasePanel>("PurchasePanel");
    engine::RegisterType<UIHandler>("UIHandler");
    // A new class in this list also needs its header above, because the template argument must be
    // a declared type.
    engine::RegisterType<DiamondHolderToShopPanel>("DiamondHolderToShopPanel");
}

} // namespace game
