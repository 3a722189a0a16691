/*
 * Maps resource paths to files below the asset roots and looks after the cache of loaded assets.
 * Each call fetches the current run's Store afresh, so no state is kept here between runs; without
 * one the queries answer empty. ReadText goes through Resolve, which checks the path before it
 * touches the disk.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/RunState.h"

namespace eng {
namespace {
// Roots() returns a reference, so without a run it needs an object that outlives the call.
const std::vector<std::string> NoRoots;
}  // namespace

Resources::Store* Resources::RunStore() {
    return RunState::Of<Store>();
}

Resources::Store* Resources::RequireStore(std::string_view what) {
    return RunState::Require<Store>(what);
}

void Resources::SetRoots(std::vector<std::string> roots) {
    if (Store* store = RequireStore("Resources: no engine run to set the asset roots of"))
        store->roots = std::move(roots);
}

const std::vector<std::string>& Resources::Roots() {
    const Store* store = RunStore();
    return store ? store->roots : NoRoots;
}

size_t Resources::CachedCount() {
    const Store* store = RunStore();
    return store ? store->cache.size() : 0;
}

bool Resources::IsSafePath(const std::string& resourcePath) {
    if (resourcePath.empty() || resourcePath[0] == '/' || resourcePath.find('\\') != std::string::npos)
        return false;
    // A std::string can hold a null character, but file calls taking C strings would stop there
    // and lose the extension.
    if (resourcePath.find('\0') != std::string::npos) return false;
    std::filesystem::path p(resourcePath);
    for (const auto& part : p) {
        // Whole parts are compared: "a/../b" is refused, "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(const std::string& resourcePath,
                                              std::initializer_list<const char*> extensions) {
    if (!IsSafePath(resourcePath)) return std::nullopt;
    std::error_code ec;
    // Roots outrank extensions: a file in an earlier root wins even if a later root has one with
    // an earlier extension.
    for (const std::string& root : Roots()) {
        for (const char* ext : extensions) {
            std::string file = root + "/" + resourcePath + ext;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::string& resourcePath,
                                               std::initializer_list<const char*> extensions) {
    auto file = Resolve(resourcePath, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // An empty file gives an empty string, not nullopt.
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<std::shared_ptr<void>> Resources::CachedAt(const std::string& resourcePath) {
    std::vector<std::shared_ptr<void>> found;
    const Store* store = RunStore();
    if (!store) return found;
    for (const auto& [key, asset] : store->cache)
        if (key.second == resourcePath) found.push_back(asset);
    return found;
}

int Resources::UnloadUnused() {
    int dropped = 0;
    Store* store = RunStore();
    if (!store) return 0;
    auto& cache = store->cache;
    // Until nothing more goes: an asset held only by another unheld asset (a frame's atlas, a
    // material's texture) is free once that one has gone, wherever the two stand in the cache.
    for (bool more = true; more;) {
        more = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 is the cache's own reference. If a texture stands before the one
            // material holding it, the first pass drops the material, the second the texture, and
            // the third finds nothing and ends the loop.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                ++dropped;
                more = true;
            } else {
                ++it;
            }
        }
    }
    return dropped;
}

void Resources::Clear() {
    // Assets held elsewhere live on, but the next Load of their path makes a separate copy.
    if (Store* store = RunStore()) store->cache.clear();
}

}  // namespace eng
