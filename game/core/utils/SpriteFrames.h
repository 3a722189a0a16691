#pragma once
#include <memory>
#include <string>

namespace eng {
class Sprite;
class UiImage;
}  // namespace eng

namespace game {

// Pictures out of the sprite atlases by atlas and frame name.
class SpriteFrames {
  public:
    // The frame of the atlas at GamePrefix + atlasName ("UI" is the game's "Tavrin/UI"), or at
    // atlasName as it stands when ignoreProject; none (with a log line) when either is missing.
    static std::shared_ptr<eng::Sprite> GetSpriteFrame(const std::string& atlasName,
                                                       const std::string& spriteFrameName,
                                                       bool ignoreProject);
    // Shows that frame in the image; a frame that is not there leaves the image without a picture.
    static void SetSpriteFrame(eng::UiImage* image, const std::string& atlasName,
                               const std::string& imageName, bool ignoreProject);
};

}  // namespace game
