/*
 * Raises and lowers isMouseOverPurchasePanel on the current GameManager, or does nothing without
 * one. It is a single bool that GameManager writes as well, so the last write wins.
 */
#include "core/Helpers/ShopPanZoomDeactivate.h"

#include "core/Managers/GameManager.h"

namespace game {

void ShopPanZoomDeactivate::PanelOpen() {
    if (auto* gm = GameManager::Instance.Get()) gm->isMouseOverPurchasePanel = true;
}

void ShopPanZoomDeactivate::PanelClose() {
    if (auto* gm = GameManager::Instance.Get()) gm->isMouseOverPurchasePanel = false;
}

void ShopPanZoomDeactivate::Reflect(engine::TypeInfo<ShopPanZoomDeactivate>& t) {
    t.Method("PanelOpen", &ShopPanZoomDeactivate::PanelOpen).Method("PanelClose", &ShopPanZoomDeactivate::PanelClose);
}

} // namespace game
