/*
 * Registers the small helper and interface scripts by name, in one call that makes no decisions
 * and keeps no state.
 */
#include "core/CoreRegistration.h"
#include "core/Helpers/AnimationEventCaller.h"
#include "core/Helpers/CarsMove.h"
#include "core/Helpers/CloseSelf.h"
#include "core/Helpers/ContentReset.h"
#include "core/Helpers/ContentSizeOnEnable.h"
#include "core/Helpers/PlainComponents.h"
#include "core/Helpers/PositonSetting.h"
#include "core/Helpers/ScrollNormalizedPosition.h"
#include "core/Helpers/ShutYourself.h"
#include "core/Helpers/SpriteSkinController.h"
#include "core/UI/ButtonAnimation.h"
#include "core/UI/CanvasManager.h"
#include "core/UI/HomeButton.h"
#include "core/UI/Pivotexamlle.h"
#include "core/UI/WorldToUI.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterScriptTypes() {
    engine::RegisterType<ContentReset>("ContentReset");
    engine::RegisterType<ContentSizeOnEnable>("ContentSizeOnEnable");
    engine::RegisterType<ScrollNormalizedPosition>("ScrollNormalizedPosition");
    // The spelling is the class's own, as with Pivotexamlle below. Class and string have to be
    // changed together to stay alike, and a new string also changes the registered name.
    engine::RegisterType<PositonSetting>("PositonSetting");
    engine::RegisterType<ButtonAnimation>("ButtonAnimation");
    engine::RegisterType<CarsMove>("CarsMove");
    engine::RegisterType<CloseSelf>("CloseSelf");
    engine::RegisterType<ShutYourself>("ShutYourself");
    engine::RegisterType<AnimationEventCaller>("AnimationEventCaller");
    engine::RegisterType<HomeButton>("HomeButton");
    engine::RegisterType<SpriteSkinController>("SpriteSkinController");
    engine::RegisterType<Pivotexamlle>("Pivotexamlle");
    engine::RegisterType<CanvasManager>("CanvasManager");
    engine::RegisterType<WorldToUI>("WorldToUI");
    // These last four classes have no include of their own name above. They are declared in a
    // header named otherwise, so look there, not for a matching file, before moving or renaming
    // one.
    engine::RegisterType<ExtraModManager>("ExtraModManager");
    engine::RegisterType<CollidersPositionSet>("CollidersPositionSet");
    engine::RegisterType<Distance>("Distance");
    engine::RegisterType<PanHouse>("PanHouse");
}

} // namespace game
