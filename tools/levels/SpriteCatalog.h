#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace levels {

// The frames of one baked sprite atlas, as the game will load them: by "<atlas>/<frame>" with
// their size in world units (frame pixels over the atlas's pixels per unit, 100 unless the
// table says otherwise). The baker sizes and names every sprite it places from here, so a
// level never refers to art that is not there.
class SpriteCatalog {
  public:
    struct Frame {
        std::string resourcePath;  // "Tavrin/Game/mud_1"
        glm::vec2 size{0.0f};      // world units
        glm::ivec4 rect{0};        // x, y, width, height in the atlas's pixels, from its top left
        glm::vec2 pivot{0.5f};     // the point the sprite is placed and turned by, 0..1 from its bottom left
    };

    // `resourcePath` is the atlas's own path ("Tavrin/Game"); `tableFile` its frame table.
    // Answers none with the reason in `error`.
    static std::optional<SpriteCatalog> Load(const std::string& resourcePath, const std::string& tableFile,
                                             std::string& error);
    static std::optional<SpriteCatalog> Parse(const std::string& resourcePath, const std::string& text,
                                              const std::string& fileName, std::string& error);

    const std::string& ResourcePath() const { return resourcePath_; }
    // The atlas's PNG, beside its table (empty when parsed from text alone).
    const std::string& TextureFile() const { return textureFile_; }
    const Frame* Find(const std::string& name) const;
    // Frames matching a name with at most one '*' (any run of characters), by name.
    std::vector<std::string> Match(const std::string& pattern) const;

  private:
    std::string resourcePath_;
    std::string textureFile_;
    std::map<std::string, Frame> frames_;
};

}  // namespace levels
