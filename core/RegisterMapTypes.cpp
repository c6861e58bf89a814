/*
 * Registers the classes of a playable map by name: the game manager, the collectable items and
 * their effects, the scrolling panels and the tutorials.
 */
#include "core/CoreRegistration.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/UI/InteractiveTutorial.h"
#include "core/UI/ItemTrailVFX.h"
#include "core/UI/PanelCloseAndOpen.h"
#include "core/UI/PanelsDownWithScroll.h"
#include "core/UI/ShopPanelTut.h"
#include "core/UI/Scaler.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetUI.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterMapTypes() {
    engine::RegisterType<GameManager>("GameManager");
    // CheckInternet has no include of its own name here; its declaration arrives through one of
    // the other headers, so removing an include that looks unused can break this line.
    engine::RegisterType<CheckInternet>("CheckInternet");
    engine::RegisterType<TapAndCollectItems>("TapAndCollectItems");
    engine::RegisterType<ItemTrailVFX>("ItemTrailVFX");
    engine::RegisterType<Scaler>("Scaler");
    engine::RegisterType<TargetUI>("TargetUI");
    engine::RegisterType<SnapToScroll>("SnapToScroll");
    engine::RegisterType<PanelCloseAndOpen>("PanelCloseAndOpen");
    engine::RegisterType<PanelsDownWithScroll>("PanelsDownWithScroll");
    engine::RegisterType<InteractiveTutorial>("InteractiveTutorial");
    // ShopManager raises this class's reset event each time a magnifier is used.
    engine::RegisterType<MagnifierTutorial>("MagnifierTutorial");
    engine::RegisterType<ShopPanelTut>("ShopPanelTut");
}

} // namespace game
