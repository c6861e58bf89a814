#pragma once
// Data assets: objects of registered asset types, loaded from JSON by folder and found by
// type and name. A folder under the data directory holds an "index.json":
//
//   { "type": "LevelDatasBase", "order": ["Level1", "Level2"] }
//
// and one "<name>.json" per asset with its fields. The folder keeps the declared order.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// ---------------- data file text ----------------

// Nesting deeper than this is refused before anything walks the document.
inline constexpr int kMaxJsonDepth = 1000;

// Why a text is not a usable JSON document, in our own words (never the text itself).
struct JsonFault {
    std::string reason; // "syntax error at line 3, column 7", "a number beyond the range of a double ..."
};

// Parses JSON text without exceptions: false with `fault` set when the text is malformed, holds
// a number beyond double range or nests objects and arrays deeper than `maxDepth`.
bool ParseJson(std::string_view text, nlohmann::json& out, JsonFault& fault, int maxDepth = kMaxJsonDepth);
// Reads and parses a data file; throws SceneFileError naming the file.
nlohmann::json ParseDataFile(const std::filesystem::path& file);
// Parses the text of a data file; throws SceneFileError naming `fileName`.
nlohmann::json ParseDataText(std::string_view text, const std::string& fileName);
// Call in a catch block: rethrows a SceneFileError as it is and any other std::exception (a
// fault the checks missed) as a SceneFileError naming `fileName`.
[[noreturn]] void RethrowNamingFile(const std::string& fileName);
// The whole file; throws SceneFileError naming the file when it cannot be read.
std::string ReadDataFile(const std::filesystem::path& file);

class AssetStore {
public:
    AssetStore();
    // Loads every folder of `dataDir` that has an index file.
    explicit AssetStore(const std::filesystem::path& dataDir);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The newest store still alive, or nullptr.
    static AssetStore* Current();

    // Loads every folder of `dataDir` that has an index file (folders in name order).
    // Throws SceneFileError naming the file, the asset and the field; a failed load adds nothing.
    void LoadFolders(const std::filesystem::path& dataDir);
    // Reads one folder's index and asset files into the store.
    void LoadFolder(const std::filesystem::path& folder);

    template <class T> T* Find(std::string_view name) const {
        return static_cast<T*>(FindRaw(typeid(T), name));
    }
    // The assets of type T in `folder`, in the folder's declared order.
    template <class T> std::vector<T*> Folder(std::string_view folder) const {
        std::vector<T*> out;
        for (void* p : FolderRaw(folder, typeid(T))) out.push_back(static_cast<T*>(p));
        return out;
    }
    // Adds an asset made by code (tests, generated data).
    template <class T> T* Add(std::string name, std::string folder = {}) {
        auto owned = std::make_shared<T>();
        T* raw = owned.get();
        AddRaw(typeid(T), std::move(name), std::move(folder), std::move(owned));
        return raw;
    }

    void* FindRaw(std::type_index type, std::string_view name) const;
    std::vector<void*> FolderRaw(std::string_view folder, std::type_index type) const;
    // Names of the assets in `folder`, in order.
    std::vector<std::string> FolderNames(std::string_view folder) const;
    // The name an asset was loaded under, or "".
    std::string NameOf(const void* asset) const;
    // The file an asset was loaded from, or "" (one that code added), for messages about it.
    std::string FileOf(const void* asset) const;
    std::size_t size() const;

private:
    struct Entry;
    struct Pending;
    void AddRaw(std::type_index type, std::string name, std::string folder, std::shared_ptr<void> asset);
    void LoadPending(std::vector<Pending>& folders);
    std::vector<std::unique_ptr<Entry>> entries_;
    AssetStore* previous_ = nullptr;
};

// The assets of type T in `folder` of the current store, in order (empty without a store).
// Reads nothing: AssetStore::LoadFolder reads a folder into a store.
template <class T>
std::vector<T*> AssetsInFolder(std::string_view folder) {
    auto* store = AssetStore::Current();
    return store ? store->Folder<T>(folder) : std::vector<T*>{};
}

} // namespace engine
