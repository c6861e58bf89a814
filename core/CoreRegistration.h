#pragma once
// The registration of core's types with the engine's type registry, one function per area,
// each defined in its Register…Types.cpp beside the classes it registers. game::RegisterGameTypes
// calls them.

namespace game {

// The start-up object, the scene controller, the records, the main menu and its cards.
void RegisterStartupTypes();
// The map controller, the hidden items, the item list and panels, the first-run guidance.
void RegisterMapTypes();
// The camera, the hint tools, the wallet and the shop.
void RegisterToolTypes();
// Small interface and map scripts the scene data attaches.
void RegisterScriptTypes();
// Houses: the tap that opens one, its counters and markers, the interior's drag; the area reveals.
void RegisterHouseTypes();

} // namespace game
