/*
 * Looks a picture up in two steps, the atlas by path and then the frame by name. Setting an image
 * goes through the same lookup, so both entry points share one path rule and log the same misses.
 */
#include "game/core/utils/SpriteFrames.h"

#include "engine/core/Log.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/AppConstant.h"

namespace game {

std::shared_ptr<eng::Sprite> SpriteFrames::GetSpriteFrame(const std::string& atlasName,
                                                          const std::string& spriteFrameName,
                                                          bool ignoreProject) {
    const std::string path = ignoreProject ? atlasName : AppConstant::GamePrefix() + atlasName;
    // A missing atlas is logged by the loader, naming the path.
    const std::shared_ptr<eng::SpriteAtlas> atlas = eng::Resources::Load<eng::SpriteAtlas>(path);
    // Leaves before the frame search, so a missing atlas is not reported a second time as a
    // missing frame.
    if (!atlas) return nullptr;
    std::shared_ptr<eng::Sprite> frame = atlas->Find(spriteFrameName);
    if (!frame) eng::Log::Warning("Utils: the atlas " + path + " has no frame \"" + spriteFrameName + "\"");
    return frame;
}

void SpriteFrames::SetSpriteFrame(eng::UiImage* image, const std::string& atlasName,
                                  const std::string& imageName, bool ignoreProject) {
    // With no image the lookup is skipped as well, so nothing is loaded or logged.
    if (image) image->sprite = GetSpriteFrame(atlasName, imageName, ignoreProject);
}

}  // namespace game
