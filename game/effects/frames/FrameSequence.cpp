/*
 * Loads numbered sprites one after another into a list; a missing one moves the later ones up, so
 * an index need not be the frame's number less one.
 */
#include "game/effects/frames/FrameSequence.h"

#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"

namespace game {

std::vector<std::shared_ptr<eng::Sprite>> FrameSequence::Load(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<eng::Sprite>> frames;
    for (int n = 1; n <= count; ++n) {
        // Resources logs a frame it cannot find.
        if (auto sprite = eng::Resources::Load<eng::Sprite>(prefix + std::to_string(n)))
            frames.push_back(std::move(sprite));
    }
    return frames;
}

}  // namespace game
