#pragma once
// The content check of the whole chain: what no single scene or record shows. Each refuses
// bad data at load with a SceneFileError naming the file.
#include <filesystem>
#include <string>

namespace engine {
class AssetStore;
}

namespace game {

// Longest item name and unique id: every found flag is made of them (and of the record's
// key suffix, at most kMaxSuffixLength, LevelDatasBase.h).
inline constexpr std::size_t kMaxItemNameLength = 64;
inline constexpr std::size_t kMaxUniqueIdLength = 16;
// A timed reward grants 1 to this many.
inline constexpr int kMaxRewardAmount = 1000;

// The records' index lists the chain's records in the chain's order (a map reads the record at
// its place in the chain), each for its map's scene.
void CheckRecordIndex(const engine::AssetStore& assets, const std::filesystem::path& dataDir);
// The level records' key suffixes are unique: two maps never count into one map's keys.
void CheckRecordSuffixes(const engine::AssetStore& assets, const std::filesystem::path& dataDir);
// Every amount of the timed reward table lies from 1 to kMaxRewardAmount.
void CheckRewardTable(const engine::AssetStore& assets, const std::filesystem::path& dataDir);
// The found flag of every item of the chain's scenes (its name and unique id, the item sets of
// the hard scenes included) belongs to that item only, and names and ids are of bounded length:
// an item never starts found because another map's item was found.
void CheckChainItemKeys(const std::filesystem::path& dataDir);

// All four; called once the data assets are loaded.
void CheckChain(const engine::AssetStore& assets, const std::filesystem::path& dataDir);

} // namespace game
