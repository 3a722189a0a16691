/*
 * Asks the renderer for a screenshot, runs the one frame that produces it, and loads the written
 * PNG back into an image.
 */
#include "tools/contactsheet/ScreenCapture.h"

#include <algorithm>
#include <cstdio>

#include <stb_image.h>

#include "engine/render/RenderSystem.h"

namespace contactsheet {

std::optional<atlas::Image> ScreenCapture::Take(eng::Engine& engine, const std::string& path,
                                                std::string& error) {
    eng::RenderSystem* render = engine.FindService<eng::RenderSystem>();
    if (!render) {
        error = "the engine renders nothing";
        return std::nullopt;
    }
    // The request has to come before Frame, since it is answered while that frame runs. No answer
    // afterwards counts as a failure, the same as false.
    render->RequestScreenshot(path);
    engine.Frame();
    if (!render->ScreenshotResult().value_or(false)) {
        error = "no screenshot written to " + path;
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Forces four channels whatever the file holds, because the copy below counts on 4 bytes a
    // pixel: 360 x 640 is 921600 bytes.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    // Deleted before the load is checked, so a file that cannot be decoded is not left behind
    // either.
    std::remove(path.c_str());
    if (!pixels) {
        error = path + ": cannot be read back";
        return std::nullopt;
    }
    atlas::Image image(width, height);
    std::copy(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
              image.Pixel(0, 0));
    stbi_image_free(pixels);
    return image;
}

}  // namespace contactsheet
