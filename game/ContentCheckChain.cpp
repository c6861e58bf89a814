/*
 * Checks data that spans several maps: the level records and their index, the timed reward table,
 * and the found flags of items in the chain's scene files. CheckChain runs the four checks in
 * turn, and the first problem leaves as an engine::SceneFileError, so later checks do not run.
 * Records and rewards are read from the loaded asset store, while the scenes are parsed from their
 * JSON files, so no scene has to be loaded. For those, a SceneKeys per file gathers the flags, and
 * one map shared by all files finds the clashes.
 */
#include "game/ContentCheckChain.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/MapChain.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "rewards/DailyReward/DailyRewardDataBase.h"

namespace game {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

std::string Quote(std::string_view s) { return engine::QuoteForMessage(s); }

// A missing key and a value that is not a string both come back as empty text, so callers treat a
// malformed name or id as one not given.
std::string StringField(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Item fields come in two layouts: a "components" list whose element has the type and its own
// "fields", or a "fields" object keyed by component name. The list is tried first. The result
// points into `entry` and is valid only as long as that document; null means no item fields were
// found.
const Json* ItemFields(const Json& entry) {
    if (auto c = entry.find("components"); c != entry.end() && c->is_array())
        for (const auto& component : *c)
            if (component.is_object() && StringField(component, "type") == "TapAndCollectItems") {
                auto f = component.find("fields");
                // The first matching component decides: when it has no "fields" object the answer
                // is null, and the second layout is not tried.
                return f != component.end() && f->is_object() ? &*f : nullptr;
            }
    if (auto f = entry.find("fields"); f != entry.end() && f->is_object())
        if (auto item = f->find("TapAndCollectItems"); item != f->end() && item->is_object()) return &*item;
    return nullptr;
}

// The found flags of one scene file: name and unique id of every item in its objects and
// templates (a prefab copy takes its template's name unless it gives its own).
class SceneKeys {
public:
    // Does all the reading, so a name or id over its limit throws from here, before Into is
    // called.
    SceneKeys(const Json& scene, std::string file) : file_(std::move(file)) {
        // Template roots are indexed before any entry is visited, because a prefab copy may name a
        // template that stands later in the list. With two roots of one name the later one is
        // kept.
        if (auto t = scene.find("templates"); t != scene.end() && t->is_array())
            for (const auto& root : *t)
                if (root.is_object()) templates_[StringField(root, "name")] = &root;
        for (const char* part : {"templates", "objects"})
            if (auto list = scene.find(part); list != scene.end() && list->is_array())
                for (const auto& entry : *list) Visit(entry);
    }
    // Key -> the file whose item holds it; the first clash or overlong part throws.
    void Into(std::map<std::string, std::string>& owners) const {
        // `owners` carries over from file to file. emplace leaves an existing entry alone, so on a
        // clash `it->second` still names the file that had the key first, which may be this same
        // file.
        for (const auto& key : keys_) {
            auto [it, fresh] = owners.emplace(key, file_);
            if (!fresh)
                throw engine::SceneFileError(file_, "", "",
                                             "the found flag " + Quote(key) + " of an item is also the found flag of an item of " +
                                                 (it->second == file_ ? std::string("this file") : it->second) +
                                                 ": finding one would mark the other found");
        }
    }

private:
    // Walks an entry and its children depth first, adding a key for each item that gives a unique
    // id. Anything that is not an object is passed over.
    void Visit(const Json& entry) {
        if (!entry.is_object()) return;
        std::string name = StringField(entry, "name");
        // The `contains` test must come first: operator[] on a const json object must not be used
        // with a key that is absent.
        if (name.empty() && entry.contains("prefab") && entry["prefab"].is_string()) {
            const std::string& path = entry["prefab"].get_ref<const std::string&>();
            // Only a path without a slash is looked up, so "Lamp" takes the name of the template
            // root Lamp, while "Lamp/Bulb" takes no name from here.
            if (auto it = templates_.find(path.substr(0, path.find('/'))); it != templates_.end() && path.find('/') == std::string::npos)
                name = StringField(*it->second, "name");
        }
        if (const Json* fields = ItemFields(entry)) {
            std::string id = StringField(*fields, "uniqueID");
            if (!id.empty()) {
                // Both limits are inclusive: a name of size 64 passes and one of 65 is refused.
                // Items without an id never get this far, so their names are not measured.
                if (name.size() > kMaxItemNameLength)
                    Refuse("an item's name is " + std::to_string(name.size()) + " characters long, at most " +
                           std::to_string(kMaxItemNameLength));
                if (id.size() > kMaxUniqueIdLength)
                    Refuse("the unique id of item " + Quote(name) + " is " + std::to_string(id.size()) +
                           " characters long, at most " + std::to_string(kMaxUniqueIdLength));
                // The key is name and id joined with no separator, so different pairs can meet:
                // "Lamp1" with "2" and "Lamp" with "12" both give "Lamp12". Comparing the joined
                // text catches that, where comparing the pairs would not.
                keys_.push_back(name + id);
            }
        }
        if (auto c = entry.find("children"); c != entry.end() && c->is_array())
            for (const auto& child : *c) Visit(child);
    }
    [[noreturn]] void Refuse(const std::string& why) const { throw engine::SceneFileError(file_, "", "", why); }

    std::string file_;
    // Points into the document passed to the constructor; read only while the constructor runs.
    std::map<std::string, const Json*> templates_;
    // Repeats are kept, so that Into can see two items of the same file sharing a key.
    std::vector<std::string> keys_;
};

// The file an asset came from; for one that code added, where its file would be.
std::string FileOr(const engine::AssetStore& assets, const void* asset, const fs::path& dataDir, const char* folder) {
    // The fallback path only serves the error message; the file need not exist.
    std::string file = assets.FileOf(asset);
    return file.empty() ? (dataDir / folder / (assets.NameOf(asset) + ".json")).string() : file;
}

} // namespace

void CheckRecordSuffixes(const engine::AssetStore& assets, const fs::path& dataDir) {
    const char* folder = LevelDataManager::kRecordFolder;
    std::map<std::string, std::string> owners; // suffix -> record
    for (const auto* record : assets.Folder<LevelDatasBase>(folder)) {
        // An empty suffix counts like any other, so two records without one clash as well.
        const std::string& suffix = record->prefNameForItems;
        const std::string name = assets.NameOf(record);
        auto [it, fresh] = owners.emplace(suffix, name);
        if (!fresh)
            throw engine::SceneFileError(FileOr(assets, record, dataDir, folder), "asset " + name,
                                         "prefNameForItems",
                                         "the key suffix " + Quote(suffix) + " is also the suffix of the record " +
                                             Quote(it->second) + ": both maps would count into the same keys");
    }
}

void CheckRecordIndex(const engine::AssetStore& assets, const fs::path& dataDir) {
    const char* folder = LevelDataManager::kRecordFolder;
    auto records = assets.Folder<LevelDatasBase>(folder);
    const std::string index = (dataDir / folder / "index.json").string();
    // Running to the larger of the two counts shows a surplus as well as a shortage: with 3 maps
    // and 4 records, order[3] is reported as belonging to no map; with 2 records, order[2] is
    // reported as lacking one.
    for (std::size_t i = 0; i < std::max(records.size(), chain::kCount); ++i) {
        const std::string at = "order[" + std::to_string(i) + "]";
        // Must stand before kMaps[i] is read. Past the chain's end the loop bound guarantees that
        // records[i] exists, so its name can be quoted.
        if (i >= chain::kCount)
            throw engine::SceneFileError(index, "", at,
                                         "the record " + Quote(assets.NameOf(records[i])) + " belongs to no map of the chain");
        const chain::Map& map = chain::kMaps[i];
        // Must stand before records[i] is read below.
        if (i >= records.size())
            throw engine::SceneFileError(index, "", at,
                                         "the index lists " + std::to_string(records.size()) + " records; the map " +
                                             Quote(map.title) + " reads its record " + Quote(map.record) + " here");
        const std::string name = assets.NameOf(records[i]);
        if (name != map.record)
            throw engine::SceneFileError(index, "", at,
                                         "the record here is " + Quote(name) + ", the map " + Quote(map.title) +
                                             " of this place in the chain reads " + Quote(map.record));
        // Compared only once the name fits, so a misplaced record is reported as an order problem.
        // This error names the record's own file, since the wrong value is there and not in the
        // index.
        if (static_cast<int>(records[i]->levelType) != map.scene)
            throw engine::SceneFileError(FileOr(assets, records[i], dataDir, folder), "asset " + name, "levelType",
                                         "the record is for scene " + std::to_string(static_cast<int>(records[i]->levelType)) +
                                             ", its map " + Quote(map.title) + " is played on scene " +
                                             std::to_string(map.scene));
    }
}

void CheckRewardTable(const engine::AssetStore& assets, const fs::path& dataDir) {
    using DailyRewardSystem::DailyRewardDataBase;
    for (const auto* table : assets.Folder<DailyRewardDataBase>(DailyRewardDataBase::kFolder))
        for (std::size_t i = 0; i < table->rewards.size(); ++i) {
            int amount = table->rewards[i].Amount;
            // Both ends are allowed: 1 and 1000 pass, 0 and 1001 throw. A table without rewards
            // passes.
            if (amount >= 1 && amount <= kMaxRewardAmount) continue;
            throw engine::SceneFileError(FileOr(assets, table, dataDir, DailyRewardDataBase::kFolder),
                                         "asset " + assets.NameOf(table), "rewards[" + std::to_string(i) + "].Amount",
                                         "the amount " + std::to_string(amount) + " is not from 1 to " +
                                             std::to_string(kMaxRewardAmount));
        }
}

void CheckChainItemKeys(const fs::path& dataDir) {
    // Lives across the whole loop, which is what makes a key unique over the chain and not just
    // within one scene. Scenes go in rising number, so a clash is blamed on the later one.
    std::map<std::string, std::string> owners;
    for (int scene = 1; scene <= LevelDataManager::kLastChainScene; ++scene) {
        fs::path file = dataDir / "scenes" / ("scene" + std::to_string(scene) + ".json");
        if (!fs::exists(file)) continue; // a map not built yet; the level end says so
        // The parsed document is a temporary that lasts to the end of this statement. Into needs
        // only the strings already copied out of it.
        SceneKeys(engine::ParseDataFile(file), file.string()).Into(owners);
    }
}

void CheckChain(const engine::AssetStore& assets, const fs::path& dataDir) {
    // The first three checks use the loaded assets; the last one parses every chain scene file
    // that exists, so it comes after them.
    CheckRecordIndex(assets, dataDir);
    CheckRecordSuffixes(assets, dataDir);
    CheckRewardTable(assets, dataDir);
    CheckChainItemKeys(dataDir);
}

} // namespace game
