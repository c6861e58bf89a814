#pragma once
// Scene files: JSON object trees with components, references, templates, prefab copies,
// data assets by name and event bindings (docs/scene-format.md).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

class Engine;
class Object;

class SceneFile {
public:
    // Objects nested deeper (a root is at depth 1) make the file fail.
    static constexpr int kMaxObjectDepth = 256;

    // Reads a scene file and adds its objects to the loaded scene (creation callbacks run
    // in file order once everything is in place). Everything is checked before anything is
    // made: a bad file throws SceneFileError and leaves the engine as it was.
    static void Load(Engine& engine, std::string_view text, const std::string& fileName,
                     const AssetStore* assets = AssetStore::Current());
    static void LoadFile(Engine& engine, const std::filesystem::path& file,
                         const AssetStore* assets = AssetStore::Current());
    // The same from a parsed document, which the load only reads (it may be loaded again).
    static void LoadDocument(Engine& engine, const Json& doc, const std::string& fileName,
                             const AssetStore* assets = AssetStore::Current());

    // A name as one path segment: "/" and "\" escaped with "\".
    static std::string EscapeName(std::string_view name);
    // Splits a path into names; false on a bad escape.
    static bool SplitPath(std::string_view path, std::vector<std::string>& out);
    // The escaped path of an object from its root.
    static std::string PathOf(const Object& object);
};

// Scene files in <data>/scenes/scene<N>.json and the data assets of <data>. A scene's file is
// parsed at its first load and its document kept for the later ones (a map is entered again
// and again), so no load after the first parses or frees it.
class SceneFiles {
public:
    // Loads the data assets and makes the engine find scenes without a builder in files.
    // The returned object lives as long as the engine's resolver.
    static std::shared_ptr<SceneFiles> Install(Engine& engine, const std::filesystem::path& dataDir);

    explicit SceneFiles(const std::filesystem::path& dataDir);
    ~SceneFiles();
    AssetStore& assets() { return assets_; }
    std::filesystem::path FileFor(int scene) const;
    bool Has(int scene) const;
    // False when the scene has no file.
    bool LoadScene(int scene, Engine& engine);

private:
    std::filesystem::path dataDir_;
    AssetStore assets_;
    std::map<int, std::unique_ptr<const Json>> documents_;
};

} // namespace engine
