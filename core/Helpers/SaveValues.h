#pragma once
// Values read from the save that the game could never have written (an edited or foreign save):
// each read checks its range, and an impossible value is put back to its fallback with one
// warning naming the key.
#include <climits>
#include <string_view>

namespace game {

// The int at `key` (missing: `fallback`); outside [lowest, highest] it is reset to `fallback`.
int SaveInt(std::string_view key, int fallback, int lowest, int highest);

// A count of the wallet or a tool: never below 0.
inline int SaveCount(std::string_view key, int fallback = 0) { return SaveInt(key, fallback, 0, INT_MAX); }

} // namespace game
