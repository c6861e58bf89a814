/*
 * Guards level records at load and words the message for a broken one. CheckLevelRecord returns at
 * the first rule that fails, so a record with several problems reports them one load at a time.
 */
#include "core/Managers/LevelDatasBase.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace game {

std::string RecordFileNote(const LevelDatasBase& record) {
    const auto* store = engine::AssetStore::Current();
    const std::string file = store ? store->FileOf(&record) : std::string();
    return file.empty() ? std::string() : " (level record file " + engine::QuoteForMessage(file, engine::kPathChars) + ")";
}

std::string CheckLevelRecord(const LevelDatasBase& r) {
    if (r.prefNameForItems.empty()) return "prefNameForItems is missing: the map's keys need a suffix";
    if (r.prefNameForItems.size() > kMaxSuffixLength)
        return "prefNameForItems is " + std::to_string(r.prefNameForItems.size()) + " characters long, at most " +
               std::to_string(kMaxSuffixLength);
    // The total is checked before the thresholds because the loop below uses it as their upper
    // bound.
    if (r.TotalItemCountOnScene <= 0) return "TotalItemCountOnScene is missing or not above 0";
    if (r.areaItemNumbers.empty()) return "areaItemNumbers is missing: the areas need thresholds";
    // Starting from 1 lets one comparison reject zero and negative thresholds as well as falling
    // ones. With a total of 12, the list 5, 5, 12 passes, while 5, 4 stops at index 1.
    int previous = 1;
    for (std::size_t a = 0; a < r.areaItemNumbers.size(); ++a) {
        int n = r.areaItemNumbers[a];
        if (n < previous || n > r.TotalItemCountOnScene)
            return "areaItemNumbers[" + std::to_string(a) + "] is " + std::to_string(n) + ": thresholds run from " +
                   std::to_string(previous) + " to the total " + std::to_string(r.TotalItemCountOnScene) +
                   " and never fall";
        previous = n;
    }
    return {};
}

} // namespace game
