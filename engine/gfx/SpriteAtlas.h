#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"

namespace eng {

// A texture and the named sprites cut from it, read from a frame table:
//   {"texture": "UI.png", "width": W, "height": H, "pixelsPerUnit": 100,
//    "frames": {"name": {"rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}}}
// Frame rects are in pixels with the origin at the TOP left of the PNG, as image editors and
// the baker measure them; the sprites turn them into texture space (origin bottom left).
// Texture coordinates divide by W and H rather than by the loaded texture's size, so a
// texture scaled down for a low-memory device keeps its frames. pivot, border and
// pixelsPerUnit are optional.
class SpriteAtlas {
  public:
    // Gets the texture for the table's "texture" member (none leaves the sprites without one).
    using TextureResolver = std::function<std::shared_ptr<Texture>(const std::string& textureFile)>;

    // Answers none when the text is not a frame table. A bad frame is skipped with a log line
    // naming the file and the frame.
    static std::shared_ptr<SpriteAtlas> Parse(const std::string& text, const std::string& fileName,
                                              const TextureResolver& resolver);
    // Reads the table and the PNG it names from the table's own folder.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path, const TextureOptions& options = {});

    const std::string& TextureFile() const { return textureFile_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Null when there is no frame of that name.
    std::shared_ptr<Sprite> Find(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<Sprite>>& Frames() const { return frames_; }
    std::vector<std::string> Names() const;

  private:
    std::string textureFile_;
    std::shared_ptr<Texture> texture_;
    int width_ = 0;
    int height_ = 0;
    std::map<std::string, std::shared_ptr<Sprite>> frames_;
};

}  // namespace eng
