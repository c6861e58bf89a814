/*
 * Reads an int preference and replaces an out-of-range value in the store as well as in the
 * result.
 */
#include "core/Helpers/SaveValues.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace game {

// Keep the fallback within the range, or even a missing key warns on each read.
int SaveInt(std::string_view key, int fallback, int lowest, int highest) {
    int value = engine::Prefs::GetInt(key, fallback);
    if (value >= lowest && value <= highest) return value;
    engine::Log::Warning("the save holds " + std::to_string(value) + " under \"" + std::string(key) +
                         "\", which the game never writes (" + std::to_string(lowest) + " to " +
                         std::to_string(highest) + "); it is reset to " + std::to_string(fallback));
    engine::Prefs::SetInt(key, fallback);
    return fallback;
}

} // namespace game
