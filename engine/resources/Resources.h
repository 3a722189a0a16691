#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

// Each asset type says how a resource path becomes that asset by specialising this:
//   template <> struct AssetTraits<Texture> {
//       static std::shared_ptr<Texture> Load(const std::string& resourcePath);
//   };
// Load finds its file with Resources::Resolve and answers none when it cannot load it
// (Resources logs the missing path).
template <class T>
struct AssetTraits;

// Assets by resource path ("Tavrin/Prefabs/Levels/Level 12"), mapped to files below the asset
// roots by the asset type's extensions, loaded once and cached. The roots and the cache are the
// engine run's (eng::RunState): a second run starts with none of the first's. With no run
// installed there is nothing to load from: loading, adding and setting roots are wiring errors,
// and the queries answer none.
class Resources {
  public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The file for a resource path with one of the given extensions, searched root by root.
    // Paths that are absolute or climb out of the roots ("..") are refused.
    static std::optional<std::string> Resolve(const std::string& resourcePath,
                                              std::initializer_list<const char*> extensions);
    static std::optional<std::string> ReadText(const std::string& resourcePath,
                                               std::initializer_list<const char*> extensions);
    static bool IsSafePath(const std::string& resourcePath);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& resourcePath) {
        Key key{std::type_index(typeid(T)), resourcePath};
        Store* store = RequireStore("Resources: no engine run to load assets for");
        if (!store) return nullptr;
        if (auto it = store->cache.find(key); it != store->cache.end())
            return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> asset;
        if (IsSafePath(resourcePath)) asset = AssetTraits<T>::Load(resourcePath);
        if (!asset) {
            Log::Warning("Resources: cannot load \"" + resourcePath + "\"");
            return nullptr;
        }
        store->cache[key] = asset;
        return asset;
    }

    // Puts an asset made at run time under a path (named render targets, generated meshes).
    template <class T>
    static void Add(const std::string& resourcePath, std::shared_ptr<T> asset) {
        if (Store* store = RequireStore("Resources: no engine run to add assets to"))
            store->cache[Key{std::type_index(typeid(T)), resourcePath}] = std::move(asset);
    }
    template <class T>
    static bool IsCached(const std::string& resourcePath) {
        const Store* store = RunStore();
        return store && store->cache.count(Key{std::type_index(typeid(T)), resourcePath}) > 0;
    }

    // Every asset cached under a path, whatever its kind (a shader and a material may share one).
    static std::vector<std::shared_ptr<void>> CachedAt(const std::string& resourcePath);

    // Drops every cached asset that nothing else holds; answers how many went.
    static int UnloadUnused();
    static void Clear();
    static size_t CachedCount();

  private:
    using Key = std::pair<std::type_index, std::string>;
    // What a run keeps of its assets.
    struct Store {
        std::vector<std::string> roots;
        std::map<Key, std::shared_ptr<void>> cache;
    };
    // The running one's store; none while no run is installed.
    static Store* RunStore();
    // The same, for a call that needs one: none is a wiring error named by `what`.
    static Store* RequireStore(std::string_view what);
};

}  // namespace eng
