/*
 * Reads an atlas's JSON frame table into a map of frames keyed by name, and looks frames up by
 * exact name or by pattern. Load reads the file, leaves the checking to Parse and then adds the
 * texture's path, which Parse does not set. Errors in the table's values are reported with the
 * file's name and the key at fault.
 */
#include "tools/levels/SpriteCatalog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace levels {
namespace {
constexpr float DefaultPixelsPerUnit = 100;
}

std::optional<SpriteCatalog> SpriteCatalog::Load(const std::string& resourcePath,
                                                 const std::string& tableFile, std::string& error) {
    std::ifstream in(tableFile, std::ios::binary);
    if (!in) {
        error = tableFile + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto catalog = Parse(resourcePath, text.str(), tableFile, error);
    if (!catalog) return std::nullopt;
    // Parse hands back only the catalog, so the text is parsed again for the texture's name. It is
    // known to be a valid object by now.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.contains("texture") && root["texture"].is_string()) {
        // The texture is named relative to the table's folder: "game.png" in "art/game.json"
        // becomes "art/game.png".
        catalog->textureFile_ =
            (std::filesystem::path(tableFile).parent_path() / root["texture"].get<std::string>()).string();
    }
    return catalog;
}

std::optional<SpriteCatalog> SpriteCatalog::Parse(const std::string& resourcePath, const std::string& text,
                                                  const std::string& fileName, std::string& error) {
    // The false turns exceptions off, so malformed text comes back as a discarded value to be
    // tested below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("frames") || !root["frames"].is_object()) {
        error = fileName + ": not a frame table (no \"frames\" object)";
        return std::nullopt;
    }
    float pixelsPerUnit = DefaultPixelsPerUnit;
    if (auto it = root.find("pixelsPerUnit"); it != root.end()) {
        if (!it->is_number() || it->get<float>() <= 0) {
            error = fileName + ": pixelsPerUnit: expected a positive number";
            return std::nullopt;
        }
        pixelsPerUnit = it->get<float>();
    }
    SpriteCatalog catalog;
    catalog.resourcePath_ = resourcePath;
    for (auto it = root["frames"].begin(); it != root["frames"].end(); ++it) {
        const auto& rect = (*it)["rect"];
        if (!rect.is_array() || rect.size() != 4 || !rect[2].is_number() || !rect[3].is_number() ||
            rect[2].get<float>() <= 0 || rect[3].get<float>() <= 0) {
            // One bad frame rejects the whole table, so a caller gets either every frame or no
            // catalog.
            error = fileName + ": frames." + it.key() + ".rect: expected [x, y, width, height]";
            return std::nullopt;
        }
        Frame frame;
        frame.resourcePath = resourcePath + "/" + it.key();
        // At 100 pixels per unit, a frame of 250 x 120 pixels measures 2.5 x 1.2 units.
        frame.size = glm::vec2(rect[2].get<float>(), rect[3].get<float>()) / pixelsPerUnit;
        frame.rect = {rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
        if (auto pivot = it->find("pivot"); pivot != it->end()) {
            if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() ||
                !(*pivot)[1].is_number()) {
                error = fileName + ": frames." + it.key() + ".pivot: expected [x, y]";
                return std::nullopt;
            }
            frame.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
        }
        catalog.frames_[it.key()] = frame;
    }
    return catalog;
}

const SpriteCatalog::Frame* SpriteCatalog::Find(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer leads into the catalog's own map, so it must not outlive the catalog.
    return it == frames_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalog::Match(const std::string& pattern) const {
    std::vector<std::string> names;
    const size_t star = pattern.find('*');
    if (star == std::string::npos) {
        if (Find(pattern)) names.push_back(pattern);
        return names;
    }
    const std::string head = pattern.substr(0, star);
    // Only the first star is a wildcard; a later one stays in the tail and has to match literally.
    const std::string tail = pattern.substr(star + 1);
    for (const auto& [name, frame] : frames_) {
        // The length test keeps head and tail from sharing characters: "mud_*_1" must not match
        // "mud_1", though that name begins with "mud_" and ends with "_1".
        if (name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace levels
