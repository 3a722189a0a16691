#include "engine/gfx/SpriteAtlas.h"

#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/gfx/TextFile.h"

namespace eng {
namespace {

using Json = nlohmann::json;

void Problem(const std::string& fileName, const std::string& member, const std::string& what) {
    Log::Error("SpriteAtlas " + fileName + ": " + member + ": " + what);
}

// The run's atlas pictures still drawn somewhere, by file and sampling.
struct LiveAtlasTextures {
    std::map<std::tuple<std::string, TextureFilter, TextureWrap, bool>, std::weak_ptr<Texture>> live;
};

// The texture of an atlas picture still drawn somewhere. A level's clean-up drops an atlas
// nothing holds while the level's sprites still draw its texture; the next level loads the atlas
// again and must not upload a second copy of a picture that is still in use. Textures belong to
// the run's GL context, so the next run shares none of them.
std::shared_ptr<Texture> LiveAtlasTexture(const std::string& file, const TextureOptions& options) {
    LiveAtlasTextures* textures = RunState::Of<LiveAtlasTextures>();
    if (!textures) return Texture::LoadPng(file, options);
    std::weak_ptr<Texture>& known = textures->live[{file, options.filter, options.wrap, options.mipmaps}];
    if (std::shared_ptr<Texture> texture = known.lock()) return texture;
    std::shared_ptr<Texture> texture = Texture::LoadPng(file, options);
    known = texture;
    return texture;
}

// Reads [a, b, ...] of exactly `count` numbers into `out`; answers false otherwise.
bool ReadNumbers(const Json& frame, const char* key, size_t count, float* out) {
    // Numbers before a bad element are already in `out` when this answers false, so callers that
    // go on must set their defaults again.
    auto it = frame.find(key);
    if (it == frame.end() || !it->is_array() || it->size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// The table names its PNG relative to itself; a name that climbs out of the folder or is
// absolute is refused, so a table cannot make the game read elsewhere.
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        // Whole path parts are compared: "a/../b.png" is refused, while "a..b.png" passes. Both
        // kinds of slash split parts, whatever the platform.
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& text, const std::string& fileName,
                                                const TextureResolver& resolver) {
    // The false turns off exceptions; broken text comes back as a discarded value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("SpriteAtlas " + fileName + ": not a JSON object");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    if (auto it = root.find("texture"); it != root.end() && it->is_string()) {
        atlas->textureFile_ = it->get<std::string>();
    } else {
        Problem(fileName, "texture", "missing, or not a file name");
        return nullptr;
    }
    // A texture that cannot be had does not end the parse. With its size given in the table, the
    // atlas still gets its frames, and their sprites hold no texture.
    atlas->texture_ = resolver ? resolver(atlas->textureFile_) : nullptr;

    // A missing size quietly falls back to the texture's; a wrong one, such as 0 or 12.5, is
    // logged first and then falls back as well.
    auto readSize = [&](const char* key, int fromTexture) {
        auto it = root.find(key);
        if (it != root.end() && it->is_number_integer() && it->get<int>() > 0) return it->get<int>();
        if (it != root.end()) Problem(fileName, key, "expected a positive whole number");
        return fromTexture;
    };
    atlas->width_ = readSize("width", atlas->texture_ ? atlas->texture_->Width() : 0);
    atlas->height_ = readSize("height", atlas->texture_ ? atlas->texture_->Height() : 0);
    // Sizes must be known by now: the frame checks, the flip of y and the texture coordinates all
    // rest on them.
    if (atlas->width_ <= 0 || atlas->height_ <= 0) {
        Problem(fileName, "width/height", "unknown atlas size (no size given and no texture)");
        return nullptr;
    }

    float pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
    if (auto it = root.find("pixelsPerUnit"); it != root.end()) {
        if (it->is_number() && it->get<float>() > 0.0f) {
            pixelsPerUnit = it->get<float>();
        } else {
            Problem(fileName, "pixelsPerUnit", "expected a positive number");
        }
    }

    auto frames = root.find("frames");
    if (frames == root.end() || !frames->is_object()) {
        Problem(fileName, "frames", "missing, or not an object");
        return nullptr;
    }
    const float width = static_cast<float>(atlas->width_);
    const float height = static_cast<float>(atlas->height_);
    for (const auto& [name, frame] : frames->items()) {
        const std::string member = "frames." + name;
        float rect[4] = {};
        if (!frame.is_object() || !ReadNumbers(frame, "rect", 4, rect)) {
            Problem(fileName, member, "needs \"rect\": [x, y, w, h]");
            continue;
        }
        // A rect may touch the atlas edge but not cross it: in a 256 wide atlas x 224 with width
        // 32 fits, x 225 does not.
        if (rect[2] <= 0.0f || rect[3] <= 0.0f || rect[0] < 0.0f || rect[1] < 0.0f ||
            rect[0] + rect[2] > width || rect[1] + rect[3] > height) {
            Problem(fileName, member,
                    "rect lies outside the " + std::to_string(atlas->width_) + "x" +
                        std::to_string(atlas->height_) + " atlas or is empty");
            continue;
        }
        float pivot[2] = {0.5f, 0.5f};
        // A missing pivot silently means the centre. A malformed one may have overwritten the
        // first value, so both are set back.
        if (frame.contains("pivot") && !ReadNumbers(frame, "pivot", 2, pivot)) {
            Problem(fileName, member + ".pivot", "expected [x, y]");
            pivot[0] = pivot[1] = 0.5f;
        }
        float border[4] = {};
        if (frame.contains("border") && !ReadNumbers(frame, "border", 4, border)) {
            Problem(fileName, member + ".border", "expected [left, bottom, right, top]");
            border[0] = border[1] = border[2] = border[3] = 0.0f;
        }
        // Top-left origin of the table to the bottom-left origin of texture space.
        const Rect textureRect{rect[0], height - rect[1] - rect[3], rect[2], rect[3]};
        // In an atlas 256 high, a frame at y 16 with height 32 lands at 256 - 16 - 32 = 208. Pivot
        // and border are passed on unflipped, so the table gives them counted from the bottom. The
        // size handed over is the table's, so texture coordinates hold even when the picture
        // itself has another resolution.
        atlas->frames_[name] = std::make_shared<Sprite>(
            name, atlas->texture_, textureRect, glm::vec2(width, height), glm::vec2(pivot[0], pivot[1]),
            glm::vec4(border[0], border[1], border[2], border[3]), pixelsPerUnit);
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path, const TextureOptions& options) {
    std::optional<std::string> text = TextFile::Read(path);
    if (!text) return nullptr;
    const size_t slash = path.find_last_of("/\\");
    // The slash stays on: "ui/main.json" gives "ui/", ready to have the picture's name appended. A
    // bare file name gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Capturing by reference is fine because Parse calls the resolver before it returns and does
    // not keep it.
    return Parse(*text, path, [&](const std::string& textureFile) -> std::shared_ptr<Texture> {
        if (!IsSafeRelativePath(textureFile)) {
            Problem(path, "texture", "'" + textureFile + "' must be a path inside the atlas's folder");
            // The answer of no texture lets Parse go on, so such an atlas still loads if the table
            // states its size.
            return nullptr;
        }
        // A picture read back on the CPU is the caller's own copy.
        if (options.keepCpuCopy) return Texture::LoadPng(folder + textureFile, options);
        return LiveAtlasTexture(folder + textureFile, options);
    });
}

// A frame that Parse skipped answers null just like a name that was never in the table.
std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

}  // namespace eng
